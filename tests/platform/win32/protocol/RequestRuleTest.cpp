// Which requests the page protocol answers: the book's own pages, pictures,
// style sheets, frames and scripts, and the reader's own navigations; never
// an outside page that a book links to, whether it names itself, comes over
// https (which sends no Referer to http) or asks for no referrer.
#include "platform/win32/protocol/Requester.h"

#include <gtest/gtest.h>

namespace {

using win32::RequestFacts;

const std::wstring kBookPage = L"http://kelvra-pages-invalid/GUIDE/INDEX.HTM";
const std::wstring kHttpsOutside = L"https://docs.example.org/en/stable/";
const std::wstring kHttpOutside = L"http://docs.example.org/no-referrer.html";

TEST(ServesRequest, AnswersTheBooksOwnPagesAndNoOutsidePage) {
    const struct Case {
        const char* what;
        RequestFacts request;
        bool served;
    } cases[] = {
        // The reader's own navigations: typed (Home, the bookmark, a page of
        // the list) or a link opened, whatever is on top.
        {"the reader navigates at start", {true, "", "", L""}, true},
        {"the reader navigates from an outside page", {true, "", "", kHttpsOutside}, true},
        {"a link of the book opened",
         {true, "", "http://kelvra-pages-invalid/A.HTM", kBookPage},
         true},
        // A book page's pictures, style sheets, scripts and frames.
        {"a picture of a book page",
         {false, "", "http://kelvra-pages-invalid/A.HTM", kBookPage},
         true},
        {"a frame of a book page",
         {false, "", "http://Kelvra-Pages-Invalid/FRAMES.HTM?x#y", kBookPage},
         true},
        {"a script's read", {false, "http://kelvra-pages-invalid", "", kBookPage}, true},
        {"a book page that sends no referrer", {false, "", "", kBookPage}, true},
        // Outside pages shown in the same window.
        {"an https outside page's picture", {false, "", "", kHttpsOutside}, false},
        {"a no-referrer outside page's script", {false, "", "", kHttpOutside}, false},
        {"an outside page that names itself",
         {false, "", "http://docs.example.org/x.html", kBookPage},
         false},
        {"an outside page's read", {false, "http://docs.example.org", "", kHttpOutside}, false},
        {"a sandboxed read",
         {false, "null", "http://kelvra-pages-invalid/A.HTM", kBookPage},
         false},
        {"the book's host over https",
         {false, "", "https://kelvra-pages-invalid/A.HTM", kBookPage},
         false},
        {"a page on top that is no web page", {false, "", "", L"about:blank"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::ServesRequest(c.request), c.served) << c.what;
}

} // namespace
