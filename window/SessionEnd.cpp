// The main window when the system ends the reader (logout, shutdown, a
// signal): the bookmark, the zoom and the window's place are kept as on a
// close, but nothing is shown, since no one is there to answer a message box
// and it would hold the logout up. The extraction folder goes with the window
// as on every end.
#include "book/Settings.h"
#include "window/MainWindow.h"

#include <exception>

void TMainWindow::FormEndSession() {
    try {
        if (book::BookmarkEnabled)
            SaveBookmark();
        KeepReading();
    } catch (const std::exception&) {
        // A store that cannot be written now is reported to no one.
    }
}
