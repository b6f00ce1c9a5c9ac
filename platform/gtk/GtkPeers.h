#pragma once
// Makers of the peers, one per kind of control.
#include "platform/gtk/GtkBackend.h"

namespace gtk {

std::unique_ptr<GtkPeer> NewFormPeer(ui::TControl& form, GtkBackend& backend);
std::unique_ptr<GtkPeer> NewPanelPeer(ui::TControl& panel);
std::unique_ptr<GtkPeer> NewSpeedButtonPeer(ui::TControl& button);
std::unique_ptr<GtkPeer> NewLabelPeer(ui::TControl& label);
std::unique_ptr<GtkPeer> NewEditPeer(ui::TControl& edit);
std::unique_ptr<GtkPeer> NewButtonPeer(ui::TControl& button);
std::unique_ptr<GtkPeer> NewListBoxPeer(ui::TControl& list);
std::unique_ptr<GtkPeer> NewSplitterPeer(ui::TControl& splitter);
std::unique_ptr<GtkPeer> NewBevelPeer(ui::TControl& bevel);
std::unique_ptr<GtkPeer> NewImagePeer(ui::TControl& image);
std::unique_ptr<GtkPeer> NewMemoPeer(ui::TControl& memo);
std::unique_ptr<GtkPeer> NewTreeViewPeer(ui::TControl& tree);
std::unique_ptr<GtkPeer> NewTabControlPeer(ui::TControl& tabs);

// A caption without the '&' that marks a shortcut letter ("&&" is one '&').
std::string WithoutShortcutMark(const std::string& caption);

} // namespace gtk
