#pragma once
// Makes TEmbeddedWB controls host a WebKitGTK view: the GTK backend of the
// class library calls this once, before forms are shown.

namespace gtk {

void InstallBrowserFactory();

} // namespace gtk
