// The reader's own features around a book's window: its keys, the page zoom
// and the window's place, the last two kept per book beside the bookmark.
#include "window/MainWindow.h"

#include "book/Settings.h"
#include "format/BookFormat.h"
#include "sys/Bookmark.h"
#include "ui/Application.h"
#include "ui/EmbeddedWB.h"
#include "window/ReaderKeys.h"
#include "window/WindowPlacement.h"
#include "window/Zoom.h"

using namespace book;
using namespace format;
using namespace reader;

namespace {

constexpr const char* kZoomValue = "zoom";
constexpr const char* kWindowValue = "window";

// Only a window the reader may resize has a place of its own to keep; the
// others open as the book says, every time.
bool Resizable(const ui::TForm& form) {
    return form.BorderStyle() == ui::TFormBorderStyle::bsSizeable;
}

std::string PlacementOf(const ui::TForm& form) {
    return PlacementText(
        {form.NormalBounds(), form.WindowState() == ui::TWindowState::wsMaximized});
}

} // namespace

// Names for assistive tools: a button's caption, else its hint, else what it
// does; the result list is named by its label.
void TMainWindow::NameToolButtons() {
    for (int number = 1; number <= kToolButtonCount; ++number) {
        ui::TSpeedButton* button = ToolButton(number);
        const std::string& caption = button->Caption();
        const std::string& hint = button->Hint();
        button->SetAccessibleName(!caption.empty() ? caption
                                  : !hint.empty()  ? hint
                                                   : ToolButtonName(number));
    }
    if (!closeSearchButton->Hint().empty())
        closeSearchButton->SetAccessibleName(closeSearchButton->Hint());
    resultList->SetAccessibleName(resultsLabel->Caption());
}

void TMainWindow::RestoreReading() {
    std::string zoomText, windowText;
    try {
        zoomText = sys::ReadBookValue(BookKey(), kZoomValue);
        if (Resizable(*this))
            windowText = sys::ReadBookValue(BookKey(), kWindowValue);
    } catch (const std::exception&) {
        // A store that cannot be read: the normal size and the book's own place.
    }
    zoom_ = storedZoom_ = ZoomFromText(zoomText);
    if (zoom_ != kNormalZoom)
        webBrowser->SetZoom(zoom_);

    const std::optional<WindowPlacement> placement = PlacementFromText(windowText);
    if (!placement)
        return;
    const ui::TRect bounds = KeptOnScreen(placement->bounds, ui::CurrentBackend().WorkAreas());
    SetPosition(ui::TPosition::poDesigned);
    SetWindowState(ui::TWindowState::wsNormal); // so that these are the normal bounds
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    if (placement->maximised)
        SetWindowState(ui::TWindowState::wsMaximized);
    shownPlacement_ = windowText;
}

void TMainWindow::NoteShownPlacement() {
    if (shownPlacement_.empty())
        shownPlacement_ = PlacementOf(*this);
}

// Nothing is written for a book whose reader changed neither: a book that
// does not use these keeps the store as it was.
void TMainWindow::KeepReading() {
    if (zoom_ != storedZoom_)
        sys::WriteBookValue(BookKey(), kZoomValue, ZoomText(zoom_));
    if (Resizable(*this) && !shownPlacement_.empty() && PlacementOf(*this) != shownPlacement_)
        sys::WriteBookValue(BookKey(), kWindowValue, PlacementOf(*this));
}

void TMainWindow::SetPageZoom(int percent) {
    zoom_ = percent;
    if (webBrowser)
        webBrowser->SetZoom(zoom_);
}

bool TMainWindow::ReaderKeyPressed(const ui::TKeyStroke& stroke) {
    const ReaderKey key = ReaderKeyFor(stroke);
    if (key.command == ReaderCommand::kNone)
        return false;
    if (key.button != 0) {
        const ui::TSpeedButton* button = ToolButton(key.button);
        if (!button->Showing() || !button->EnabledInParents())
            return false;
    }
    switch (key.command) {
    case ReaderCommand::kZoomIn:
        SetPageZoom(ZoomIn(zoom_));
        break;
    case ReaderCommand::kZoomOut:
        SetPageZoom(ZoomOut(zoom_));
        break;
    case ReaderCommand::kZoomNormal:
        SetPageZoom(kNormalZoom);
        break;
    case ReaderCommand::kBack:
        OnBackClick();
        break;
    case ReaderCommand::kNext:
        OnNextClick();
        break;
    case ReaderCommand::kReload:
        OnReloadClick();
        break;
    case ReaderCommand::kHome:
        OnHomeClick();
        break;
    case ReaderCommand::kStop:
        OnStopClick();
        break;
    case ReaderCommand::kFindOnPage:
        OnFindOnPageClick();
        break;
    case ReaderCommand::kSearchPanel:
        OnOpenSearchClick();
        queryEdit->SetFocus();
        panelFocused_ = true;
        break;
    case ReaderCommand::kPrint:
        OnPrintClick();
        break;
    case ReaderCommand::kSwitchFocus:
        if (!searchPanel->Showing())
            return false;
        panelFocused_ = !panelFocused_;
        if (panelFocused_)
            queryEdit->SetFocus();
        else
            webBrowser->FocusDocument();
        break;
    case ReaderCommand::kNone:
        return false;
    }
    return true;
}
