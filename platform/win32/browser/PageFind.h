#pragma once
// Finding text on the page on screen with the document's text ranges: every
// occurrence marked, and a step from the selected one to the next.
#include <windows.h>

#include <mshtml.h>

#include <string>

// Selects the first occurrence of `text` in the body (any letter case) and
// scrolls it into view. False when the page does not hold it.
bool FindFirstOnPage(IHTMLDocument2* document, const std::wstring& text);

// Marks every occurrence of `text` in the body (any letter case) with a
// yellow background, then selects the first and scrolls it into view. False
// when the page does not hold it.
bool MarkAllOnPage(IHTMLDocument2* document, const std::wstring& text);

// Selects the occurrence after the selection (before it, `backwards`),
// wrapping around at the page's end, and scrolls it into view.
bool StepFindOnPage(IHTMLDocument2* document, const std::wstring& text, bool backwards);
