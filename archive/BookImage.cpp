#include "archive/BookImage.h"

#include "archive/EntryIndex.h"
#include "archive/Inflate.h"
#include "archive/Marker.h"
#include "archive/NameRun.h"
#include "sys/Files.h"
#include "sys/Text.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

std::string gImage;
std::string gImagePath;   // empty: the running executable
std::string gReadScratch; // ReadEntry's inflation buffer, kept from call to call

EntryIndex gIndex;

void ReplaceImage(std::string bytes) {
    gIndex.Reset();
    gImage = std::move(bytes);
}

// Where the content of the first entry named `upperName` starts and ends
// (end: npos when no end key follows); start npos when there is no entry.
EntryIndex::Span FindContent(const std::string& upperName) {
    constexpr EntryIndex::Span kNone{std::string::npos};
    if (upperName.size() > kMaxEntryNameLength)
        return kNone;
    if (upperName.find(kNameTerminator) != std::string::npos) {
        // Such a name can only match across entries; search as written.
        const std::string key = StartMarker() + upperName + kNameTerminator;
        const std::size_t at = gImage.find(key);
        if (at == std::string::npos)
            return kNone;
        const std::size_t start = at + key.size();
        return {start, gImage.find(kEndMarker + upperName, start)};
    }
    if (!gIndex.Built())
        gIndex.Build(gImage);
    const EntryIndex::Span* span = gIndex.Find(upperName);
    return span ? *span : kNone;
}

} // namespace

const std::string& ArchiveImage() {
    return gImage;
}

void LoadArchiveImage() {
    ReplaceImage(gImagePath.empty() ? sys::ReadOwnExecutable() : sys::ReadWholeFile(gImagePath));
}

void SetArchiveImagePath(const std::string& path) {
    gImagePath = path;
}

void SetArchiveImage(std::string bytes) {
    ReplaceImage(std::move(bytes));
}

void ClearArchiveImage() {
    ReplaceImage(std::string());
}

void ReadEntryInto(const std::string& name, std::string& content) {
    if (gImage.empty())
        LoadArchiveImage();
    const EntryIndex::Span span = FindContent(UpperCaseAscii(name));
    if (span.start == std::string::npos) {
        content.clear();
        return;
    }
    const std::size_t size = span.end == std::string::npos ? 0 : span.end - span.start;
    InflateInto(gImage.data() + span.start, size, content);
}

std::string ReadEntry(const std::string& name) {
    ReadEntryInto(name, gReadScratch);
    std::string content = gReadScratch;
    ReleaseLargeScratch(gReadScratch);
    return content;
}

bool EntryExists(const std::string& name) {
    if (gImage.empty())
        LoadArchiveImage();
    return FindContent(UpperCaseAscii(name)).start != std::string::npos;
}

void SaveBytesToFile(const std::string& bytes, const std::string& path) {
    if (bytes.empty())
        return;
    sys::SetCurrentFolder(sys::ExecutableFolder());
    sys::WriteWholeFile(path, bytes);
}
