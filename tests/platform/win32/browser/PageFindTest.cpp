// Finding on the page with text ranges, against a page of plain text whose
// ranges behave as the document's do: findText moves a range onto the next
// occurrence (any letter case) forwards from its start or backwards from its
// end, select makes it the selection, execCommand marks it.
#include "platform/win32/browser/PageFind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using win32::FindFirstOnPage;
using win32::MarkAllOnPage;
using win32::PageRanges;
using win32::StepFindOnPage;

using Span = std::pair<std::size_t, std::size_t>; // start, end

// Ranges write their effects here, so a test can still read them after the functions under test
// have released every range. The page must outlive its ranges, which hold a reference to it.
struct TextPage {
    explicit TextPage(std::wstring pageText, std::optional<Span> selected = std::nullopt)
        : text(std::move(pageText)), selection(selected) {}

    std::wstring text;
    // An empty optional means that nothing is selected, and TextPageRanges then returns null for
    // the selection.
    std::optional<Span> selection;
    // Spans are kept in the order of the calls and are not merged, so an occurrence marked twice
    // would appear twice.
    std::vector<Span> marked;
    std::vector<std::size_t> scrolledTo;
    // Goes up in the TextRange constructor and down at the last Release, so 0 after a call means
    // that no range leaked.
    int liveRanges = 0;
};

// Works character by character and keeps the length, so an offset found in the lowered text is
// valid in the original.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// A reference-counted range over a TextPage, held as a start and an end offset. It lives on the
// heap and deletes itself at the last Release.
class TextRange final : public IHTMLTxtRange {
  public:
    TextRange(TextPage& page, Span span) : page_(page), span_(span) { ++page_.liveRanges; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLTxtRange) {
            *out = this;
            // The pointer handed out carries its own reference, which the caller has to release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first because references_ no longer exists after the delete below.
        const ULONG left = --references_;
        if (left == 0) {
            --page_.liveRanges;
            delete this;
        }
        return left;
    }

    // The sign of count alone picks the direction. A forward search begins at the range's start
    // and ignores its end, so a range already on a match finds that same match again until it is
    // collapsed to its end.
    HRESULT STDMETHODCALLTYPE findText(BSTR text, LONG count, LONG, VARIANT_BOOL* found) override {
        const std::wstring page = Lower(page_.text);
        // The length comes from the BSTR itself rather than from a terminator.
        const std::wstring query = Lower(std::wstring(text, SysStringLen(text)));
        std::size_t at = std::wstring::npos;
        // Backwards, a match has to end by the range's end, so its latest start is the end minus
        // the query length. For the range {11, 11} and "alpha" that is 11 - 5 = 6, and the match
        // at 0 is found. The size check keeps the unsigned subtraction from wrapping when too
        // little text lies before the end.
        if (count > 0)
            at = page.find(query, span_.first);
        else if (span_.second >= query.size())
            at = page.rfind(query, span_.second - query.size());
        *found = at == std::wstring::npos ? VARIANT_FALSE : VARIANT_TRUE;
        // Without a match the range stays where it was and the call still returns S_OK, so a
        // caller has to look at found and not at the HRESULT.
        if (at != std::wstring::npos)
            span_ = {at, at + query.size()};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE collapse(VARIANT_BOOL toStart) override {
        // For {0, 5} a true argument gives {0, 0} and a false one {5, 5}, the starting point for
        // searching on past the match.
        span_ = toStart ? Span{span_.first, span_.first} : Span{span_.second, span_.second};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE select() override {
        page_.selection = span_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE scrollIntoView(VARIANT_BOOL) override {
        page_.scrolledTo.push_back(span_.first);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE execCommand(BSTR command, VARIANT_BOOL, VARIANT value,
                                          VARIANT_BOOL* done) override {
        // The variant's type is tested before bstrVal is read, since that member only holds a
        // string for VT_BSTR. Another command or colour is not recorded and reports false through
        // done, though the call returns S_OK.
        const bool yellow = std::wstring(command) == L"BackColor" && value.vt == VT_BSTR &&
                            std::wstring(value.bstrVal) == L"yellow";
        if (yellow)
            page_.marked.push_back(span_);
        *done = yellow ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    // Nothing else is asked of a range.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_htmlText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_text(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_text(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE parentElement(IHTMLElement**) override { return E_NOTIMPL; }
    // A range cannot be copied here, so further ranges have to come from Body or Selection.
    HRESULT STDMETHODCALLTYPE duplicate(IHTMLTxtRange**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE inRange(IHTMLTxtRange*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE isEqual(IHTMLTxtRange*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE expand(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE move(BSTR, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE moveStart(BSTR, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE moveEnd(BSTR, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE pasteHTML(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE moveToElementText(IHTMLElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE setEndPoint(BSTR, IHTMLTxtRange*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE compareEndPoints(BSTR, IHTMLTxtRange*, LONG*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE moveToPoint(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE getBookmark(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE moveToBookmark(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandSupported(BSTR, VARIANT_BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE queryCommandEnabled(BSTR, VARIANT_BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE queryCommandState(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandIndeterm(BSTR, VARIANT_BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE queryCommandText(BSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandValue(BSTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE execCommandShowHelp(BSTR, VARIANT_BOOL*) override {
        return E_NOTIMPL;
    }

  private:
    // Private, so that a range cannot be put on the stack or deleted from outside; Release is the
    // one way to end it.
    ~TextRange() = default;

    TextPage& page_;
    Span span_;
    // The first reference belongs to whoever created the range.
    ULONG references_ = 1;
};

// Each call makes a new range whose single reference passes to the caller. Moving that range does
// not change the page's selection until select is called on it.
class TextPageRanges final : public PageRanges {
  public:
    explicit TextPageRanges(TextPage& page) : page_(page) {}
    // Covers the whole page, {0, 32} for kText.
    IHTMLTxtRange* Body() override { return new TextRange(page_, {0, page_.text.size()}); }
    IHTMLTxtRange* Selection() override {
        return page_.selection ? new TextRange(page_, *page_.selection) : nullptr;
    }

  private:
    TextPage& page_;
};

// "alpha" stands at 0, 11 and 23.
const std::wstring kText = L"Alpha beta ALPHA gamma alpha end";

TEST(PageFindTest, MarkingMarksEveryOccurrenceThenSelectsTheFirst) {
    TextPage page{kText};
    TextPageRanges ranges(page);
    // The lower-case query also has to match "Alpha" and "ALPHA", which gives the three spans
    // below.
    EXPECT_TRUE(MarkAllOnPage(ranges, L"alpha"));
    EXPECT_EQ(page.marked, (std::vector<Span>{{0, 5}, {11, 16}, {23, 28}}));
    EXPECT_EQ(page.selection, (Span{0, 5}));
    // A single entry shows that marking itself does not scroll; only the first occurrence is
    // brought into view.
    EXPECT_EQ(page.scrolledTo, std::vector<std::size_t>{0});
    EXPECT_EQ(page.liveRanges, 0);

    // Nothing to find: nothing marked, selected or scrolled.
    for (const std::wstring text : {L"", L"delta"}) {
        TextPage other{kText};
        TextPageRanges otherRanges(other);
        // An empty query would match at once in TextRange::findText, at offset 0, so the functions
        // have to turn it down themselves.
        EXPECT_FALSE(MarkAllOnPage(otherRanges, text));
        EXPECT_FALSE(FindFirstOnPage(otherRanges, text));
        EXPECT_TRUE(other.marked.empty());
        EXPECT_FALSE(other.selection);
        EXPECT_TRUE(other.scrolledTo.empty());
        EXPECT_EQ(other.liveRanges, 0);
    }
}

// A page cannot hold the window: marking stops after 10000 occurrences.
TEST(PageFindTest, MarkingStopsAtItsLimit) {
    // Five more matches than the limit allows. Each letter is a match of its own, so the 10000th
    // is the span {9999, 10000}.
    TextPage page{std::wstring(10005, L'a')};
    TextPageRanges ranges(page);
    // Stopping at the limit still counts as success.
    EXPECT_TRUE(MarkAllOnPage(ranges, L"A"));
    EXPECT_EQ(page.marked.size(), 10000u);
    EXPECT_EQ(page.marked.back(), (Span{9999, 10000}));
    EXPECT_EQ(page.liveRanges, 0);
}

// F3 and Shift+F3: from the selection to the next or the previous occurrence,
// around at the page's ends; without a selection from the page's start (or,
// backwards, its end).
TEST(PageFindTest, StepsGoFromTheSelectionAndWrapAround) {
    // The third row wraps from the last occurrence to the first, and the fourth from the first
    // back to the last. The sixth starts at {6, 10}, the word "beta", to show that the selection
    // need not be an occurrence.
    const struct {
        std::optional<Span> selection;
        bool backwards;
        Span selected;
    } cases[] = {
        {Span{0, 5}, false, {11, 16}},  {Span{11, 16}, false, {23, 28}},
        {Span{23, 28}, false, {0, 5}},  {Span{0, 5}, true, {23, 28}},
        {Span{23, 28}, true, {11, 16}}, {Span{6, 10}, false, {11, 16}},
        {std::nullopt, false, {0, 5}},  {std::nullopt, true, {23, 28}},
    };
    for (const auto& c : cases) {
        TextPage page{kText, c.selection};
        TextPageRanges ranges(page);
        // Used in the failure messages only; 99 lies beyond the text and marks the rows without a
        // selection.
        const std::size_t from = c.selection ? c.selection->first : 99;
        EXPECT_TRUE(StepFindOnPage(ranges, L"ALPHA", c.backwards)) << from << c.backwards;
        EXPECT_EQ(page.selection, c.selected) << from << c.backwards;
        EXPECT_EQ(page.scrolledTo, std::vector<std::size_t>{c.selected.first});
        EXPECT_TRUE(page.marked.empty());
        EXPECT_EQ(page.liveRanges, 0) << from << c.backwards;
    }

    // A step that finds nothing must leave the existing selection alone, in both directions.
    TextPage page{kText, Span{0, 5}};
    TextPageRanges ranges(page);
    EXPECT_FALSE(StepFindOnPage(ranges, L"delta", false));
    EXPECT_FALSE(StepFindOnPage(ranges, L"", true));
    EXPECT_EQ(page.selection, (Span{0, 5}));
    EXPECT_EQ(page.liveRanges, 0);
}

// Without a document (no page loaded) nothing is found and nothing breaks.
TEST(PageFindTest, NoDocumentFindsNothing) {
    // The typed null picks the overload that takes a document instead of the one that takes
    // PageRanges.
    EXPECT_FALSE(FindFirstOnPage(static_cast<IHTMLDocument2*>(nullptr), L"alpha"));
    EXPECT_FALSE(MarkAllOnPage(static_cast<IHTMLDocument2*>(nullptr), L"alpha"));
    EXPECT_FALSE(StepFindOnPage(static_cast<IHTMLDocument2*>(nullptr), L"alpha", false));
}

} // namespace
