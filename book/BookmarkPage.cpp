#include "book/BookmarkPage.h"

#include "book/PageAddress.h"
#include "sys/Text.h"

#include <cctype>

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           LowerCaseAscii(text.substr(0, prefix.size())) == LowerCaseAscii(prefix);
}

// The scheme of an address ("http", "file", "about"), empty when there is
// none. One letter before ":" is a drive, not a scheme.
std::string SchemeOf(const std::string& address) {
    std::size_t end = 0;
    while (end < address.size() &&
           (std::isalnum(static_cast<unsigned char>(address[end])) || address[end] == '+' ||
            address[end] == '-' || address[end] == '.'))
        ++end;
    if (end < 2 || end >= address.size() || address[end] != ':' ||
        !std::isalpha(static_cast<unsigned char>(address[0])))
        return {};
    return address.substr(0, end);
}

// A path or file address as a path with "/" only and no leading "/", so that
// "file:///C:/x", "C:\x", "file:///tmp/x" and "/tmp/x" compare alike.
std::string ComparablePath(std::string path, bool fileAddress) {
    if (fileAddress)
        path = PercentDecoded(path.substr(5));
    for (char& c : path)
        if (c == '\\')
            c = '/';
    const std::size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

bool IsAbsolutePath(const std::string& text) {
    return (!text.empty() && (text[0] == '/' || text[0] == '\\')) ||
           (text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) &&
            text[1] == ':' && (text[2] == '/' || text[2] == '\\'));
}

// What follows the first extraction folder "TMP<digits>-<digits>/" in a path.
std::optional<std::string> AfterExtractionFolder(const std::string& path) {
    const std::string slashed = "/" + path;
    for (std::size_t at = slashed.find("/TMP"); at != std::string::npos;
         at = slashed.find("/TMP", at + 1)) {
        std::size_t i = at + 4;
        const std::size_t firstDigits = i;
        while (i < slashed.size() && std::isdigit(static_cast<unsigned char>(slashed[i])))
            ++i;
        if (i == firstDigits || i >= slashed.size() || slashed[i] != '-')
            continue;
        const std::size_t secondDigits = ++i;
        while (i < slashed.size() && std::isdigit(static_cast<unsigned char>(slashed[i])))
            ++i;
        if (i == secondDigits || i >= slashed.size() || slashed[i] != '/')
            continue;
        return slashed.substr(i + 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> PageOfBook(const std::string& address, const std::string& pageBase) {
    const std::string scheme = SchemeOf(address);
    if (!scheme.empty() && StartsWithIgnoringCase(address, PageBaseFor(scheme)))
        return PageEntryName(address, scheme);

    const bool fileAddress = LowerCaseAscii(scheme) == "file";
    if (!fileAddress && !IsAbsolutePath(address))
        return std::nullopt;
    const std::string path = ComparablePath(address, fileAddress);
    const std::string base = ComparablePath(pageBase, StartsWithIgnoringCase(pageBase, "file:"));
    if (!base.empty() && StartsWithIgnoringCase(path, base))
        return path.substr(base.size());
    return AfterExtractionFolder(path);
}

std::string BookmarkFor(const std::string& address, const std::string& pageBase) {
    return PageOfBook(address, pageBase).value_or(address);
}

std::string BookmarkAddress(const std::string& saved, const std::string& pageBase,
                            const IsPage& isPage) {
    if (saved.empty())
        return {};
    std::optional<std::string> page = PageOfBook(saved, pageBase);
    if (!page) {
        if (!SchemeOf(saved).empty() || IsAbsolutePath(saved))
            return saved; // outside the book: opens as it was
        page = saved;
    }
    const std::string name = page->substr(0, page->find('#'));
    if (name.empty() || !(isPage(name) || isPage(*page)))
        return {};
    return pageBase + *page;
}
