// Any bytes as the settings entry: split into lines, read as INI text into the
// settings, and the colour and integer texts converted as the window does.
#include "book/EntryLines.h"
#include "book/Settings.h"
#include "format/Convert.h"
#include "format/IniFile.h"
#include "sys/Exception.h"
#include "ui/Colors.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The throwing and the non-throwing conversion must agree.
void CheckInteger(const std::string& text) {
    int tried = 0;
    const bool ok = format::TryStrToInt(text, tried);
    try {
        const int value = format::StrToInt(text);
        if (!ok || value != tried)
            std::abort();
    } catch (const format::EConvertError&) {
        if (ok)
            std::abort();
    }
    if (format::StrToIntDef(text, -7) != (ok ? tried : -7))
        std::abort();
}

void CheckColour(const std::string& text) {
    format::TColor tried = 0;
    const bool ok = format::TryStringToColor(text, tried);
    try {
        const format::TColor colour = format::StringToColor(text);
        if (!ok || colour != tried)
            std::abort();
        ui::ColorToRGB(colour);
    } catch (const format::EConvertError&) {
        if (ok)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitEntryLines(text);
    if (lines.empty())
        std::abort();
    for (const std::string& line : lines)
        if (line.size() > 4096 || line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            std::abort();
    // Every failed conversion throws; a few lines as integers are enough.
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i)
        CheckInteger(lines[i]);

    format::TMemIniFile ini("book.ini");
    ini.SetStrings(lines);
    book::SettingsTargets targets;
    targets.setWidth = [](int) {};
    targets.setHeight = [](int) {};
    targets.setButtonCaption = [](int button, const std::string&) {
        if (button < 1 || button > 9)
            std::abort();
    };
    book::ReadSettings(ini, targets);
    CheckColour(book::ToolbarColor);
    CheckColour(book::ButtonTextColor);
    for (std::size_t i = 0; i <= book::FeatureFlags.size(); ++i)
        book::FeatureFlagIs(i, '1');
    return 0;
}
