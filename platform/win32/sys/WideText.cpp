// Text conversion on Windows: the book's texts through the system's ANSI code
// page (the settings' texts through UTF-8 when marked so), paths through UTF-8.
#include "sys/WideText.h"

#include <windows.h>

namespace sys {

namespace {

std::wstring ToWide(UINT codePage, const std::string& text) {
    // The system call rejects a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures, the second fills. With the length passed explicitly no
    // terminating zero is counted, and zeros inside the text are converted too. In UTF-8 the bytes
    // C3 A9 measure as one unit.
    const int size =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string FromWide(UINT codePage, const std::wstring& text) {
    if (text.empty())
        return {};
    // The last two arguments must be null for UTF-8. In an ANSI code page, characters it lacks
    // become its default character, so the way back may not restore them.
    const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// Asked anew at each conversion, so both directions follow the current setting.
UINT SettingsTextCodePage() {
    return SettingsTextUtf8() ? CP_UTF8 : CP_ACP;
}

} // namespace

std::wstring TextToWide(const std::string& text) {
    return ToWide(SettingsTextCodePage(), text);
}

std::string WideToText(const std::wstring& text) {
    return FromWide(SettingsTextCodePage(), text);
}

std::wstring AnsiToWide(const std::string& text) {
    return ToWide(CP_ACP, text);
}

std::string WideToAnsi(const std::wstring& text) {
    return FromWide(CP_ACP, text);
}

std::wstring Utf8ToWide(const std::string& text) {
    return ToWide(CP_UTF8, text);
}

std::string WideToUtf8(const std::wstring& text) {
    return FromWide(CP_UTF8, text);
}

std::wstring PathToWide(const std::string& path) {
    return ToWide(CP_UTF8, path);
}

std::string WideToPath(const std::wstring& path) {
    return FromWide(CP_UTF8, path);
}

// Goes through UTF-16: under code page 1252 the byte E9 becomes U+00E9, then C3 A9.
std::string TextToPath(const std::string& text) {
    return WideToPath(AnsiToWide(text));
}

} // namespace sys
