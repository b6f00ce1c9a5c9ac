#pragma once
// A browser without a window for tests: records every operation and lets the
// test raise the events.
#include "ui/Browser.h"

#include <string>
#include <vector>

class TRecordingBrowser final : public TBrowser {
  public:
    TRecordingBrowser() { ++live; }
    ~TRecordingBrowser() override { --live; }
    TRecordingBrowser(const TRecordingBrowser&) = delete;
    TRecordingBrowser& operator=(const TRecordingBrowser&) = delete;
    // How many recording browsers exist right now.
    static inline int live = 0;

    struct Call {
        std::string operation;
        std::wstring address; // Navigate and Navigate2: the address; FindOnPage: the text;
                              // SetZoom: the percent
        bool operator==(const Call&) const = default;
    };

    void Navigate(const std::wstring& address) override;
    void Navigate2(const std::wstring& address) override;
    void GoBack() override { Record("GoBack"); }
    void GoForward() override { Record("GoForward"); }
    void Refresh() override { Record("Refresh"); }
    void Stop() override { Record("Stop"); }
    std::wstring LocationURL() override { return location; }
    void GoOnline() override { Record("GoOnline"); }
    void FocusDocument() override { Record("FocusDocument"); }
    void PrintPage() override { Record("PrintPage"); }
    void ShowFindDialog() override { Record("ShowFindDialog"); }
    void FindOnPage(const std::wstring& text) override { Record("FindOnPage", text); }
    void MarkOnPage(const std::wstring& text) override { Record("MarkOnPage", text); }
    void SetZoom(int percent) override { Record("SetZoom", std::to_wstring(percent)); }
    void SetBounds(int left, int top, int width, int height) override;

    // Every operation in order (SetBounds is kept apart, in `bounds`).
    std::vector<Call> calls;
    // The last address navigated to; tests may set it.
    std::wstring location;
    struct Bounds {
        int left = 0, top = 0, width = 0, height = 0;
    } bounds;

    // Addresses given to Navigate and Navigate2, in order.
    std::vector<std::wstring> Navigations() const;

  private:
    void Record(const char* operation, const std::wstring& address = {});
};
