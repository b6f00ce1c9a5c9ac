/*
 * Turns addresses under the book's pseudo-host into entry names and tells the book's own requests
 * from others. PageEntryName checks the base built by PageBaseFor and cuts out the name, which
 * ServedEntryName then tries in up to three forms against the caller's lookup. HeaderValue and
 * OriginOfAddress supply the origin that FromOwnPages compares with the same base. Nothing is kept
 * between calls.
 */
#include "book/PageAddress.h"

#include "sys/Text.h"

#include <algorithm>

std::string PageBaseFor(std::string_view scheme) {
    std::string base(scheme);
    base += "://";
    base += PageHost;
    base += '/';
    return base;
}

std::optional<std::string> PageEntryName(std::string_view address, std::string_view scheme) {
    const std::string base = LowerCaseAscii(PageBaseFor(scheme));
    // An address shorter than the base gives a shorter piece, which never matches.
    if (LowerCaseAscii(address.substr(0, base.size())) != base)
        return std::nullopt;

    const std::size_t host = address.find(PageHost);
    if (host == std::string_view::npos)
        return std::string();
    // The host may end the address when it occurs again in the path.
    const std::size_t start = std::min(host + PageHost.size() + 1, address.size());
    const std::string_view path = address.substr(start);

    std::string name;
    name.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path.substr(i, 3) == "%20") {
            name += ' ';
            // The loop's own step adds the third character.
            i += 2;
        } else {
            name += path[i];
        }
    }
    return name;
}

bool FromOwnPages(std::string_view origin, std::string_view scheme) {
    if (origin.empty())
        return true;
    const std::string base = PageBaseFor(scheme);
    // An origin has no final "/", so the base's is left off. The whole text must match: a port or
    // a longer host fails.
    return SameIgnoringAsciiCase(origin, std::string_view(base).substr(0, base.size() - 1));
}

std::optional<std::string> ServedEntryName(const std::string& name,
                                           const std::function<bool(const std::string&)>& isEntry) {
    const auto entry = [&](const std::string& candidate) {
        // Checked before the lookup and for each form, since decoding "%00" can bring in a control
        // byte the first name lacked.
        return !HoldsControlByte(candidate) && isEntry(candidate);
    };
    if (entry(name))
        return name;
    const std::string withoutQuery = name.substr(0, name.find_first_of("?#"));
    if (withoutQuery != name && entry(withoutQuery))
        return withoutQuery;
    // Decoded after the cut, so a "%23" or "%3F" stays part of the name as "#" or "?". The
    // comparisons below spare a repeated lookup.
    const std::string decoded = PercentDecoded(withoutQuery);
    if (decoded != name && decoded != withoutQuery && entry(decoded))
        return decoded;
    if (HoldsControlByte(name))
        return std::nullopt;
    return name;
}

std::string HeaderValue(std::string_view headers, std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!headers.empty()) {
        const std::size_t end = headers.find('\n');
        std::string_view line = headers.substr(0, end);
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 1);
        // The first colon splits the line, so a value may hold more of them. The first line with
        // the name wins.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !SameIgnoringAsciiCase(line.substr(0, colon), name))
            continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (blank(value.front())))
            value.remove_prefix(1);
        while (!value.empty() && (blank(value.back()) || value.back() == '\r'))
            value.remove_suffix(1);
        return std::string(value);
    }
    return std::string();
}

std::string OriginOfAddress(std::string_view address) {
    if (address.empty())
        return std::string();
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
        return "null";
    const std::size_t hostStart = scheme + 3;
    // Without a path, query or fragment this is npos, and the whole address is the origin.
    const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
    const std::string_view origin = address.substr(0, hostEnd);
    if (origin.size() == hostStart)
        return "null";
    return std::string(origin);
}
