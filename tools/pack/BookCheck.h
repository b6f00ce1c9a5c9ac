#pragma once
// ebook-pack check, and the same checks at the end of a build: what would make
// the reader show a wrong book (no home page, a broken link, no DATA, a
// picture or colour it cannot use, an entry that does not inflate).
#include <string>
#include <unordered_set>
#include <vector>

struct CheckProblem {
    std::string where; // the entry (or "settings") the problem is in
    std::string what;  // names the target
};

class BookChecker {
  public:
    // `entryNames`: every entry of the book, as stored (capitals).
    explicit BookChecker(const std::vector<std::string>& entryNames);

    // The settings text (XSE1.KELC); `present` false when the book has none.
    void Settings(const std::string& text, bool present);
    // The page list (XSE2.KELC); `present` false when the book has none.
    void PageList(const std::string& text, bool present);
    // Any entry's content: links of HTML pages, resource pictures.
    void Entry(const std::string& name, const std::string& content);
    void Damaged(const std::string& name, const std::string& error);

    const std::vector<CheckProblem>& Problems() const { return problems_; }

  private:
    bool IsEntry(const std::string& capitals) const;
    void Add(const std::string& where, const std::string& what);

    std::unordered_set<std::string> names_;
    std::vector<CheckProblem> problems_;
    bool pageListMode_ = false;
};

// Every check over the loaded ArchiveImage.
std::vector<CheckProblem> CheckLoadedBook();
