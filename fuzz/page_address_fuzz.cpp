// Any address and scheme through the rule that turns a page address into an
// entry name, checked against the rule written out plainly; every name
// without "%20" comes back from its own address; and the choice of the entry
// served for that name, for any set of the names it may try, against the
// same choice written out plainly; a name holding a control byte (a NUL cuts
// a name for the system) is never looked up nor served.
#include "book/PageAddress.h"
#include "sys/Text.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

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

std::string PlainPercentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto hex = [&](std::size_t at) {
            return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]));
        };
        if (text[i] == '%' && hex(i + 1) && hex(i + 2)) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool PlainHoldsControlByte(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x1F || c == 0x7F)
            return true;
    return false;
}

// The name as given, then cut at its first "?" or "#", then that cut decoded:
// the first of these that is an entry and holds no control byte, or else the
// name as given when it holds none, or else nothing.
std::optional<std::string> PlainServed(const std::string& name,
                                       const std::set<std::string>& entries) {
    std::size_t cut = name.size();
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == '?' || name[i] == '#') {
            cut = i;
            break;
        }
    const std::string withoutQuery = name.substr(0, cut);
    for (const std::string& candidate : {name, withoutQuery, PlainPercentDecoded(withoutQuery)})
        if (entries.count(candidate) && !PlainHoldsControlByte(candidate))
            return candidate;
    if (PlainHoldsControlByte(name))
        return std::nullopt;
    return name;
}

// The served entry for the address's name when the entries are the subset of
// its candidates that `pick`'s low three bits choose, plus one unrelated name.
void CheckServedEntryName(const std::string& name, unsigned char pick) {
    if (PercentDecoded(name) != PlainPercentDecoded(name))
        std::abort();
    const std::string withoutQuery = name.substr(0, name.find_first_of("?#"));
    const std::string candidates[] = {name, withoutQuery, PlainPercentDecoded(withoutQuery)};
    std::set<std::string> entries{"INDEX.HTM"};
    for (int i = 0; i < 3; ++i)
        if (pick & (1u << i))
            entries.insert(candidates[i]);
    int asked = 0;
    bool askedControlByte = false;
    const std::optional<std::string> served =
        ServedEntryName(name, [&](const std::string& candidate) {
            ++asked;
            askedControlByte = askedControlByte || PlainHoldsControlByte(candidate);
            return entries.count(candidate) > 0;
        });
    // A name with a control byte never reaches the lookup, nor comes back.
    if (served != PlainServed(name, entries) || asked > 3 || askedControlByte ||
        (served && PlainHoldsControlByte(*served)))
        std::abort();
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
    // The first byte's high bits choose which candidate names are entries.
    CheckServedEntryName(PageEntryName(address, scheme).value_or(std::string(address)),
                         static_cast<unsigned char>(data[0] >> 4));
    return 0;
}
