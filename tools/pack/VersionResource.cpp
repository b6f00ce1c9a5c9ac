#include "tools/pack/VersionResource.h"

#include "tools/pack/PeImage.h"

#include <stdexcept>
#include <vector>

namespace {

std::u16string ToUtf16(const std::string& text) {
    std::u16string utf16;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            break;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            break;
        if (c >= 0x10000) {
            utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            utf16 += static_cast<char16_t>(c);
        }
        i += length;
    }
    if (i == text.size())
        return utf16;
    utf16.clear();
    for (char c : text)
        utf16 += static_cast<char16_t>(static_cast<unsigned char>(c));
    return utf16;
}

void Append16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Pad4(std::string& out) {
    out.resize((out.size() + 3) / 4 * 4, '\0');
}

// One block of the resource: length, value length, type, key, value, children,
// each part starting on a four-byte boundary.
struct Block {
    std::u16string key;
    std::string value;
    uint16_t valueLength = 0; // in bytes for binary values, in characters for text
    bool text = false;
    std::vector<Block> children;

    std::string Bytes() const {
        std::string out(6, '\0');
        WriteU16(out, 2, valueLength);
        WriteU16(out, 4, text ? 1 : 0);
        for (char16_t c : key)
            Append16(out, c);
        Append16(out, 0);
        Pad4(out);
        out += value;
        for (const Block& child : children) {
            Pad4(out);
            out += child.Bytes();
        }
        if (out.size() > 0xFFFF)
            throw std::length_error("the version information is longer than 64 KB");
        WriteU16(out, 0, static_cast<uint16_t>(out.size()));
        return out;
    }
};

Block TextBlock(const char* key, const std::string& value) {
    Block block;
    block.key = ToUtf16(key);
    block.text = true;
    for (char16_t c : ToUtf16(value))
        Append16(block.value, c);
    Append16(block.value, 0);
    block.valueLength = static_cast<uint16_t>(block.value.size() / 2);
    return block;
}

Block Group(const char* key, std::vector<Block> children) {
    Block block;
    block.key = ToUtf16(key);
    block.text = true;
    block.children = std::move(children);
    return block;
}

} // namespace

bool ParseVersionNumber(const std::string& text, std::array<uint16_t, 4>& version) {
    std::array<uint16_t, 4> parts{0, 0, 0, 0};
    std::size_t part = 0, digits = 0;
    uint32_t value = 0;
    for (char c : text + ".") {
        if (c >= '0' && c <= '9') {
            value = value * 10 + static_cast<uint32_t>(c - '0');
            if (++digits > 5 || value > 0xFFFF)
                return false;
        } else if (c == '.' && digits > 0 && part < 4) {
            parts[part++] = static_cast<uint16_t>(value);
            value = 0;
            digits = 0;
        } else {
            return false;
        }
    }
    version = parts;
    return true;
}

std::string MakeVersionResource(const VersionText& text) {
    const auto& v = text.version;
    const std::string number = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                               std::to_string(v[2]) + "." + std::to_string(v[3]);
    std::vector<Block> strings;
    if (!text.company.empty())
        strings.push_back(TextBlock("CompanyName", text.company));
    strings.push_back(TextBlock("FileDescription", text.description));
    strings.push_back(TextBlock("FileVersion", number));
    if (!text.copyright.empty())
        strings.push_back(TextBlock("LegalCopyright", text.copyright));
    strings.push_back(TextBlock("ProductName", text.description));
    strings.push_back(TextBlock("ProductVersion", number));

    // US English, Unicode: the string table's name and the translation value.
    Block translation;
    translation.key = ToUtf16("Translation");
    translation.value.assign(4, '\0');
    WriteU16(translation.value, 0, kVersionLanguage);
    WriteU16(translation.value, 2, 1200);
    translation.valueLength = 4;

    Block root;
    root.key = ToUtf16("VS_VERSION_INFO");
    root.value.assign(52, '\0');
    WriteU32(root.value, 0, 0xFEEF04BD); // signature
    WriteU32(root.value, 4, 0x00010000); // structure version
    WriteU32(root.value, 8, static_cast<uint32_t>(v[0]) << 16 | v[1]);
    WriteU32(root.value, 12, static_cast<uint32_t>(v[2]) << 16 | v[3]);
    WriteU32(root.value, 16, static_cast<uint32_t>(v[0]) << 16 | v[1]);
    WriteU32(root.value, 20, static_cast<uint32_t>(v[2]) << 16 | v[3]);
    WriteU32(root.value, 24, 0x3F);    // flags mask
    WriteU32(root.value, 32, 0x40004); // Windows NT, 32-bit API
    WriteU32(root.value, 36, 1);       // an application
    root.valueLength = 52;
    root.children.push_back(Group("StringFileInfo", {Group("040904B0", std::move(strings))}));
    root.children.push_back(Group("VarFileInfo", {translation}));
    return root.Bytes();
}
