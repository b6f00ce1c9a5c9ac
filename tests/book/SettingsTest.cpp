#include "book/Settings.h"

#include "book/EntryLines.h"
#include "format/IniFile.h"
#include "sys/Files.h"
#include "sys/WideText.h"
#include "tests/support/HeldSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A stand-in window: records every application in order, and keeps the last
// state of each target under its control's name.
struct RecordingWindow {
    std::vector<std::string> log;
    std::map<std::string, std::string> state;

    void Set(const std::string& what, const std::string& value) {
        log.push_back(what + "=" + value);
        state[what] = value;
    }

    book::SettingsTargets Targets() {
        book::SettingsTargets t;
        t.maximise = [this] { Set("WindowState", "maximised"); };
        t.setWidth = [this](int width) { Set("Width", std::to_string(width)); };
        t.setHeight = [this](int height) { Set("Height", std::to_string(height)); };
        t.setResizable = [this](bool on) { Set("BorderStyle", on ? "sizeable" : "single"); };
        t.centreOnScreen = [this] { Set("Position", "centred"); };
        t.setButtonCaption = [this](int button, const std::string& caption) {
            Set("SpeedButton" + std::to_string(button), caption);
        };
        t.setPageSearchLabel = [this](const std::string& text) { Set("Label4", text); };
        t.setFindOnPageCaption = [this](const std::string& text) { Set("Button2", text); };
        t.setAllPagesLabel = [this](const std::string& text) { Set("Label1", text); };
        t.setSearchAllCaption = [this](const std::string& text) { Set("Button1", text); };
        t.setResultsLabel = [this](const std::string& text) { Set("Label2", text); };
        t.setCloseSearchHint = [this](const std::string& text) { Set("SpeedButton10.Hint", text); };
        return t;
    }
};

// The held values and the window's state after reading this settings text.
std::map<std::string, std::string> ReadFrom(const std::string& entryText,
                                            std::vector<std::string>* log = nullptr) {
    format::TMemIniFile ini("book.ini");
    ini.SetStrings(SplitEntryLines(entryText));
    RecordingWindow window;
    book::ReadSettings(ini, window.Targets());
    if (log)
        *log = window.log;

    std::map<std::string, std::string> values = window.state;
    for (const auto& [key, value] : HeldSettings())
        values[key.substr(key.find('/') + 1)] = value;
    return values;
}

const char kFullSettings[] = "[cSettings]\r\n"
                             "DATA=11111111101000011001\r\n"
                             "home=index.htm\r\n"
                             "[cEve]\r\n"
                             "start=Welcome\r\n"
                             "close=Goodbye\r\n"
                             "max=0\r\n"
                             "width=800\r\n"
                             "height=600\r\n"
                             "resize=0\r\n"
                             "bookmark=1\r\n"
                             "[cInfo]\r\n"
                             "title=My Book\r\n"
                             "enumber=E-7\r\n"
                             "author=Ann Author\r\n"
                             "email=ann@example.com\r\n"
                             "web=http://example.com/\r\n"
                             "about=About this book\r\n"
                             "[cTool]\r\n"
                             "logoURL=http://example.com/logo\r\n"
                             "bgColor=clNavy\r\n"
                             "txColor=$FFFFFF\r\n"
                             "BL1=Zurueck\r\nBL2=Vor\r\nBL3=Neu\r\nBL4=Start\r\nBL5=Halt\r\n"
                             "BL6=Suche\r\nBL7=Druck\r\nBL8=Info\r\nBL9=Ende\r\n"
                             "[search]\r\n"
                             "1=Find on this page:\r\n"
                             "2=Find here\r\n"
                             "3=Find everywhere:\r\n"
                             "4=Found:\r\n"
                             "5=Hide\r\n";

TEST(ReadSettings, AppliesTheImmediateValuesInTheSetUpOrder) {
    std::vector<std::string> log;
    const auto values = ReadFrom(kFullSettings, &log);
    const std::vector<std::string> expected = {
        "Width=800",
        "Height=600",
        "BorderStyle=single",
        "Position=centred",
        "SpeedButton1=Zurueck",
        "SpeedButton2=Vor",
        "SpeedButton3=Neu",
        "SpeedButton4=Start",
        "SpeedButton5=Halt",
        "SpeedButton6=Suche",
        "SpeedButton7=Druck",
        "SpeedButton8=Info",
        "SpeedButton9=Ende",
        "Label4=Find on this page:",
        "Button2=Find here",
        "Label1=Find everywhere:",
        "Button1=Suche",
        "Label2=Found:",
        "SpeedButton10.Hint=Hide",
    };
    EXPECT_EQ(log, expected);

    const std::map<std::string, std::string> held = {
        {"DATA", "11111111101000011001"},
        {"home", "index.htm"},
        {"start", "Welcome"},
        {"close", "Goodbye"},
        {"bookmark", "1"},
        {"title", "My Book"},
        {"enumber", "E-7"},
        {"author", "Ann Author"},
        {"email", "ann@example.com"},
        {"web", "http://example.com/"},
        {"about", "About this book"},
        {"logoURL", "http://example.com/logo"},
        {"bgColor", "clNavy"},
        {"txColor", "$FFFFFF"},
    };
    for (const auto& [key, value] : held)
        EXPECT_EQ(values.at(key), value) << key;
}

struct SettingsCase {
    const char* what;
    std::string text;
    std::map<std::string, std::string> expected;
};

TEST(ReadSettings, FollowsTheSettingsRules) {
    const std::string title5000 = "[cInfo]\r\ntitle=" + std::string(5000, 't');
    const SettingsCase cases[] = {
        {"empty entry: every default",
         "",
         {{"DATA", ""},
          {"home", ""},
          {"start", ""},
          {"close", ""},
          {"bookmark", "0"},
          {"title", "KELVRA eBook"},
          {"enumber", ""},
          {"bgColor", ""},
          {"Width", "640"},
          {"Height", "480"},
          {"BorderStyle", "sizeable"},
          {"Position", "centred"},
          {"SpeedButton1", ""},
          {"SpeedButton6", ""},
          {"SpeedButton9", ""},
          {"Label4", "Search current page:"},
          {"Button2", "Search this page"},
          {"Label1", "Search all pages for:"},
          {"Button1", ""},
          {"Label2", "Search results:"},
          {"SpeedButton10.Hint", "Close"}}},
        {"max as the word true sizes the window",
         "[cEve]\r\nmax=true",
         {{"Width", "640"}, {"Height", "480"}, {"WindowState", ""}}},
        {"max 1 maximises and ignores the size",
         "[cEve]\r\nmax=1\r\nwidth=100\r\nheight=100\r\nresize=0",
         {{"WindowState", "maximised"}, {"Width", ""}, {"BorderStyle", ""}, {"Position", ""}}},
        {"max -1 maximises", "[cEve]\r\nmax=-1", {{"WindowState", "maximised"}, {"Width", ""}}},
        {"width 0x300", "[cEve]\r\nwidth=0x300", {{"Width", "768"}}},
        {"width $300",
         "[cEve]\r\nwidth=$300\r\nheight=x1E0",
         {{"Width", "768"}, {"Height", "480"}}},
        {"width with letters", "[cEve]\r\nwidth=300px", {{"Width", "640"}}},
        {"resize off", "[cEve]\r\nresize=0", {{"BorderStyle", "single"}}},
        {"bookmark as a word", "[cEve]\r\nbookmark=yes", {{"bookmark", "0"}}},
        {"present but empty title", "[cInfo]\r\ntitle=", {{"title", ""}}},
        {"title of blanks reads as empty", "[cInfo]\r\ntitle=   ", {{"title", ""}}},
        {"two cEve sections: only the second",
         "[cEve]\r\nstart=one\r\nclose=bye\r\nwidth=800\r\n[cInfo]\r\ntitle=T\r\n[cEve]\r\nstart="
         "two",
         {{"start", "two"}, {"close", ""}, {"Width", "640"}, {"title", "T"}}},
        {"blanks and = inside values",
         "[cSettings]\r\n   home   =   a=b.htm?x=1   \r\n[cInfo]\r\nabout = two  words",
         {{"home", "a=b.htm?x=1"}, {"about", "two  words"}}},
        {"quoted title keeps its marks",
         "[cInfo]\r\ntitle=\"My Book\"",
         {{"title", "\"My Book\""}}},
        {"sections and keys in capitals",
         "[CSETTINGS]\r\nDATA=1\r\nHOME=h.htm\r\n[CINFO]\r\nTITLE=Caps\r\n[CTOOL]\r\nbl6=Find\r\n"
         "LOGOURL=u\r\nBGCOLOR=clred\r\n[SEARCH]\r\n5=Shut",
         {{"DATA", "1"},
          {"home", "h.htm"},
          {"title", "Caps"},
          {"SpeedButton6", "Find"},
          {"Button1", "Find"},
          {"logoURL", "u"},
          {"bgColor", "clred"},
          {"SpeedButton10.Hint", "Shut"}}},
        {"5000-character line is cut to 4096", title5000, {{"title", std::string(4090, 't')}}},
        {"blank lines before the first section and after the last",
         "\r\n\r\n   \r\n\t\r\n[cInfo]\r\ntitle=T\r\n\r\n\r\n",
         {{"title", "T"}}},
        {"nine 1s", "[cSettings]\r\nDATA=111111111", {{"DATA", "111111111"}}},
        {"colour texts are held as written",
         "[cTool]\r\nbgColor=#336699\r\ntxColor=clwhite",
         {{"bgColor", "#336699"}, {"txColor", "clwhite"}}},
        {"lone LF line ends", "[cInfo]\ntitle=T\nauthor=A", {{"title", "T"}, {"author", "A"}}},
    };
    for (const SettingsCase& c : cases) {
        ReadFrom(kFullSettings); // so that a value not re-assigned would show
        const auto read = ReadFrom(c.text);
        for (const auto& [key, value] : c.expected) {
            const auto found = read.find(key);
            EXPECT_EQ(found == read.end() ? "" : found->second, value) << c.what << ": " << key;
        }
    }
}

struct FlagCase {
    const char* flags;
    std::size_t position;
    char value;
    bool holds;
};

TEST(FeatureFlagIs, MatchesOnlyACharacterThatIsThere) {
    const FlagCase cases[] = {
        {"111111111", 0, '1', true},
        {"111111111", 8, '1', true},
        {"111111111", 8, '0', false},
        {"111111111", 9, '1', false},
        {"111111111", 9, '0', false},
        {"111111111", 10, '1', false},
        {"111111111", 15, '2', false},
        {"111111111", 17, '1', false},
        {"111111111", 19, '0', false},
        {"", 0, '1', false},
        {"", 0, '0', false},
        {"", 0, '\0', false},
        {"101", 1, '0', true},
        {"101", 1, '1', false},
        {"101", 2, '1', true},
        {"000000000000000210", 15, '2', true},
        {"000000000000000210", 16, '1', true},
        {"000000000000000210", 17, '0', true},
        {"000000000000000210", 18, '0', false},
        {"x", 0, 'x', true},
    };
    for (const FlagCase& c : cases) {
        book::FeatureFlags = c.flags;
        EXPECT_EQ(book::FeatureFlagIs(c.position, c.value), c.holds)
            << "'" << c.flags << "' at " << c.position << " is '" << c.value << "'";
    }
    book::FeatureFlags.clear();
}

TEST(BookKey, IsTheTitleAsReadDirectlyFollowedByTheNumber) {
    const struct {
        const char* settings;
        const char* key;
    } cases[] = {
        {"[cInfo]\r\ntitle=My Book\r\nenumber=E-7", "My BookE-7"},
        {"[cInfo]\r\ntitle=  Spaced  \r\nenumber= 12 ", "Spaced12"},
        {"[cInfo]\r\nenumber=3", "KELVRA eBook3"},
        {"", "KELVRA eBook"},
    };
    for (const auto& c : cases) {
        ReadFrom(c.settings);
        EXPECT_EQ(book::BookKey(), c.key) << c.settings;
    }
    // Built at every access: a changed title is the key at once.
    book::Title = "Changed";
    EXPECT_EQ(book::BookKey(), "Changed");
    ReadFrom("");
}

// The UTF-8 mark: [text] charset=utf-8 in any letter case; anything else,
// or none, leaves the texts in the system's ANSI code page.
TEST(SettingsTextIsUtf8, OnlyTheMarkMakesTheTextsUtf8) {
    const struct {
        const char* settings;
        bool utf8;
    } cases[] = {
        {"[text]\r\ncharset=utf-8\r\n", true},
        {"[cInfo]\r\ntitle=A\r\n[TEXT]\r\nCharSet = UTF-8 \r\n", true},
        {"[text]\r\ncharset=utf8\r\n", false},
        {"[text]\r\ncharset=windows-1252\r\n", false},
        {"[text]\r\ncharset=\r\n", false},
        {"[cSettings]\r\ncharset=utf-8\r\n", false}, // another section
        {"charset=utf-8\r\n", false},                // before any section
        {"", false},
    };
    for (const auto& c : cases) {
        ReadFrom(c.settings);
        EXPECT_EQ(book::SettingsTextIsUtf8(), c.utf8) << c.settings;
        EXPECT_EQ(sys::SettingsTextUtf8(), c.utf8) << c.settings;
    }
}

// A marked title in Greek and Japanese is held as its UTF-8 bytes, and the
// settings' texts become wide text whole.
TEST(SettingsTextIsUtf8, MarkedTextsBecomeWideTextWhole) {
    const std::string title = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
                              "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x80\x94 Guide";
    ReadFrom("[cInfo]\r\ntitle=" + title + "\r\n[text]\r\ncharset=utf-8\r\n");
    EXPECT_EQ(book::Title, title);
    EXPECT_EQ(sys::TextToWide(book::Title), L"\x0395\x03BB\x03BB\x03AC\x03B4\x03B1 "
                                            L"\x65E5\x672C \x2014 Guide");
    EXPECT_EQ(sys::WideToText(sys::TextToWide(title)), title);
    ReadFrom("");
}

TEST(SettingsIniName, IsTheProgramFileWithTheIniExtension) {
    EXPECT_EQ(book::SettingsIniName(),
              sys::ExecutableFolder() + sys::kPathSeparator + "book_tests.ini");
}

} // namespace
