#include "tools/pack/PngIcon.h"

#include "tools/pack/BookBuilder.h"

#include <cstdint>

namespace {

const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

bool IsPngPicture(const std::string& bytes) {
    return bytes.compare(0, kPngSignature.size(), kPngSignature) == 0;
}

std::string IconFileOfPng(const std::string& png, const std::string& path) {
    // The header chunk follows the signature: length, "IHDR", width, height.
    const bool header = png.size() >= 24 && png.compare(12, 4, "IHDR") == 0;
    const std::uint32_t width = header ? BigEndian32(png, 16) : 0;
    const std::uint32_t height = header ? BigEndian32(png, 20) : 0;
    if (!header || width != height || width == 0 || width > 256)
        throw PackError(
            "icon " + path + ": a PNG picture " +
            (header ? std::to_string(width) + "x" + std::to_string(height) + " pixels"
                    : std::string("without its header")) +
            "; an icon picture is square and at most 256 pixels. Make an icon file of it with "
            "the sizes Windows shows: convert " +
            path + " -define icon:auto-resize=256,48,32,16 book.ico");
    std::string icon;
    PutLittleEndian(icon, 0, 2); // reserved
    PutLittleEndian(icon, 1, 2); // an icon
    PutLittleEndian(icon, 1, 2); // one picture
    icon += static_cast<char>(width == 256 ? 0 : width);
    icon += static_cast<char>(height == 256 ? 0 : height);
    icon += '\0'; // no palette
    icon += '\0';
    PutLittleEndian(icon, 1, 2);  // planes
    PutLittleEndian(icon, 32, 2); // bits per pixel
    PutLittleEndian(icon, static_cast<std::uint32_t>(png.size()), 4);
    PutLittleEndian(icon, 22, 4); // the picture follows this header
    return icon + png;
}
