#pragma once
// The main window in tests: an eBook image in memory, the headless backend,
// and a recording browser behind the window's browser control.
#include "tests/support/HeadlessBackend.h"
#include "tests/support/RecordingBrowser.h"
#include "window/MainWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A FeatureFlags text of `length` '0' characters with the given positions set.
std::string Flags(std::map<int, char> positions, int length = 20);

// An INI text from sections of key lines: {{"cSettings", {"DATA=1", ...}}, ...}.
std::string Ini(const std::vector<std::pair<std::string, std::vector<std::string>>>& sections);

// Makes the archive image hold these entries, behind a program part that
// carries the start marker once.
void UseBook(const std::vector<std::pair<std::string, std::string>>& entries);

// A plain Windows bitmap of that size.
std::string Bitmap(int width, int height);

class ReaderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the image from `settings` and the other entries, then creates the
    // main window as the program does (set-up, then shown).
    void Open(const std::string& settings,
              const std::vector<std::pair<std::string, std::string>>& entries = {});
    // Destroys the application and its windows, as at program end.
    void End();
    // A new application for the next case of a table.
    void Fresh() {
        End();
        app = std::make_unique<HeadlessApp>();
    }

    HeadlessBackend& Backend() { return app->backend; }
    // The browser behind webBrowser (exists once the window was shown).
    TRecordingBrowser& Browser();
    std::vector<std::string> MessageTexts() const;

    std::unique_ptr<HeadlessApp> app = std::make_unique<HeadlessApp>();
    TRecordingBrowser* browser = nullptr;
};
