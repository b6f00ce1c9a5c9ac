// The bookmark in the current user's registry.
#include "sys/Bookmark.h"

#include "sys/Exception.h"
#include "sys/WideText.h"

#include <windows.h>

#include <algorithm>

namespace sys {

namespace {

// Owns one registry key and closes it at the end of the scope, also when an exception leaves it.
// Copying is deleted because two owners would close the same handle twice.
struct Key {
    HKEY handle = nullptr;
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (handle)
            RegCloseKey(handle);
    }
};

// "\Software", then "KELVRA eBook" below it, each created when missing.
void OpenProductKey(Key& software, Key& product) {
    // The order matters: the second call needs the handle that the first one fills in. On a throw,
    // the caller's Key objects close whatever was opened.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &software.handle, nullptr) != ERROR_SUCCESS ||
        RegCreateKeyExA(software.handle, "KELVRA eBook", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &product.handle, nullptr) != ERROR_SUCCESS)
        throw Exception("Failed to create key KELVRA eBook");
}

} // namespace

std::string ReadBookValue(const std::string& ebookKey, const std::string& name) {
    Key software, product, book;
    // Reading the bookmark creates the product's keys, as it always has; the
    // reader's other values are read from every book, and create nothing.
    if (name == "bookmark")
        OpenProductKey(software, product);
    else if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KELVRA eBook", 0, KEY_READ,
                           &product.handle) != ERROR_SUCCESS)
        return {};
    // The book's key is named by its title, a settings text in any script.
    const std::wstring path = TextToWide(BookmarkKeyPath(ebookKey));
    if (RegOpenKeyExW(product.handle, path.c_str(), 0, KEY_READ, &book.handle) != ERROR_SUCCESS)
        return {};
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(book.handle, name.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    // A value of another type (put there by hand or by another program) is
    // no value: the window sets up as without one, and closing replaces it.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return {};
    std::string value(size, '\0');
    if (size > 0 && RegQueryValueExA(book.handle, name.c_str(), nullptr, &type,
                                     reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
        throw Exception("Failed to get data for '" + name + "'");
    value.resize(std::min<std::size_t>(size, value.size()));
    const std::size_t end = value.find('\0');
    if (end != std::string::npos)
        value.resize(end);
    return value;
}

void WriteBookValue(const std::string& ebookKey, const std::string& name,
                    const std::string& address) {
    Key software, product, book;
    OpenProductKey(software, product);
    const std::wstring path = TextToWide(BookmarkKeyPath(ebookKey));
    if (RegCreateKeyExW(product.handle, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &book.handle, nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(book.handle, name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(address.c_str()),
                       static_cast<DWORD>(address.size() + 1)) != ERROR_SUCCESS)
        throw Exception("Failed to set data for '" + name + "'");
}

std::string ReadBookmark(const std::string& ebookKey) {
    return ReadBookValue(ebookKey, "bookmark");
}

void WriteBookmark(const std::string& ebookKey, const std::string& address) {
    WriteBookValue(ebookKey, "bookmark", address);
}

} // namespace sys
