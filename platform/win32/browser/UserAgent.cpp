/*
 * Adds and removes one value under the current user's Post Platform key, whose value names
 * Internet Explorer adds to its user-agent string. Both calls give up quietly if the key cannot be
 * opened.
 */
#include "platform/win32/browser/UserAgent.h"

#include <windows.h>

namespace win32 {

namespace {

const wchar_t kPostPlatformKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Post Platform";
const wchar_t kToken[] = L"eBook";

} // namespace

void WriteUserAgentToken() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kPostPlatformKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    const wchar_t empty[] = L"";
    // The token is the value's name, not its data; the size includes the terminating null.
    RegSetValueExW(key, kToken, 0, REG_SZ, reinterpret_cast<const BYTE*>(empty), sizeof empty);
    RegCloseKey(key);
}

void DeleteUserAgentToken() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kPostPlatformKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, kToken);
    RegCloseKey(key);
}

} // namespace win32
