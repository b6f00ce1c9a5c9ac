// The settings a book carries: UTF-8 with the mark, whatever encoding the
// author's file could be told to be in; a file whose encoding cannot be told
// stays as it is, and the reader reads it as every unmarked book.
#include "tools/pack/SettingsCharset.h"

#include <gtest/gtest.h>

namespace {

// "Ελλάδα" (Greece) and "日本" (Japan) in UTF-8.
const std::string kGreek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC";

TEST(MarkedUtf8Settings, AddsTheMarkAtTheEndInTheFilesLineEnds) {
    const struct {
        std::string text;
        std::string marked;
    } cases[] = {
        {"[cSettings]\r\nDATA=1\r\n[cInfo]\r\ntitle=" + kGreek + "\r\n",
         "[cSettings]\r\nDATA=1\r\n[cInfo]\r\ntitle=" + kGreek + "\r\n[text]\r\ncharset=utf-8\r\n"},
        {"[cInfo]\ntitle=" + kJapanese,
         "[cInfo]\ntitle=" + kJapanese + "\n[text]\ncharset=utf-8\n"},
        {"", "[text]\ncharset=utf-8\n"},
        // Marked already, in any letter case: unchanged.
        {"[TEXT]\ncharset=UTF-8\n[cInfo]\ntitle=A\n", "[TEXT]\ncharset=UTF-8\n[cInfo]\ntitle=A\n"},
        // Byte order marks tell the encoding and are dropped.
        {"\xEF\xBB\xBF[cInfo]\ntitle=" + kGreek + "\n",
         "[cInfo]\ntitle=" + kGreek + "\n[text]\ncharset=utf-8\n"},
        {std::string("\xFF\xFE[\0c\0I\0n\0f\0o\0]\0\n\0t\0=\0\x95\x03\xB5\x03", 26),
         "[cInfo]\nt=\xCE\x95\xCE\xB5\n[text]\ncharset=utf-8\n"},
        {std::string("\xFE\xFF\0[\0x\0]\0\n\0t\0=\x65\xE5\xD8\x3D\xDE\x00", 20),
         "[x]\nt=\xE6\x97\xA5\xF0\x9F\x98\x80\n[text]\ncharset=utf-8\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkedUtf8Settings(c.text), c.marked) << c.text;
}

TEST(MarkedUtf8Settings, LeavesTextWhoseEncodingItCannotTell) {
    const std::string cases[] = {
        "[cInfo]\r\ntitle=Caf\xE9\r\n",       // Windows-1252: no UTF-8
        "[text]\r\ncharset=windows-1252\r\n", // the author names another
    };
    for (const std::string& text : cases)
        EXPECT_EQ(MarkedUtf8Settings(text), text) << text;
}

} // namespace
