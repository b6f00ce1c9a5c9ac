#pragma once
// Makes TEmbeddedWB controls host the system WebBrowser control: the Win32
// backend of the class library calls this once, before forms are shown.
void InstallWin32BrowserFactory();
