/*
 * Decodes Windows bitmap bytes into pictures, taken either from a stream or from a table that maps
 * names to undecoded files.
 */
#include "ui/Bitmap.h"

#include "sys/Exception.h"
#include "ui/Streams.h"

#include <map>

namespace ui {

void LoadFromStream(TBitmap& bitmap, TMemoryStream& stream) {
    const std::string& bytes = stream.Bytes();
    std::size_t at = static_cast<std::size_t>(stream.Position());
    std::string_view rest = at < bytes.size() ? std::string_view(bytes).substr(at) : "";
    bitmap.LoadFromBytes(rest);
    // Reached only after a successful decode, so a throw leaves the position unmoved.
    stream.SetPosition(stream.Size());
}

namespace {
std::map<std::string, std::string, std::less<>>& Pictures() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, std::string, std::less<>> pictures;
    return pictures;
}
} // namespace

void RegisterPicture(std::string name, std::string bmpFile) {
    Pictures()[std::move(name)] = std::move(bmpFile);
}

TBitmap RegisteredPicture(std::string_view name) {
    auto found = Pictures().find(name);
    if (found == Pictures().end())
        throw Exception("No built-in picture named " + std::string(name));
    return format::DecodeBmp(found->second);
}

} // namespace ui
