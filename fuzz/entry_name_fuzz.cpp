// Any bytes as a page's path below the book's folder: ebook-pack's name rule
// either refuses it, or the name it accepts round-trips through a built book:
// the scan lists it, a lookup by the name or by the path finds its content,
// and it stays inside the extraction folder.
#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "format/Marker.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/NameRules.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& name) {
    std::fprintf(stderr, "accepted name of %zu bytes: %s\n", name.size(), what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512)
        return 0; // longer than any path Windows takes
    const std::string path(reinterpret_cast<const char*>(data), size);
    const std::string name = EntryNameForPath(path);
    if (!ProblemWithEntryName(name).empty())
        return 0;
    if (!StaysInsideFolder(name))
        Fail("leaves the extraction folder", name);
    if (name == "FIRST.HTM" || name == "LAST.HTM")
        return 0;

    // The entry between two others, so that markers sit on both sides of it.
    const std::string content = "<p>" + path + "</p>";
    const std::vector<BookEntry> entries = {
        {"FIRST.HTM", "first"}, {name, content}, {"LAST.HTM", "last"}};
    std::string book;
    try {
        book = AssembleBook("reader " + format::StartMarker() + " stub", entries, false);
    } catch (const PackError& e) {
        Fail(e.what(), name);
    }
    SetArchiveImage(book);
    if (ScanEntryNames(book) != std::vector<std::string>{"FIRST.HTM", name, "LAST.HTM"})
        Fail("is not listed as it was written", name);
    if (ReadEntry(name) != content || ReadEntry(path) != content)
        Fail("does not read back", name);
    if (ReadEntry("FIRST.HTM") != "first" || ReadEntry("LAST.HTM") != "last")
        Fail("disturbs its neighbours", name);
    ClearArchiveImage();
    return 0;
}
