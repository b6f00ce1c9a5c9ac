// Any address and scheme through the rule that turns a page address into an
// entry name, checked against the rule written out plainly; and every name
// without "%20" comes back from its own address.
#include "delivery/PageAddress.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

std::optional<std::string> PlainRule(std::string_view address, std::string_view scheme) {
    const std::string base = std::string(scheme) + "://" + std::string(PageHost) + "/";
    if (address.size() < base.size() ||
        !SameIgnoringAsciiCase(address.substr(0, base.size()), base))
        return std::nullopt;
    const std::size_t host = address.find(PageHost);
    if (host == std::string_view::npos)
        return std::string();
    const std::size_t nameAt = host + PageHost.size() + 1;
    std::string name(nameAt < address.size() ? address.substr(nameAt) : std::string_view());
    for (std::size_t at = name.find("%20"); at != std::string::npos; at = name.find("%20", at + 1))
        name.replace(at, 3, " ");
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte says how many of the following bytes are the scheme.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t schemeSize = data[0] % 16 < rest.size() ? data[0] % 16 : rest.size();
    const std::string_view scheme = rest.substr(0, schemeSize);
    const std::string_view address = rest.substr(schemeSize);

    if (PageEntryName(address, scheme) != PlainRule(address, scheme))
        std::abort();
    if (scheme.find(PageHost) == std::string_view::npos &&
        address.find("%20") == std::string_view::npos) {
        const std::string own = PageBaseFor(scheme) + std::string(address);
        if (PageEntryName(own, scheme) != std::optional<std::string>(std::string(address)))
            std::abort();
    }
    return 0;
}
