#pragma once
// Makers of the peers, one per kind of control.
#include "platform/win32/ui/Win32Peer.h"

#include <memory>

namespace win32 {

std::unique_ptr<Win32Peer> NewFormPeer(ui::TControl& form, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewPanelPeer(ui::TControl& panel, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewSpeedButtonPeer(ui::TControl& button, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewLabelPeer(ui::TControl& label, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewEditPeer(ui::TControl& edit, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewButtonPeer(ui::TControl& button, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewListBoxPeer(ui::TControl& list, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewSplitterPeer(ui::TControl& splitter, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewBevelPeer(ui::TControl& bevel, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewImagePeer(ui::TControl& image, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewMemoPeer(ui::TControl& memo, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewTreeViewPeer(ui::TControl& tree, Win32Backend& backend);
std::unique_ptr<Win32Peer> NewTabControlPeer(ui::TControl& tabs, Win32Backend& backend);

} // namespace win32
