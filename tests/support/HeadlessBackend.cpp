#include "tests/support/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

std::unique_ptr<ui::Peer> HeadlessBackend::CreatePeer(ui::TControl& control) {
    return std::make_unique<HeadlessPeer>(control);
}

bool HeadlessBackend::RunOneAction() {
    if (queue_.empty())
        return false;
    // The action leaves the queue before it runs, so a nested loop started by it goes on with the
    // next action and does not repeat this one.
    std::function<void()> action = std::move(queue_.front());
    queue_.pop_front();
    ui::DispatchEvent(action);
    return true;
}

void HeadlessBackend::RunLoop(const std::function<bool()>& done) {
    // Counts idle rounds in a row, and any handled action resets it.
    int idleRounds = 0;
    while (!done()) {
        if (RunOneAction()) {
            idleRounds = 0;
            continue;
        }
        // Without onIdle nothing could make done true, so this throws at once. With it, 1000 calls
        // that post nothing are allowed before the next round throws.
        if (!onIdle || ++idleRounds > 1000)
            throw std::runtime_error("headless message loop would wait forever");
        onIdle();
    }
}

void HeadlessBackend::ProcessMessages() {
    ++processRounds;
    // Like a real queue: what handlers post meanwhile is handled too.
    for (int n = 0; n < 100000 && RunOneAction(); ++n) {
    }
}

void HeadlessBackend::WaitForMessage(std::uint32_t ms) {
    ++waits;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void HeadlessBackend::StartTimer(ui::TimerId id, std::uint32_t intervalMs) {
    timers_[id] = intervalMs;
    // StopTimer leaves the id in this list, and a restart may find it there. Removing it first
    // prevents a double tick and moves the timer to the end of the order.
    timerOrder_.erase(std::remove(timerOrder_.begin(), timerOrder_.end(), id), timerOrder_.end());
    timerOrder_.push_back(id);
}

std::uint32_t HeadlessBackend::TimerInterval(const ui::TTimer& timer) const {
    auto found = timers_.find(timer.Id());
    return found == timers_.end() ? 0 : found->second;
}

void HeadlessBackend::FireTimers() {
    // Handlers may start or stop timers and so change the list, hence the copy. A timer first
    // started during this tick waits for the next one.
    std::vector<ui::TimerId> order = timerOrder_;
    for (ui::TimerId id : order)
        if (timers_.count(id)) // a handler may have stopped later ones
            ui::TimerElapsed(id);
}

void HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                     ui::MessageKind kind) {
    messages.push_back({text, caption, kind});
    if (onMessageBox)
        onMessageBox(messages.back());
}

void HeadlessBackend::EndModal(ui::TForm& form) {
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &form), modal_.end());
}

int HeadlessBackend::TextWidth(const ui::TFont& font, std::string_view text) {
    // For a pixel height of 13 this gives (13 + 1) / 2 = 7 per byte, or 8 when bold, so three
    // bytes measure 21 or 24.
    int perByte = (font.PixelHeight() + 1) / 2 + (font.bold ? 1 : 0);
    return static_cast<int>(text.size()) * perByte;
}

ui::TRect HeadlessBackend::FrameInsets(const ui::TForm& form) {
    if (form.BorderStyle() == ui::TFormBorderStyle::bsNone)
        return {0, 0, 0, 0};
    return {4, 23, 4, 4};
}

bool HeadlessBackend::Reachable(const ui::TControl& control) const {
    if (!control.Showing() || !control.EnabledInParents())
        return false;
    if (modal_.empty())
        return true;
    // While a form runs modally, only controls whose outermost parent is the innermost modal form
    // can be used.
    const ui::TControl* top = &control;
    while (top->Parent())
        top = top->Parent();
    return top == modal_.back();
}

bool HeadlessBackend::Click(ui::TControl& control) {
    if (!Reachable(control))
        return false;
    control.UserClick();
    return true;
}

bool HeadlessBackend::Type(ui::TEdit& edit, std::string_view characters) {
    if (!Reachable(edit))
        return false;
    for (char c : characters) {
        // The key handler may destroy the field, so the token is checked before the field is
        // touched again.
        auto alive = edit.LifeToken();
        char key = edit.UserKeyPress(c);
        if (alive.expired())
            return true;
        std::string text = edit.Text();
        if (key == 8) {
            if (!text.empty())
                text.pop_back();
        } else if (key != 0) {
            // A key of 0 was dropped by the handler and adds nothing, yet UserEdited still runs
            // with the unchanged text.
            text += key;
        }
        edit.UserEdited(text);
    }
    return true;
}

bool HeadlessBackend::Select(ui::TListBox& list, int index) {
    if (!Reachable(list))
        return false;
    list.UserSelect(index);
    return true;
}

bool HeadlessBackend::DragSplitter(ui::TSplitter& splitter, int position) {
    if (!Reachable(splitter))
        return false;
    splitter.UserDrag(position);
    return true;
}

bool HeadlessBackend::SelectTab(ui::TTabControl& tabs, int index) {
    if (!Reachable(tabs))
        return false;
    tabs.UserSelect(index);
    return true;
}

bool HeadlessBackend::SelectItem(ui::TTreeView& tree, int index) {
    if (!Reachable(tree))
        return false;
    tree.UserSelect(index);
    return true;
}

bool HeadlessBackend::OpenItem(ui::TTreeView& tree, int index) {
    if (!Reachable(tree))
        return false;
    tree.UserOpen(index);
    return true;
}

bool HeadlessBackend::Press(ui::TForm& form, const ui::TKeyStroke& stroke) {
    return Reachable(form) && form.UserShortcut(stroke);
}

bool HeadlessBackend::CloseBox(ui::TForm& form) {
    if (!Reachable(form))
        return false;
    form.UserClose();
    return true;
}
