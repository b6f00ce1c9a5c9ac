/*
 * Ties timer objects to the backend's timers by a number. A timer takes a fresh id, enters itself
 * in a shared map under it, and passes changes of interval or enabled state through Restart. A
 * tick comes back as an id, is looked up in that map and runs the handler through DispatchEvent.
 * Destruction removes the entry, so a late tick finds nothing.
 */
#include "ui/Timer.h"

#include "ui/Application.h"
#include "ui/PropertyText.h"

#include <map>

namespace ui {
namespace {

std::map<TimerId, TTimer*>& LiveTimers() {
    static std::map<TimerId, TTimer*> timers;
    return timers;
}

// Ids count up from 1 and are not handed back, so a late tick of a destroyed timer does not reach
// a newer one.
TimerId NextTimerId() {
    static TimerId next = 0;
    return ++next;
}

} // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), id_(NextTimerId()) {
    LiveTimers()[id_] = this;
    Restart();
}

TTimer::~TTimer() {
    LiveTimers().erase(id_);
    if (running_ && Application)
        CurrentBackend().StopTimer(id_);
}

void TTimer::SetInterval(std::uint32_t milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Restart();
}

// The backend runs the timer while it is enabled and has an interval.
void TTimer::Restart() {
    if (!Application)
        return;
    Backend& backend = CurrentBackend();
    if (running_)
        backend.StopTimer(id_);
    // Records whether the backend has a timer under this id, so that a stop is sent only after a
    // start.
    running_ = enabled_ && interval_ > 0;
    if (running_)
        backend.StartTimer(id_, interval_);
}

bool TTimer::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Interval")
        SetInterval(static_cast<std::uint32_t>(ParseInt(value)));
    else if (name == "Enabled")
        SetEnabled(ParseBool(value));
    else
        return TComponent::SetProperty(name, value);
    return true;
}

void TimerElapsed(TimerId id) {
    auto found = LiveTimers().find(id);
    if (found == LiveTimers().end())
        return;
    TTimer* timer = found->second;
    if (!timer->Enabled() || !timer->OnTimer)
        return;
    // Copy the handler: it may destroy the timer that holds it.
    TNotifyEvent handler = timer->OnTimer;
    DispatchEvent([&] { handler(timer); });
}

} // namespace ui
