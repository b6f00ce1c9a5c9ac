/*
 * Checks zlib decompression through three calls: InflateString returns a string, InflateInto
 * refills a string the caller keeps, and InflateBuffer hands out a buffer to be released with
 * free. Deflate builds most of the input with zlib itself, and failures are compared by the text
 * of the EZDecompressionError thrown. ByTheStream and ByTheScan turn either outcome into one
 * string, so InflateInto can be held against InflateBuffer on damaged input. Inflate state is
 * shared between calls, so the order of streams matters in the reuse test.
 */
#include "archive/Inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string Deflate(const std::string& text, int level = 9) {
    // compressBound gives the worst-case size; compress2 then overwrites size with the length
    // really written, and the string is cut to that.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), level);
    out.resize(size);
    return out;
}

std::string MessageOf(const std::string& stream) {
    try {
        InflateString(stream);
    } catch (const EZDecompressionError& error) {
        return error.Message();
    }
    // A marker of its own rather than an empty string, because ZLibErrorMessage gives empty text
    // for some codes.
    return "(no error)";
}

TEST(ZLibErrorMessage, TableIsIndexedByTwoMinusCode) {
    // By the rule in the test's name, code 2 is index 0 and -3 is index 5. Codes 3 and -8 would be
    // -1 and 10, outside the texts, and must give an empty string.
    const std::pair<int, const char*> table[] = {{2, "need dictionary"},
                                                 {1, "stream end"},
                                                 {0, ""},
                                                 {-1, "file error"},
                                                 {-2, "stream error"},
                                                 {-3, "data error"},
                                                 {-4, "insufficient memory"},
                                                 {-5, "buffer error"},
                                                 {-6, "incompatible version"},
                                                 {-7, ""},
                                                 {-8, ""},
                                                 {3, ""}};
    for (auto [code, text] : table)
        EXPECT_EQ(ZLibErrorMessage(code), text) << "code " << code;
}

TEST(EZDecompressionError, IsAZLibErrorAndAnException) {
    EZDecompressionError error(-3);
    // Binding both references also makes the compiler check that the two base classes are
    // accessible, so handlers for either one catch this error.
    const EZLibError& asZLib = error;
    const Exception& asException = error;
    EXPECT_EQ(asZLib.Message(), "data error");
    EXPECT_STREQ(asException.what(), "data error");
}

TEST(InflateString, RoundTripsAnyBytesAndSizes) {
    std::string binary;
    for (int i = 0; i < 70000; ++i)
        binary += static_cast<char>((i * 7919) >> 3);
    // The cases cover a lone zero byte, mixed binary data, and five million equal bytes whose
    // output is vastly larger than the stream, so the input size is no guide to the output size.
    const std::string cases[] = {"x", "hello world", std::string(1, '\0'), binary,
                                 std::string(5'000'000, 'z')};
    for (const std::string& text : cases)
        EXPECT_EQ(InflateString(Deflate(text)), text) << text.size() << " bytes";
}

TEST(InflateString, EmptyStreamInflatesToEmpty) {
    // Deflating nothing still yields a header, an empty block and a check value. That is a
    // complete stream, unlike zero bytes of input, which fail with "buffer error".
    EXPECT_EQ(InflateString(Deflate("")), "");
}

TEST(InflateString, FailuresCarryTheZLibMessage) {
    const std::string good = Deflate(std::string(10000, 'a') + "tail of the page");
    std::string damaged = good;
    // The low four bits of the first byte name the compression method and must be 8 for deflate;
    // here they are 2.
    damaged[0] = 0x12; // not a zlib header
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x55;
    flipped[flipped.size() - 1] ^= 0x55; // and a broken check value
    struct Case {
        const char* what;
        std::string stream;
        const char* message;
    } cases[] = {
        {"empty input", "", "buffer error"},
        {"cut short", good.substr(0, good.size() / 2), "buffer error"},
        {"only the header", good.substr(0, 2), "buffer error"},
        {"not a zlib header", damaged, "data error"},
        {"damaged data", flipped, "data error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.stream), c.message) << c.what;
}

TEST(InflateString, StreamWithPresetDictionaryIsRefusedNotLooped) {
    z_stream stream{};
    deflateInit(&stream, 9);
    const char dictionary[] = "dictionary words";
    // The dictionary has to be set after deflateInit and before the first deflate call, so that
    // the stream header announces it. sizeof counts the closing zero, making 17 bytes.
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary), sizeof dictionary);
    std::string text = "dictionary words dictionary words";
    std::string out(256, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // One call finishes the stream because 256 bytes are ample for 33 bytes of text; total_out
    // then gives its length.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // zlib reports a needed dictionary with the positive code 2, so a loop that stops only on
    // negative codes would miss it.
    EXPECT_EQ(MessageOf(out), "need dictionary");
}

// The reused stream state must start every stream afresh, whatever the one
// before it left behind: a failure halfway, a larger output, a dictionary.
TEST(InflateInto, ReusedStorageAndStateGiveEachStreamExactly) {
    const std::string big(300000, 'b');
    const std::string good = Deflate(big);
    // The order is the point: a short stream follows a long one, and good streams follow failures,
    // so leftovers of the previous run would show in the next result.
    const std::pair<std::string, std::string> sequence[] = {
        {good, big},
        {Deflate("small"), "small"},
        {good.substr(0, good.size() / 2), "error: buffer error"},
        {Deflate("after a failure"), "after a failure"},
        {"", "error: buffer error"},
        {Deflate(""), ""},
        {Deflate("x") + "tail", "x"},
    };
    // Starts non-empty so that an InflateInto that appended instead of replacing would be noticed.
    std::string out = "previous content";
    for (const auto& [stream, expected] : sequence) {
        std::string got;
        try {
            InflateInto(stream.data(), stream.size(), out);
            got = out;
        } catch (const EZDecompressionError& error) {
            got = "error: " + error.Message();
            // A failure must leave no partial output or earlier content in the caller's string.
            EXPECT_TRUE(out.empty());
        }
        EXPECT_EQ(got, expected);
        // InflateString, which shares the state, fails on the same streams.
        EXPECT_EQ(MessageOf(stream) != "(no error)", got.rfind("error: ", 0) == 0);
    }
}

TEST(InflateString, BytesAfterTheStreamAreIgnored) {
    // A zlib stream marks its own end, so inflating stops there and the tail is not an error.
    EXPECT_EQ(InflateString(Deflate("page") + "trailing bytes"), "page");
}

// The result or failure text of InflateBuffer (zlib's stream, as defined).
std::string ByTheStream(const std::string& stream) {
    void* out = nullptr;
    std::int32_t size = 0;
    try {
        // The estimate of 0 gives no hint of the output size.
        InflateBuffer(stream.data(), static_cast<std::int32_t>(stream.size()), 0, out, size);
    } catch (const EZDecompressionError& error) {
        return "error: " + error.Message();
    }
    std::string bytes(static_cast<const char*>(out), static_cast<std::size_t>(size));
    // The bytes were copied into the string above, so the buffer can go; for empty output the
    // pointer is null and free does nothing.
    std::free(out);
    return bytes;
}

std::string ByTheScan(const std::string& stream) {
    std::string out;
    try {
        InflateInto(stream.data(), stream.size(), out);
    } catch (const EZDecompressionError& error) {
        return "error: " + error.Message();
    }
    return out;
}

// The scans may inflate another way where that is faster: every stream cut
// short or with a byte changed gives them what zlib's stream gives, content
// or failure text.
TEST(InflateInto, DamagedStreamsGiveWhatTheStreamGives) {
    std::string page;
    // The numbers run 0, 919, 838 and so on, so the lines resemble each other without being
    // identical.
    for (int i = 0; page.size() < 3000; ++i)
        page += "<p>line " + std::to_string(i * 7919 % 1000) + " of the page</p>\n";
    // Level 0 stores the page uncompressed, levels 1 and 9 compress it differently, and the last
    // stream is one long run, so the damage falls on differently built streams.
    const std::string streams[] = {Deflate(page), Deflate(page, 1), Deflate(page, 0),
                                   Deflate(std::string(100000, 'x'))};
    for (const std::string& whole : streams) {
        // Cuts up to 64 are tried one by one, then the step grows: 2 from 64, 3 from 128. This
        // keeps the start dense and long streams affordable.
        for (std::size_t cut = 0; cut <= whole.size(); cut += 1 + cut / 64)
            ASSERT_EQ(ByTheScan(whole.substr(0, cut)), ByTheStream(whole.substr(0, cut))) << cut;
        for (std::size_t at = 0; at < whole.size(); at += 1 + at / 32)
            for (const unsigned char flip : {0x01, 0x10, 0x80, 0xFF}) {
                // A fresh copy for each flip keeps the damage to one byte: its lowest bit, a
                // middle bit, its highest bit, or all eight.
                std::string damaged = whole;
                damaged[at] = static_cast<char>(damaged[at] ^ flip);
                ASSERT_EQ(ByTheScan(damaged), ByTheStream(damaged)) << at << " " << int(flip);
            }
    }
}

TEST(InflateBuffer, OutputIsExactAndOwnedByTheCaller) {
    const std::string text(1000, 'q');
    const std::string stream = Deflate(text);
    // Estimates too small, exact and too large must all end in the same 1000 bytes; the estimate
    // may not leak into the reported size.
    for (std::int32_t estimate : {0, 1, 999, 1000, 5000}) {
        void* out = nullptr;
        std::int32_t size = -1;
        InflateBuffer(stream.data(), static_cast<std::int32_t>(stream.size()), estimate, out, size);
        ASSERT_EQ(size, 1000) << "estimate " << estimate;
        EXPECT_EQ(std::string(static_cast<char*>(out), size), text);
        std::free(out);
    }
}

TEST(InflateBuffer, EmptyOutputHasNoBuffer) {
    const std::string stream = Deflate("");
    // A non-null start value, never dereferenced, proves that the call itself writes the null
    // pointer.
    void* out = reinterpret_cast<void*>(1);
    std::int32_t size = -1;
    InflateBuffer(stream.data(), static_cast<std::int32_t>(stream.size()), 0, out, size);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(size, 0);
}

#ifndef _WIN32
// An entry that inflates to more than the process can have must fail with
// "insufficient memory", not crash. Run in a child with a small address space.
TEST(InflateBuffer, RunningOutOfMemoryRaisesInsufficientMemory) {
#ifdef KELVRA_SANITIZED
    // AddressSanitizer reserves terabytes of shadow memory at start and aborts
    // on a failed allocation instead of returning NULL, so a child with a small
    // address space cannot show zlib's own failure.
    GTEST_SKIP() << "the address-space limit cannot hold AddressSanitizer's shadow memory";
#endif
    // 600 MiB of zeros shrink to a small stream. It is built before the fork because the text
    // alone would not fit under the child's 256 MiB limit.
    const std::string stream = Deflate(std::string(600u << 20, '\0'), 9);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &limit);
        // _exit skips the exit handlers and the stdio buffers inherited from the parent, which
        // would otherwise be run or flushed twice.
        _exit(MessageOf(stream) == "insufficient memory" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so this is checked before the status is read.
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

} // namespace
