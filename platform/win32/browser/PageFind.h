#pragma once
// Finding text on the page on screen with the document's text ranges: every
// occurrence marked, and a step from the selected one to the next.
#include <windows.h>

#include <mshtml.h>

#include <string>

namespace win32 {

// Where the find steps take their text ranges from: the document's, or a
// test's. Each call gives a new range that the caller releases.
class PageRanges {
  public:
    // A range over the whole body; null without one.
    virtual IHTMLTxtRange* Body() = 0;
    // The selection as a range; null when there is none.
    virtual IHTMLTxtRange* Selection() = 0;

  protected:
    ~PageRanges() = default;
};

// Selects the first occurrence of `text` in the body (any letter case) and
// scrolls it into view. False when the page does not hold it.
bool FindFirstOnPage(PageRanges& page, const std::wstring& text);
bool FindFirstOnPage(IHTMLDocument2* document, const std::wstring& text);

// Marks every occurrence of `text` in the body (any letter case) with a
// yellow background, then selects the first and scrolls it into view. False
// when the page does not hold it.
bool MarkAllOnPage(PageRanges& page, const std::wstring& text);
bool MarkAllOnPage(IHTMLDocument2* document, const std::wstring& text);

// Selects the occurrence after the selection (before it, `backwards`),
// wrapping around at the page's end, and scrolls it into view.
bool StepFindOnPage(PageRanges& page, const std::wstring& text, bool backwards);
bool StepFindOnPage(IHTMLDocument2* document, const std::wstring& text, bool backwards);

} // namespace win32
