#pragma once
// A timer that runs OnTimer every Interval milliseconds while Enabled
// (Interval 0 stops it). Ticks arrive from the message loop, never inside
// other code. Make timers after the application object: one made before it
// starts only at its next change of Interval or Enabled.
#include "ui/Backend.h"
#include "ui/Component.h"
#include "ui/Types.h"

#include <cstdint>

namespace ui {

class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TNotifyEvent OnTimer;

    // The identity the backend knows this timer by.
    TimerId Id() const { return id_; }

    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    void Restart();

    TimerId id_;
    std::uint32_t interval_ = 1000;
    bool enabled_ = true;
    bool running_ = false;
};

// The backend's timer `id` elapsed: runs that timer's OnTimer through
// DispatchEvent. Ids of destroyed timers are ignored, so a handler may
// destroy its own timer (and the form that owns it).
void TimerElapsed(TimerId id);

} // namespace ui
