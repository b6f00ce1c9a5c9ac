/*
 * Runs a table of captions through ReplacedDialogCaption with one fixed application name and
 * compares each result with the expected text.
 */
#include "platform/win32/browser/DialogCaption.h"

#include <gtest/gtest.h>

namespace {

using win32::ReplacedDialogCaption;

TEST(DialogCaptionTest, DropsTheVendorAndNamesTheApplication) {
    // The fourth row shows that only the first browser name is replaced; the second keeps even its
    // vendor word.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Microsoft Internet Explorer", L"My eBook"},
        {L"Internet Explorer", L"My eBook"},
        {L"Windows Internet Explorer", L"Windows My eBook"},
        {L"Microsoft Internet Explorer - Microsoft Internet Explorer",
         L"My eBook - Microsoft Internet Explorer"},
        {L"Microsoft Word", L"Word"},
        {L"Message from webpage", L"Message from webpage"},
        {L"", L""},
    };
    for (const auto& [caption, expected] : cases)
        EXPECT_EQ(ReplacedDialogCaption(caption, L"My eBook"), expected);
}

} // namespace
