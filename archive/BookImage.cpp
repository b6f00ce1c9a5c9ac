#include "archive/BookImage.h"

#include "archive/EntryIndex.h"
#include "archive/Inflate.h"
#include "archive/NameRun.h"
#include "format/Marker.h"
#include "sys/Exception.h"
#include "sys/Files.h"
#include "sys/Parallel.h"
#include "sys/Text.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace {

sys::FileImage gImageFile; // holds the bytes gImage views
std::string_view gImage;
std::string gImagePath;   // empty: the running executable
std::string gReadScratch; // ReadEntry's inflation buffer, kept from call to call

EntryIndex gIndex;

// The running executable read and indexed while the window system starts
// (StartLoadingArchiveImage), until LoadArchiveImage takes it. Only the work
// beside writes image and index, until `finish` has returned.
struct EarlyLoad {
    sys::FileImage image;
    EntryIndex index;
    std::function<void()> finish; // empty: no early load pending
};
EarlyLoad gEarlyLoad;

// The book's file. Linux maps it, watched for changes by other processes
// (sys::MapWatchedFileImage): the reader then holds none of it in memory of
// its own, at any book size. Windows reads a copy, as before.
sys::FileImage OpenBook(const std::string& path) {
#ifdef _WIN32
    return path.empty() ? sys::ReadOwnExecutable() : sys::ReadFileImage(path);
#else
    return path.empty() ? sys::MapOwnExecutable() : sys::MapWatchedFileImage(path);
#endif
}

// Runs a read of the image. When the book's file changed under it, that is
// the read's error, whatever the read made of the bytes it saw.
template <class Read> auto Checked(Read read) -> decltype(read()) {
    try {
        if constexpr (std::is_void_v<decltype(read())>) {
            read();
            sys::CheckFileImage(gImageFile);
        } else {
            auto result = read();
            sys::CheckFileImage(gImageFile);
            return result;
        }
    } catch (const EStreamError&) {
        throw;
    } catch (...) {
        sys::CheckFileImage(gImageFile);
        throw;
    }
}

void ReplaceImage(sys::FileImage image) {
    gIndex.Reset();
    gImageFile = std::move(image);
    gImage = gImageFile.View();
}

// Where the content of the first entry named `upperName` starts and ends
// (end: npos when no end key follows); start npos when there is no entry.
EntryIndex::Span FindContent(const std::string& upperName) {
    constexpr EntryIndex::Span kNone{std::string::npos};
    if (upperName.size() > kMaxEntryNameLength)
        return kNone;
    if (upperName.find(format::kNameTerminator) != std::string::npos) {
        // Such a name can only match across entries; search as written.
        const std::string key = format::StartMarker() + upperName + format::kNameTerminator;
        const std::size_t at = gImage.find(key);
        if (at == std::string::npos)
            return kNone;
        const std::size_t start = at + key.size();
        return {start, gImage.find(std::string(format::kEndMarker) + upperName, start)};
    }
    if (!gIndex.Built())
        gIndex.Build(gImage);
    const EntryIndex::Span* span = gIndex.Find(upperName);
    return span ? *span : kNone;
}

} // namespace

std::string_view ArchiveImage() {
    return gImage;
}

void LoadArchiveImage() {
    if (gImagePath.empty() && gEarlyLoad.finish) {
        const std::function<void()> finish = std::move(gEarlyLoad.finish);
        gEarlyLoad.finish = nullptr;
        finish(); // the read's error, if any, comes here
        ReplaceImage(std::move(gEarlyLoad.image));
        gIndex = std::move(gEarlyLoad.index);
        gEarlyLoad.index.Reset();
        return;
    }
    ReplaceImage(OpenBook(gImagePath));
}

void StartLoadingArchiveImage() {
    // The bytes are those a later read gives: a running program's file cannot
    // be written, and the executable read is the file the program runs from.
    if (!sys::BackgroundWorkAllowed() || !gImagePath.empty() || gEarlyLoad.finish)
        return;
    gEarlyLoad.finish = sys::StartBeside([] {
        gEarlyLoad.image = OpenBook("");
        gEarlyLoad.index.Build(gEarlyLoad.image.View());
        sys::CheckFileImage(gEarlyLoad.image);
    });
}

void SetArchiveImagePath(const std::string& path) {
    gImagePath = path;
}

void SetArchiveImage(std::string bytes) {
    ReplaceImage(sys::FileImage(std::move(bytes)));
}

void SetArchiveImage(sys::FileImage image) {
    ReplaceImage(std::move(image));
}

void ClearArchiveImage() {
    ReplaceImage(sys::FileImage());
}

namespace {

// The compressed content of the entry, or nothing when there is no such entry.
std::optional<std::string_view> CompressedContent(const std::string& name) {
    if (gImage.empty())
        LoadArchiveImage();
    const EntryIndex::Span span = FindContent(UpperCaseAscii(name));
    if (span.start == std::string::npos)
        return std::nullopt;
    const std::size_t size = span.end == std::string::npos ? 0 : span.end - span.start;
    return gImage.substr(span.start, size);
}

} // namespace

void CheckArchiveImage() {
    sys::CheckFileImage(gImageFile);
}

void ReadEntryInto(const std::string& name, std::string& content) {
    Checked([&] {
        const std::optional<std::string_view> compressed = CompressedContent(name);
        if (!compressed) {
            content.clear();
            return;
        }
        InflateInto(compressed->data(), compressed->size(), content);
    });
}

std::string_view ReadEntryView(const std::string& name, std::string& scratch) {
    return Checked([&] {
        const std::optional<std::string_view> compressed = CompressedContent(name);
        if (!compressed) {
            scratch.clear();
            return std::string_view();
        }
        return InflateView(compressed->data(), compressed->size(), scratch);
    });
}

std::string ReadEntry(const std::string& name) {
    ReadEntryInto(name, gReadScratch);
    std::string content = gReadScratch;
    ReleaseLargeScratch(gReadScratch);
    return content;
}

std::vector<std::string> ArchiveEntryNames() {
    if (gImage.empty())
        LoadArchiveImage();
    if (!gIndex.Built())
        Checked([] { gIndex.Build(gImage); });
    std::vector<std::string> names;
    // As the scan: markers up to the last ten bytes, the first one (the
    // reader's own copy) skipped, names trimmed.
    const std::vector<EntryIndex::StartMarker>& starts = gIndex.StartMarkers();
    for (std::size_t i = 1; i < starts.size(); ++i) {
        if (starts[i].offset + 11 > gImage.size())
            break;
        if (starts[i].named)
            names.push_back(Trim(starts[i].name));
    }
    return names;
}

bool EntryExists(const std::string& name) {
    if (gImage.empty())
        LoadArchiveImage();
    return Checked([&] { return FindContent(UpperCaseAscii(name)).start != std::string::npos; });
}

void SaveBytesToFile(const std::string& bytes, const std::string& path) {
    if (bytes.empty())
        return;
    sys::SetCurrentFolder(sys::ExecutableFolder());
    sys::WriteWholeFile(path, bytes);
}
