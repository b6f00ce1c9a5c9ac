#include "archive/SimExe.h"

#include "archive/Marker.h"
#include "archive/ZLibEx.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "ui/Streams.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

std::string gImage;
std::string gImagePath; // empty: the running executable

// Where the first entry of every name starts. A lookup must give exactly what a
// search of the whole image for marker + name + 0xB6 gives; since a name taken
// up to the first 0xB6 after a marker can hold no 0xB6, the first marker whose
// name matches is that search's first hit. Built once per image.
struct EntryIndex {
    bool built = false;
    std::unordered_map<std::string_view, std::size_t> contentStart;

    void Reset() {
        built = false;
        contentStart.clear();
    }

    void Build(const std::string& image) {
        Reset();
        const char* data = image.data();
        const std::size_t size = image.size();
        std::size_t p = 0;
        while (p + 4 <= size) {
            const void* hash = std::memchr(data + p, kStartMarkerBytes[0], size - 3 - p);
            if (!hash)
                break;
            p = static_cast<const char*>(hash) - data;
            if (IsStartMarkerAt(data + p)) {
                const std::size_t nameStart = p + 4;
                const void* end = std::memchr(data + nameStart, kNameTerminator, size - nameStart);
                if (end) {
                    const std::size_t nameEnd = static_cast<const char*>(end) - data;
                    contentStart.emplace(std::string_view(data + nameStart, nameEnd - nameStart),
                                         nameEnd + 1);
                }
            }
            ++p;
        }
        built = true;
    }
} gIndex;

void ReplaceImage(std::string bytes) {
    // The index describes the old bytes, so its offsets must go when they do.
    gIndex.Reset();
    gImage = std::move(bytes);
}

// Offset of the content of the first entry named `upperName`, or npos.
std::size_t FindContentStart(const std::string& upperName) {
    if (upperName.find(kNameTerminator) != std::string::npos) {
        // Such a name can only match across entries; search as written.
        std::string key = StartMarker() + upperName + kNameTerminator;
        std::size_t at = gImage.find(key);
        return at == std::string::npos ? at : at + key.size();
    }
    if (!gIndex.built)
        gIndex.Build(gImage);
    auto found = gIndex.contentStart.find(upperName);
    return found == gIndex.contentStart.end() ? std::string::npos : found->second;
}

} // namespace

const std::string& ArchiveImage() {
    return gImage;
}

void LoadArchiveImage() {
    // A failed read throws before ReplaceImage runs, so the old image and index stay.
    ReplaceImage(gImagePath.empty() ? sys::ReadOwnExecutable() : sys::ReadWholeFile(gImagePath));
}

void SetArchiveImagePath(const std::string& path) {
    // An image already loaded stays in use; the path counts from the next load.
    gImagePath = path;
}

void SetArchiveImage(std::string bytes) {
    ReplaceImage(std::move(bytes));
}

void ClearArchiveImage() {
    ReplaceImage(std::string());
}

std::string ReadEntry(const std::string& name) {
    if (gImage.empty())
        LoadArchiveImage();
    const std::string upperName = UpperCaseAscii(name);
    const std::size_t start = FindContentStart(upperName);
    if (start == std::string::npos)
        return std::string();
    const std::string endKey = kEndMarker + upperName;
    const std::size_t end = gImage.find(endKey, start);
    if (end == std::string::npos)
        return InflateString(gImage.data() + start, 0);
    return InflateString(gImage.data() + start, end - start);
}

bool EntryExists(const std::string& name) {
    if (gImage.empty())
        LoadArchiveImage();
    return FindContentStart(UpperCaseAscii(name)) != std::string::npos;
}

void StringToStream(const std::string& bytes, ui::TMemoryStream& stream) {
    stream.SetPosition(0);
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
}

void SaveBytesToFile(const std::string& bytes, const std::string& path) {
    if (bytes.empty())
        return;
    sys::SetCurrentFolder(sys::ExecutableFolder());
    sys::WriteWholeFile(path, bytes);
}
