/*
 * Reads the installed browser's version, turns it into an emulation value and stores that under
 * the program's file name for the current user. The flag `written` ties the two halves together:
 * removal acts only on a value this process wrote itself.
 */
#include "platform/win32/browser/DocumentMode.h"

#include "sys/WideText.h"

#include <cwchar>

namespace win32 {

namespace {

const wchar_t kBrowserKey[] = L"Software\\Microsoft\\Internet Explorer";
const wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

bool written = false;

// Parsing stops at the first dot, so "11.0.9600" gives 11. A missing value, or one too long for
// the buffer, gives 0.
int MajorVersionOf(const wchar_t* value) {
    wchar_t text[64] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kBrowserKey, value, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return 0;
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

} // namespace

// Examples: 7 gives 0, 9 gives 9000, and both 11 and 12 give 11000.
DWORD EmulationValueFor(int majorVersion) {
    if (majorVersion < 8)
        return 0;
    return static_cast<DWORD>(majorVersion < 11 ? majorVersion : 11) * 1000;
}

int InstalledBrowserVersion() {
    // IE10 and later keep "Version" at 9.x for old installers' sake and name
    // themselves in "svcVersion".
    const int service = MajorVersionOf(L"svcVersion");
    return service > 0 ? service : MajorVersionOf(L"Version");
}

const wchar_t* EmulationValueName() {
    // Static, because the returned pointer points into it.
    static wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    return slash ? slash + 1 : path;
}

bool AskForNewestDocumentMode() {
    if (written || !sys::SettingsTextUtf8())
        return false;
    const DWORD value = EmulationValueFor(InstalledBrowserVersion());
    if (value == 0)
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring name = EmulationValueName();
    // A value already there is left alone and `written` stays false, so it is not removed later
    // either.
    if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        written =
            RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

void RemoveDocumentModeRequest() {
    if (!written)
        return;
    // Cleared first, so a failed removal is not retried but a later request can write again.
    written = false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, EmulationValueName());
    RegCloseKey(key);
}

} // namespace win32
