#pragma once
// ebook-pack check, and the same checks at the end of a build: what would make
// the reader show a wrong book (no home page, a broken link, no DATA, a
// picture or colour it cannot use, an entry that does not inflate). Links
// are those of pages and style sheets, resolved for the book's page mode; a
// target that many pages miss is one line.
#include "tools/pack/BookLimits.h"
#include "tools/pack/PageLinks.h"

#include <functional>
#include <string>
#include <unordered_map>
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
    // Its lines' problems (SettingsCheck.h) are named FILE:LINE, "settings"
    // standing for the file when it is not given.
    void Settings(const std::string& text, bool present, const std::string& file = {});
    // The page list (XSE2.KELC); `present` false when the book has none.
    // With the `file` it was made from, problems are named FILE:LINE.
    void PageList(const std::string& text, bool present, const std::string& file = {});
    // The contents (XSE3.KELC): items whose page is no entry.
    void Contents(const std::string& text);
    // Any entry's content: links of HTML pages, resource pictures.
    void Entry(const std::string& name, const std::string& content);
    void Damaged(const std::string& name, const std::string& error);
    // The whole book's size, against what its readers hold.
    void BookSize(std::uint64_t size, const BookLimits& limits);
    // An entry that inflates to more than a reader holds.
    void TooLarge(const std::string& name, const BookLimits& limits);

    const std::vector<CheckProblem>& Problems() const { return problems_; }

  private:
    // Pages that share a broken link target share one line.
    struct LinkGroup {
        std::size_t problem = 0; // its line in problems_
        std::size_t pages = 0;
        std::string lastPage; // pages come one at a time, each with all its links
        std::vector<std::string> examples;
    };

    bool IsEntry(const std::string& capitals) const;
    void Add(const std::string& where, const std::string& what);
    void Links(const std::string& name, const std::vector<LinkField>& fields);
    void AddLinkProblem(const std::string& page, const std::string& key, const std::string& single,
                        const std::string& where, const std::string& reason);

    std::unordered_set<std::string> names_;
    std::vector<CheckProblem> problems_;
    std::unordered_map<std::string, LinkGroup> linkGroups_;
    bool pageListMode_ = false;
    PageMode mode_ = PageMode::Memory;
};

// Every check over the loaded ArchiveImage; `progress` is told of each
// entry read.
std::vector<CheckProblem>
CheckLoadedBook(const std::function<void(std::size_t, std::size_t)>& progress = {});
