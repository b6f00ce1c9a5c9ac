#pragma once
// The document mode books made by ebook-pack (settings marked as UTF-8) ask
// of the WebBrowser control: without a word from the program it renders in
// IE7 mode; today's pages need the newest mode the system has. The control
// reads the documented per-program switch, FEATURE_BROWSER_EMULATION (value
// named by the program's file name, under HKCU\...\Main\FeatureControl), when
// it first makes a document in the process, so it is written before the
// control is made. Like the user-agent token it is present only while a
// control exists: the registry keeps nothing of a book but its bookmark, and
// the switch names only a file name, which an unmarked book (which keeps the
// control's default) may bear too.
#include <windows.h>

namespace win32 {

// The switch's value for the system's Internet Explorer of that major
// version: its own default mode (pages that declare a standards DOCTYPE in
// the newest mode, the others in quirks, as their authors saw them); 0 for
// IE7 and older, whose mode is the control's default anyway.
DWORD EmulationValueFor(int majorVersion);

// The major version of the system's Internet Explorer, 0 when unknown.
int InstalledBrowserVersion();

// For a book whose settings are marked as UTF-8: writes the switch for this
// program, unless a value is there already (the user's, or another copy's
// of the same name). True when it wrote one.
bool AskForNewestDocumentMode();
// Removes the value that AskForNewestDocumentMode wrote.
void RemoveDocumentModeRequest();

// The value's name: this program's file name.
const wchar_t* EmulationValueName();

} // namespace win32
