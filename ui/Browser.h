#pragma once
// What the program needs of the web-browser control. Each platform hosts its
// own control behind this interface; tests use a recording one.
#include <cstdint>
#include <functional>
#include <string>

// The answer a handler gives the browser, as a COM result code.
using BrowserAnswer = std::int32_t;
inline constexpr BrowserAnswer kBrowserHandled = 0; // S_OK: the host dealt with it
inline constexpr BrowserAnswer kBrowserDefault = 1; // S_FALSE: the browser goes on as usual

class TBrowser {
  public:
    virtual ~TBrowser() = default;

    // Protocol-mode loads: the four optional arguments are empty.
    virtual void Navigate(const std::wstring& address) = 0;
    // Folder-mode loads: the four optional arguments are the integer 0.
    virtual void Navigate2(const std::wstring& address) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    // The current address.
    virtual std::wstring LocationURL() = 0;
    // Puts the system's Internet connection state online.
    virtual void GoOnline() = 0;
    // Gives the current document the keyboard focus; nothing without a document.
    virtual void FocusDocument() = 0;
    // Opens the print dialog for the current page.
    virtual void PrintPage() = 0;
    // Opens the browser's find dialog for the current page.
    virtual void ShowFindDialog() = 0;
    // Looks for the text on the current page as the find dialog would (any
    // letter case): scrolls to its first occurrence and marks it.
    virtual void FindOnPage(const std::wstring& text) = 0;
    // Marks every occurrence of the text on the current page (any letter
    // case), selects the first and scrolls to it. A browser whose find
    // already marks them all does just that.
    virtual void MarkOnPage(const std::wstring& text) { FindOnPage(text); }
    // Shows every page at this size, in percent of its own (100: as it is).
    virtual void SetZoom(int percent) = 0;
    // Places the browser in its parent's client area.
    virtual void SetBounds(int left, int top, int width, int height) = 0;

    // Command 1 is forward, 2 is back; enable (a 16-bit boolean) says whether
    // that move is now possible.
    std::function<void(int command, std::int16_t enable)> OnCommandStateChange;
    // The browser's document, opaque here, and its address.
    std::function<void(void* document, const std::wstring& url)> OnDocumentComplete;
    // kBrowserHandled: no menu; kBrowserDefault: the browser's own menu.
    // The pointers are the platform's (on Windows POINT*, IUnknown*, IDispatch*).
    std::function<BrowserAnswer(std::uint32_t menuKind, const void* point, void* commandTarget,
                                void* element)>
        OnShowContextMenu;
    // kBrowserHandled: the key is consumed; kBrowserDefault: the browser handles it.
    // The message is the platform's (on Windows MSG*, GUID* group).
    std::function<BrowserAnswer(const void* message, const void* commandGroup,
                                std::uint32_t commandId)>
        OnTranslateAccelerator;

    // Raise the events: implementations call these. Without a handler the
    // answer is kBrowserDefault.
    void FireCommandStateChange(int command, std::int16_t enable) {
        if (OnCommandStateChange)
            OnCommandStateChange(command, enable);
    }
    void FireDocumentComplete(void* document, const std::wstring& url) {
        if (OnDocumentComplete)
            OnDocumentComplete(document, url);
    }
    BrowserAnswer FireShowContextMenu(std::uint32_t menuKind, const void* point,
                                      void* commandTarget, void* element) {
        return OnShowContextMenu ? OnShowContextMenu(menuKind, point, commandTarget, element)
                                 : kBrowserDefault;
    }
    BrowserAnswer FireTranslateAccelerator(const void* message, const void* commandGroup,
                                           std::uint32_t commandId) {
        return OnTranslateAccelerator ? OnTranslateAccelerator(message, commandGroup, commandId)
                                      : kBrowserDefault;
    }
};
