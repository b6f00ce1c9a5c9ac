/*
 * Searches with MSHTML text ranges. The functions taking a document wrap it in DocumentRanges and
 * call the PageRanges versions, which do the work. A successful findText moves the range onto the
 * match; the code then selects it, colours it or collapses it to search further. Ranges come with
 * a reference that is released before returning.
 */
#include "platform/win32/browser/PageFind.h"

namespace win32 {

namespace {

// findText's count for "to the end of the page" (its default, forwards).
const long kWholePage = 1073741823;

// Every occurrence is marked at most this often; a page cannot hang the window.
const int kMostMarks = 10000;

// Owns a BSTR for the length of a scope. Copying is ruled out because two owners would free the
// same string.
class Bstr {
  public:
    explicit Bstr(const std::wstring& text)
        : value_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(value_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return value_; }

  private:
    BSTR value_;
};

// A text range over the whole body; null without one.
IHTMLTxtRange* BodyRange(IHTMLDocument2* document) {
    IHTMLElement* body = nullptr;
    IHTMLBodyElement* bodyElement = nullptr;
    IHTMLTxtRange* range = nullptr;
    if (document)
        document->get_body(&body);
    // Each step runs only if the one before gave an object, so a missing body simply leads to a
    // null range.
    if (body)
        body->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&bodyElement));
    if (bodyElement)
        bodyElement->createTextRange(&range);
    if (bodyElement)
        bodyElement->Release();
    if (body)
        body->Release();
    return range;
}

// The selection as a text range; null when there is none.
IHTMLTxtRange* SelectionRange(IHTMLDocument2* document) {
    IHTMLSelectionObject* selection = nullptr;
    IDispatch* dispatch = nullptr;
    IHTMLTxtRange* range = nullptr;
    document->get_selection(&selection);
    if (selection)
        selection->createRange(&dispatch);
    // The selection may be something other than text, such as a picture; the query then fails and
    // the range stays null.
    if (dispatch)
        dispatch->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(&range));
    if (dispatch)
        dispatch->Release();
    if (selection)
        selection->Release();
    return range;
}

// The ranges of a loaded page's document.
class DocumentRanges final : public PageRanges {
  public:
    explicit DocumentRanges(IHTMLDocument2* document) : document_(document) {}
    IHTMLTxtRange* Body() override { return BodyRange(document_); }
    IHTMLTxtRange* Selection() override { return document_ ? SelectionRange(document_) : nullptr; }

  private:
    // Borrowed: the caller keeps the document alive while this object is in use.
    IHTMLDocument2* document_;
};

// A negative count searches backwards. The flags are 0, which asks for neither whole words nor
// matching case. Success of the call alone is not enough, as a search without a match also
// succeeds.
bool Find(IHTMLTxtRange* range, const Bstr& text, long count) {
    VARIANT_BOOL found = VARIANT_FALSE;
    return SUCCEEDED(range->findText(text.get(), count, 0, &found)) && found == VARIANT_TRUE;
}

void Show(IHTMLTxtRange* range) {
    range->select();
    range->scrollIntoView(VARIANT_TRUE);
}

} // namespace

bool FindFirstOnPage(PageRanges& page, const std::wstring& text) {
    IHTMLTxtRange* range = text.empty() ? nullptr : page.Body();
    if (!range)
        return false;
    const bool found = Find(range, Bstr(text), kWholePage);
    if (found)
        Show(range);
    range->Release();
    return found;
}

bool MarkAllOnPage(PageRanges& page, const std::wstring& text) {
    if (text.empty())
        return false;
    const Bstr query(text);
    IHTMLTxtRange* range = page.Body();
    if (!range)
        return false;
    const Bstr command(L"BackColor");
    VARIANT colour;
    VariantInit(&colour);
    colour.vt = VT_BSTR;
    colour.bstrVal = SysAllocString(L"yellow");
    int marks = 0;
    // Each round colours the match and then collapses the range to its end. Without the collapse
    // the next search would start at the same match. For "aa" in "aaaa" this marks two
    // occurrences, not three.
    while (marks < kMostMarks && Find(range, query, kWholePage)) {
        VARIANT_BOOL done = VARIANT_FALSE;
        range->execCommand(command.get(), VARIANT_FALSE, colour, &done);
        range->collapse(VARIANT_FALSE); // on after this occurrence
        ++marks;
    }
    // Frees the colour string, which the variant owns.
    VariantClear(&colour);
    range->Release();
    // The working range has moved past the matches, so the first one is found with a new range;
    // this also supplies the result when nothing was marked.
    return FindFirstOnPage(page, text);
}

bool StepFindOnPage(PageRanges& page, const std::wstring& text, bool backwards) {
    if (text.empty())
        return false;
    const Bstr query(text);
    // Null without a text selection, in which case the search starts directly from an end of the
    // page.
    IHTMLTxtRange* range = page.Selection();
    bool found = false;
    if (range) {
        // From the selection's far side, so that it is not found again.
        range->collapse(backwards ? VARIANT_TRUE : VARIANT_FALSE);
        // Forwards the range stands at the selection's end, backwards at its start, so the match
        // lies beyond the selection.
        found = Find(range, query, backwards ? -kWholePage : kWholePage);
        // Released here because the variable is about to take the body's range; a range with a
        // match is kept for Show.
        if (!found)
            range->Release();
    }
    if (!found) {
        // Around from the page's other end.
        range = page.Body();
        if (!range)
            return false;
        // Forwards starts at the top and backwards at the bottom. If the page holds a single
        // occurrence, the step selects it again.
        range->collapse(backwards ? VARIANT_FALSE : VARIANT_TRUE);
        found = Find(range, query, backwards ? -kWholePage : kWholePage);
    }
    if (found)
        Show(range);
    range->Release();
    return found;
}

bool FindFirstOnPage(IHTMLDocument2* document, const std::wstring& text) {
    DocumentRanges page(document);
    return FindFirstOnPage(page, text);
}

bool MarkAllOnPage(IHTMLDocument2* document, const std::wstring& text) {
    DocumentRanges page(document);
    return MarkAllOnPage(page, text);
}

bool StepFindOnPage(IHTMLDocument2* document, const std::wstring& text, bool backwards) {
    if (!document)
        return false;
    DocumentRanges page(document);
    return StepFindOnPage(page, text, backwards);
}

} // namespace win32
