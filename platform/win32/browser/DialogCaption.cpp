/*
 * Edits a caption in two independent searches, so either text may be missing; a caption with
 * neither comes back unchanged.
 */
#include "platform/win32/browser/DialogCaption.h"

namespace win32 {

// With the title "My Book", "Microsoft Internet Explorer" becomes "Internet Explorer" and then "My
// Book".
std::wstring ReplacedDialogCaption(std::wstring caption, const std::wstring& applicationTitle) {
    static const std::wstring vendor = L"Microsoft ";
    static const std::wstring product = L"Internet Explorer";
    if (const std::size_t at = caption.find(vendor); at != std::wstring::npos)
        caption.erase(at, vendor.size());
    if (const std::size_t at = caption.find(product); at != std::wstring::npos)
        caption.replace(at, product.size(), applicationTitle);
    return caption;
}

} // namespace win32
