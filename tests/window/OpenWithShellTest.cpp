// The logo and the About box's link hand their address to the desktop's
// handler. On Linux that is xdg-open, started without a shell: a stand-in
// xdg-open on PATH records the arguments it was given.
#include "tests/window/ReaderBook.h"

#include "sys/Shell.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "window/AboutBox.h"

#ifndef _WIN32
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

class OpenWithShellTest : public ReaderWindowTest {
  protected:
    void SetUp() override {
        ReaderWindowTest::SetUp();
        const std::string script = bin.File("xdg-open");
        // The script writes to opened.tmp and then renames it, so once "opened" exists its content
        // is complete. Each argument gets its own line, which makes an address split in two
        // visible.
        WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   bin.File("opened.tmp") + "\"\nmv \"" + bin.File("opened.tmp") +
                                   "\" \"" + bin.File("opened") + "\"\n");
        // Without the right to execute, the search through PATH would pass over this file.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The text is copied before setenv is called, because the pointer from getenv may no
        // longer be valid afterwards.
        savedPath = path ? path : "";
        // The folder goes in front so that it wins over an installed xdg-open. The old PATH stays
        // behind it, since the script itself needs mv.
        setenv("PATH", (bin.Path().string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        ReaderWindowTest::TearDown();
    }
    // What the stand-in received, one argument per line; empty when it did
    // not run within a few seconds.
    std::string Opened() {
        // The program runs as a separate process, so its result is polled for: 100 rounds of 50
        // ms, about 5 seconds at most.
        for (int i = 0; i < 100 && !std::filesystem::exists(bin.File("opened")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ReadFileBytes(bin.File("opened"));
    }

    TempDir bin;
    std::string savedPath;
};

TEST_F(OpenWithShellTest, TheAddressIsOneArgumentTakenLiterally) {
    // The blank, the semicolon and the $(id) would each be acted on by a shell. Arriving unchanged
    // on one line shows that none was involved, and no file named pwned appears.
    sys::OpenWithShell("https://example.org/a b?x=1;touch pwned&y=$(id)", nullptr);
    EXPECT_EQ(Opened(), "https://example.org/a b?x=1;touch pwned&y=$(id)\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(OpenWithShellTest, LogoClickOpensLogoUrl) {
    Open(Ini({{"cSettings", {"DATA=1"}}, {"cTool", {"logoURL=https://example.org/maker"}}}));
    ASSERT_TRUE(Backend().Click(*MainWindow->logo));
    EXPECT_EQ(Opened(), "https://example.org/maker\n");
}

TEST_F(OpenWithShellTest, WithoutLogoUrlTheClickOpensNothing) {
    Open(Ini({{"cSettings", {"DATA=1"}}}));
    ASSERT_TRUE(Backend().Click(*MainWindow->logo));
    sys::OpenWithShell("", nullptr);
    // A program that is not started gives nothing to wait for, so a wrongly started one gets 300
    // ms to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(bin.File("opened")));
}

TEST_F(OpenWithShellTest, AboutLinkOpensTheMakersPageAndTheBoxStaysOpen) {
    Open(Ini({{"cSettings", {"DATA=" + Flags({{7, '1'}})}}}));
    bool stillOpen = false;
    // The idle hook works the box while the click on aboutButton is still under way. Visibility is
    // read before closeButton is clicked, and that last click is what lets the outer one return.
    Backend().onIdle = [&] {
        ASSERT_TRUE(Backend().Click(*AboutBox->makerLink));
        stillOpen = AboutBox->Visible();
        Backend().Click(*AboutBox->closeButton);
    };
    ASSERT_TRUE(Backend().Click(*MainWindow->aboutButton));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Opened(), std::string(kMakerPage) + "\n");
}

} // namespace
#endif
