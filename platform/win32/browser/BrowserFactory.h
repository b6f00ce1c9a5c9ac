#pragma once
// Makes TEmbeddedWB controls host the system WebBrowser control: the Win32
// backend of the class library calls this once, before forms are shown.

namespace win32 {

void InstallBrowserFactory();

} // namespace win32
