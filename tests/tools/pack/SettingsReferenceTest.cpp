/*
 * Holds the settings table, the template for new books and the reference text to what the reader's
 * own code does. ReaderValues runs a settings text through that code and gathers the outcome as a
 * map from "section/key" to text, which the tests compare with SettingKeys. A key or default
 * changed on one side alone therefore fails. FeatureFlagIs is given a position but no settings, so
 * the flag checks rely on the ReaderValues call made earlier in the same test.
 */
#include "tools/pack/SettingsReference.h"
#include "book/BookTextSearch.h"
#include "book/EntryLines.h"
#include "book/Settings.h"
#include "format/BookFormat.h"
#include "format/Colors.h"
#include "format/IniFile.h"
#include "tests/support/HeldSettings.h"
#include "window/MainWindowLayout.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// What the reader's own settings code takes for every key of a settings text,
// as text: the held values and everything it applies at once.
std::map<std::string, std::string> ReaderValues(const std::string& settings) {
    format::TMemIniFile ini("book.ini");
    ini.SetStrings(SplitEntryLines(settings));
    std::map<std::string, std::string> got;
    // The callbacks write into got by reference, under the same "section/key" names that the table
    // test builds, so button 1 becomes cTool/BL1. A callback left out here would leave its key out
    // of the map.
    book::SettingsTargets targets;
    targets.maximise = [&] { got["cEve/max"] = "1"; };
    targets.setWidth = [&](int w) { got["cEve/width"] = std::to_string(w); };
    targets.setHeight = [&](int h) { got["cEve/height"] = std::to_string(h); };
    targets.setResizable = [&](bool r) { got["cEve/resize"] = r ? "1" : "0"; };
    targets.setButtonCaption = [&](int n, const std::string& c) {
        got["cTool/BL" + std::to_string(n)] = c;
    };
    targets.setPageSearchLabel = [&](const std::string& c) { got["search/1"] = c; };
    targets.setFindOnPageCaption = [&](const std::string& c) { got["search/2"] = c; };
    targets.setAllPagesLabel = [&](const std::string& c) { got["search/3"] = c; };
    targets.setResultsLabel = [&](const std::string& c) { got["search/4"] = c; };
    targets.setCloseSearchHint = [&](const std::string& c) { got["search/5"] = c; };
    book::ReadSettings(ini, targets);
    // maximise carries no value and is a call to act, so its absence is what stands for 0.
    if (!got.count("cEve/max"))
        got["cEve/max"] = "0";
    // Comes after ReadSettings, since HeldSettings takes no ini and can only report what is
    // already held. merge adds missing keys and never replaces one, so a value caught by a
    // callback wins over a held one.
    got.merge(HeldSettings());
    const TextSearchSettings search = ReadTextSearchSettings(ini);
    // textMode is only a yes or no, so the text of the key is read again from the ini when it is
    // on; any other mode counts as the empty default.
    got["search/mode"] = search.textMode ? ini.ReadString("search", "mode", "") : "";
    got["search/highlight"] = search.highlight ? "1" : "0";
    got["search/codepage"] = std::to_string(search.codePage);
    return got;
}

TEST(SettingKeys, AreEveryKeyTheReaderReadsWithItsOwnDefault) {
    // With no settings at all, every value that comes back is the reader's default. Comparing
    // whole maps fails for a key missing from the table, for one the reader does not have, and for
    // a differing default.
    const std::map<std::string, std::string> reader = ReaderValues("");
    std::map<std::string, std::string> table;
    for (const SettingKey& key : SettingKeys())
        table[std::string(key.section) + "/" + key.key] = key.defaultValue;
    EXPECT_EQ(table, reader);
}

TEST(SettingsTemplate, HoldsEveryKeyAtItsDefaultExceptTheChoices) {
    SettingsChoices choices;
    choices.title = "A Title";
    choices.home = "START.HTM";
    choices.folderMode = true;
    const std::map<std::string, std::string> got = ReaderValues(SettingsTemplate(choices));
    for (const SettingKey& key : SettingKeys()) {
        const std::string name = std::string(key.section) + "/" + key.key;
        // For these keys the template may write something other than the default, so they are left
        // out here and looked at below, DATA through its flags and the captions through the first
        // and last button.
        if (name == "cSettings/DATA" || name == "cSettings/home" || name == "cInfo/title" ||
            name.starts_with("cTool/BL") || name == "search/mode" || name == "cEve/width" ||
            name == "text/charset")
            continue;
        EXPECT_EQ(got.at(name), key.defaultValue) << name;
    }
    EXPECT_EQ(got.at("cInfo/title"), "A Title");
    EXPECT_EQ(got.at("cSettings/home"), "START.HTM");
    EXPECT_EQ(got.at("cTool/BL1"), "Back");
    EXPECT_EQ(got.at("cTool/BL9"), "Exit");
    // New settings files are UTF-8, and say so.
    EXPECT_EQ(got.at("text/charset"), "utf-8");
    // New books use the text search.
    EXPECT_EQ(got.at("search/mode"), "text");
    // A width at which every button shows beside the built-in logo, frame included.
    EXPECT_EQ(got.at("cEve/width"), std::to_string(kWrittenWindowWidth));
    // A lower bound, not an exact width: it fails when more buttons, a wider step or a wider logo
    // outgrow the written window.
    EXPECT_GE(kWrittenWindowWidth,
              (format::kToolButtonCount - 1) * kToolButtonStep + 57 + kBuiltInLogoWidth + 16);
    // All nine buttons, folder mode, browser history with its enabled state.
    for (std::size_t position = 0; position < 9; ++position)
        EXPECT_TRUE(book::FeatureFlagIs(position, '1')) << position;
    EXPECT_TRUE(book::FeatureFlagIs(17, '1'));
    EXPECT_TRUE(book::FeatureFlagIs(19, '0'));
    EXPECT_FALSE(book::FeatureFlagIs(18, '1'));
    // The counterpart without folder mode: position 17 is 1 above because of the choice, not
    // because it is always set.
    EXPECT_EQ(DefaultFeatureFlags(false)[17], '0');
}

TEST(SettingsReferenceText, NamesEveryKeyColourAndPosition) {
    const std::string text = SettingsReferenceText();
    for (const SettingKey& key : SettingKeys())
        EXPECT_NE(text.find(std::string("| ") + key.section + " | " + key.key + " | "),
                  std::string::npos)
            << key.key;
    // Split at white space so that a colour must stand as a word of its own; a name found only
    // inside a longer one does not count.
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.insert(word);
    for (const std::string& name : format::ColorNames())
        EXPECT_TRUE(words.count(name)) << name;
    // The next position not yet described. If a row covers 0 to 8, covered becomes 9 and the next
    // row must begin at 9, so a gap, an overlap or a wrong order fails. Ending at 20 means
    // positions 0 to 19 are all described.
    int covered = 0;
    for (const FlagPosition& flag : FlagPositions()) {
        EXPECT_EQ(flag.first, covered);
        covered = flag.last + 1;
    }
    EXPECT_EQ(covered, 20);
    EXPECT_NE(text.find("| 17 | 1: folder mode"), std::string::npos);
}

} // namespace
