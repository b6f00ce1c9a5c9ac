// Images built to make the marker scans slow: runs of start markers with the
// one 0xB6 far behind them. The scan and the lookup must give what the plain
// search gives, and stay linear in time and memory.
#include "archive/BookImage.h"
#include "archive/EntryIndex.h"
#include "archive/EntryNames.h"
#include "archive/Inflate.h"
#include "archive/NameRun.h"
#include "format/Marker.h"
#include "sys/Text.h"
#include "tools/pack/EntryWriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVRA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVRA_ASAN 1
#endif

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const std::string kProgram = "MZ program " + format::StartMarker() + " code bytes";

// What a lookup gives by definition: the first marker + name + 0xB6 in the
// whole image, then the first end marker + name after it. A name longer than
// any file path is no entry.
std::string PlainLookup(const std::string& image, const std::string& name) {
    const std::string upper = UpperCaseAscii(name);
    if (upper.size() > kMaxEntryNameLength)
        return "(none)";
    const std::string key = format::StartMarker() + upper + format::kNameTerminator;
    const std::size_t at = image.find(key);
    if (at == std::string::npos)
        return "(none)";
    const std::size_t start = at + key.size();
    const std::size_t end = image.find(format::kEndMarker + upper, start);
    try {
        const std::string content =
            InflateString(image.data() + start, end == std::string::npos ? 0 : end - start);
        return content.empty() ? "(none)" : content;
    } catch (const EZDecompressionError& error) {
        return "error: " + error.Message();
    }
}

std::string Lookup(const std::string& name) {
    try {
        const std::string content = ReadEntry(name);
        return content.empty() ? "(none)" : content;
    } catch (const EZDecompressionError& error) {
        return "error: " + error.Message();
    }
}

// The scan by definition: every marker from offset 0 to size - 11, the first
// skipped, names up to the first 0xB6 after them (unless longer than any file
// path), trimmed.
std::vector<std::string> PlainScan(const std::string& image) {
    std::vector<std::string> names;
    bool own = true;
    for (std::size_t p = 0; p + 11 <= image.size(); ++p) {
        if (image.compare(p, 4, format::StartMarker()) != 0)
            continue;
        if (own) {
            own = false;
            continue;
        }
        const std::size_t end = image.find(format::kNameTerminator, p + 4);
        if (end != std::string::npos && end - p - 4 <= kMaxEntryNameLength)
            names.push_back(Trim(std::string_view(image).substr(p + 4, end - p - 4)));
    }
    return names;
}

std::string Repeat(const std::string& piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

class MarkerRunTest : public ::testing::Test {
  protected:
    void TearDown() override { ClearArchiveImage(); }
};

TEST_F(MarkerRunTest, ScanAndLookupMatchThePlainSearchOnSmallRuns) {
    const std::string marker = format::StartMarker();
    const std::string after = EncodeEntry("INDEX.HTM", "<p>home") + EncodeEntry("A.HTM", "a");
    std::vector<std::string> images;
    for (int run : {1, 2, 3, 7, 20, 60}) {
        // Plain and overlapping runs ("#1!#1!#" holds two markers), ending in a
        // real entry or in bytes and a lone 0xB6; names padded with blanks.
        images.push_back(kProgram + Repeat(marker, run) + after);
        images.push_back(kProgram + Repeat("#1!", run) + "#X.HTM" + format::kNameTerminator +
                         CompressWithoutMarker("x") + format::kEndMarker + "X.HTM" + after);
        images.push_back(kProgram + Repeat(marker + " ", run) + format::kNameTerminator +
                         "0123456789" + after);
        images.push_back(kProgram + after + Repeat(marker, run) + "TAIL");
        images.push_back(kProgram + Repeat(marker + "A.HTM", run) + format::kNameTerminator +
                         after);
    }
    // End keys: before the content, of a longer name, overlapping, inside
    // other content, cut off by the image's end, and of the empty name.
    const std::string b = CompressWithoutMarker("b");
    const std::string end = format::kEndMarker;
    images.push_back(kProgram + end + "B" + marker + "B" + format::kNameTerminator + b + end + "B");
    images.push_back(kProgram + marker + "B" + format::kNameTerminator + b + end + "BC" + after);
    images.push_back(kProgram + marker + "B" + format::kNameTerminator + b + end + end + "B" + end +
                     "B");
    images.push_back(kProgram + marker + "B" + format::kNameTerminator + b + marker + "C" +
                     format::kNameTerminator + CompressWithoutMarker("c") + end + "B" + end + "C");
    images.push_back(kProgram + marker + "BC" + format::kNameTerminator + b + end + "B");
    images.push_back(kProgram + marker + format::kNameTerminator + b + end + after);
    images.push_back(kProgram + marker + "B" + format::kNameTerminator + b + marker + "B" +
                     format::kNameTerminator + CompressWithoutMarker("2") + end + "B");
    images.push_back(kProgram + marker + "B" + format::kNameTerminator + b + "!2!" + end + "B");
    for (const std::string& image : images) {
        EXPECT_EQ(ScanEntryNames(image), PlainScan(image)) << image;
        SetArchiveImage(image);
        EXPECT_EQ(ArchiveEntryNames(), PlainScan(image)) << image;
        // Every run the image holds after a marker, whole and in part.
        std::vector<std::string> asked{"INDEX.HTM", "a.htm", "X.HTM", "#1!#", "",
                                       "A.HTM",     "B",     "BC",    "C"};
        for (std::size_t p = image.find(marker); p != std::string::npos;
             p = image.find(marker, p + 1)) {
            const std::size_t end = image.find(format::kNameTerminator, p + 4);
            const std::string run =
                image.substr(p + 4, end == std::string::npos ? 12 : end - p - 4);
            asked.push_back(run);
            asked.push_back(run.substr(0, run.size() / 2));
        }
        for (const std::string& name : asked)
            ASSERT_EQ(Lookup(name), PlainLookup(image, name)) << image << " / " << name;
        // A big image's scan runs in parts: any split, with markers across the
        // parts' borders, gives the same index.
        EntryIndex whole;
        whole.BuildInParts(image, 1);
        for (std::size_t parts = 2; parts <= 12; ++parts) {
            EntryIndex split;
            split.BuildInParts(image, parts);
            ASSERT_EQ(split.StartMarkers().size(), whole.StartMarkers().size()) << parts;
            for (std::size_t i = 0; i < whole.StartMarkers().size(); ++i) {
                EXPECT_EQ(split.StartMarkers()[i].offset, whole.StartMarkers()[i].offset);
                EXPECT_EQ(split.StartMarkers()[i].name, whole.StartMarkers()[i].name);
                EXPECT_EQ(split.StartMarkers()[i].named, whole.StartMarkers()[i].named);
            }
            for (const std::string& name : asked) {
                const EntryIndex::Span* a = whole.Find(UpperCaseAscii(name));
                const EntryIndex::Span* b = split.Find(UpperCaseAscii(name));
                ASSERT_EQ(a == nullptr, b == nullptr) << image << " / " << name;
                if (a) {
                    EXPECT_EQ(a->start, b->start);
                    EXPECT_EQ(a->end, b->end);
                }
            }
        }
    }
}

TEST_F(MarkerRunTest, NamesLongerThanAnyFilePathAreNoEntry) {
    const std::string longest(kMaxEntryNameLength, 'L');
    const std::string tooLong(kMaxEntryNameLength + 1, 'L');
    const std::string image = kProgram + EncodeEntry(longest, "fits") + EncodeEntry(tooLong, "not");
    SetArchiveImage(image);
    EXPECT_EQ(ReadEntry(longest), "fits");
    EXPECT_EQ(ReadEntry(tooLong), "");
    EXPECT_EQ(ScanEntryNames(image), std::vector<std::string>{longest});
    EXPECT_EQ(ArchiveEntryNames(), std::vector<std::string>{longest});
}

#ifndef _WIN32
// Runs `work` in a child limited in address space and CPU time; true when it
// ended normally. The limits lie far above what a linear scan needs; a
// quadratic one runs out of memory (or, for the lookup, of time) long before.
bool RunsWithin(std::size_t addressSpace, int cpuSeconds, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit memory{addressSpace, addressSpace};
        const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds)};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

TEST_F(MarkerRunTest, AMebibyteOfMarkersScansInBoundedMemory) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs fork and resource limits";
#elif defined(KELVRA_ASAN)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space; the limit cannot hold";
#else
    const std::string image = kProgram + Repeat(format::StartMarker(), 1 << 18) +
                              format::kNameTerminator + EncodeEntry("XSEI.KELC", "3");
    // The image is 1 MiB; a quadratic scan would copy names of half of that
    // for each of its 262,144 markers.
    constexpr std::size_t kLimit = 512u << 20;
    EXPECT_TRUE(RunsWithin(kLimit, 20, [&] {
        std::size_t names = 0;
        ScanEntries(image, [&](const std::string&) { ++names; });
        if (ScanEntryNames(image).size() != names)
            throw std::runtime_error("scans differ");
    }));
    EXPECT_TRUE(RunsWithin(kLimit, 20, [&] {
        SetArchiveImage(image);
        if (ReadEntry("XSEI.KELC") != "3" || ReadEntry("XSE1.KELC") != "")
            throw std::runtime_error("wrong lookup");
        if (ArchiveEntryNames() != ScanEntryNames(image))
            throw std::runtime_error("the index lists other names than the scan");
    }));
#endif
}

TEST_F(MarkerRunTest, ReadingEveryEntryStaysLinearWhenTheirEndKeysAreMissing) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs fork and resource limits";
#elif defined(KELVRA_ASAN)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space; the limit cannot hold";
#else
    // 65,536 entries without end keys, then 131,072 end markers of another
    // name: under a megabyte and a half. Searching from each entry to the
    // image's end would pass all of those markers for every entry.
    std::string image = kProgram;
    for (int i = 0; i < 1 << 16; ++i)
        image += format::StartMarker() + "E" + std::to_string(i) + format::kNameTerminator + "x";
    image += Repeat(std::string(format::kEndMarker) + "Z", 1 << 17);
    image += EncodeEntry("LAST.HTM", "last");
    EXPECT_TRUE(RunsWithin(512u << 20, 20, [&] {
        SetArchiveImage(image);
        std::size_t failed = 0;
        ScanEntries(image, [&](const std::string& name) {
            try {
                ReadEntry(name);
            } catch (const EZDecompressionError&) {
                ++failed; // no end key: nothing to inflate
            }
        });
        if (failed != 1u << 16 || ReadEntry("LAST.HTM") != "last")
            throw std::runtime_error("wrong lookups");
    }));
#endif
}

} // namespace
