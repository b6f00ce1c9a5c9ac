#pragma once
// The system WebBrowser control hosted in a window through COM alone.
#include "ui/Browser.h"

#include <windows.h>

#include <exdisp.h>
#include <mshtml.h>
#include <oleidl.h>

#include <functional>
#include <memory>
#include <string>

namespace win32 {

class BrowserSite;
class BrowserEvents;

class Win32Browser final : public TBrowser {
  public:
    // Creates the control in `parent` at `bounds` (client coordinates) and
    // writes the "eBook" user-agent token. Throws Exception when the control
    // cannot be created.
    Win32Browser(HWND parent, const RECT& bounds);
    // Disconnects, closes and releases the control and deletes the token.
    ~Win32Browser() override;
    Win32Browser(const Win32Browser&) = delete;
    Win32Browser& operator=(const Win32Browser&) = delete;

    void Navigate(const std::wstring& address) override;
    void Navigate2(const std::wstring& address) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    std::wstring LocationURL() override;
    void GoOnline() override;
    void FocusDocument() override;
    void PrintPage() override;
    void ShowFindDialog() override;
    void FindOnPage(const std::wstring& text) override;
    void MarkOnPage(const std::wstring& text) override;
    void SetZoom(int percent) override;
    void SetBounds(int left, int top, int width, int height) override;

    // The title that replaces "Internet Explorer" in the captions of standard
    // dialogs; without it, or when it is empty, the top-level window's caption.
    std::function<std::wstring()> applicationTitle;

    // Offers a keyboard message to the control (so that its shortcuts, and the
    // accelerator event, work); true when the control used it. The message
    // loop calls this for every message before dispatching it.
    bool PreTranslateMessage(MSG& message);

    HWND Parent() const { return parent_; }
    const RECT& Bounds() const { return bounds_; }
    IWebBrowser2* Control() const { return webBrowser_; }
    IOleClientSite* ClientSite() const;

    // A page finished loading: a new document starts at its own size, so the
    // zoom is set on it again.
    void DocumentLoaded();

    // Caption replacement, from the top-level window's activation message.
    void OnTopLevelDeactivated(HWND activated);

  private:
    IOleCommandTarget* DocumentCommandTarget();
    // The page's document; null without one. The caller releases it.
    IHTMLDocument2* Document();
    // Has `find` look for `text` in the page's document, which F3 then steps
    // through; nothing without text or a document.
    void FindOnPageWith(bool (*find)(IHTMLDocument2*, const std::wstring&),
                        const std::wstring& text);
    // Disconnects and releases the control, each reference once.
    void ReleaseAll();

    HWND parent_;
    HWND topLevel_;
    RECT bounds_;
    BrowserSite* site_ = nullptr;
    BrowserEvents* events_ = nullptr;
    IOleObject* oleObject_ = nullptr;
    IOleInPlaceObject* inPlaceObject_ = nullptr;
    IWebBrowser2* webBrowser_ = nullptr;
    IConnectionPoint* eventSource_ = nullptr;
    DWORD eventCookie_ = 0;
    std::wstring findText_; // what FindOnPage marked; F3 and Shift+F3 step through it
    int zoom_ = 100;
};

// Offers the message to every browser of this thread; for the message loop.
bool TranslateBrowserMessage(MSG& message);

} // namespace win32
