#include "archive/Inflate.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <zlib.h>

#ifdef KELVRA_INFLATE_WITH_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace {

// Indexed by 2 minus the zlib result code.
const char* const kMessages[10] = {"need dictionary",
                                   "stream end",
                                   "",
                                   "file error",
                                   "stream error",
                                   "data error",
                                   "insufficient memory",
                                   "buffer error",
                                   "incompatible version",
                                   ""};

constexpr int kInsufficientMemory = Z_MEM_ERROR;
constexpr std::int64_t kMaxOutput = 0x7FFFFFFF; // lengths are signed 32-bit

// Owns the output buffer until it is handed to the caller.
struct OutputBuffer {
    void* data = nullptr;
    ~OutputBuffer() { std::free(data); }

    void Resize(std::int64_t capacity) {
        if (capacity > kMaxOutput)
            throw EZDecompressionError(kInsufficientMemory);
        void* grown = std::realloc(data, capacity > 0 ? static_cast<std::size_t>(capacity) : 1);
        if (!grown)
            throw EZDecompressionError(kInsufficientMemory);
        data = grown;
    }
};

} // namespace

std::string ZLibErrorMessage(int code) {
    int index = 2 - code;
    return index >= 0 && index < 10 ? kMessages[index] : "";
}

EZDecompressionError::EZDecompressionError(int code) : EZLibError(ZLibErrorMessage(code)) {}

namespace {

// Where each buffer's growth starts: the input size rounded up to 256.
std::int64_t GrowthStep(std::int32_t size) {
    const std::int64_t inputSize = size > 0 ? size : 0;
    return (inputSize + 255) & ~std::int64_t{255};
}

// Inflates `stream`, whose input and first `capacity` bytes of output are set,
// to its end. `grow(capacity)` makes the output that large and returns where
// it starts. The step grows with the buffer so that a highly compressed entry
// costs a few copies, not one per step. Returns the inflated size.
template <typename Grow>
std::int64_t InflateGrowing(z_stream& stream, std::int64_t capacity, std::int64_t step, Grow grow) {
    for (;;) {
        // All input is there: Z_FINISH lets a stream that fits the output end
        // in one call, without zlib copying its output into a window.
        const int result = inflate(&stream, Z_FINISH);
        if (result == Z_STREAM_END)
            return static_cast<std::int64_t>(stream.total_out);
        // Z_FINISH reports a full output as a buffer error: grow and go on.
        // With room left, that error means the input ended too soon. A stream
        // that needs a preset dictionary can never finish here: report it
        // instead of growing the buffer until memory runs out.
        const bool outputFull = result == Z_BUF_ERROR && stream.avail_out == 0;
        if (!outputFull && (result < 0 || result == Z_NEED_DICT))
            throw EZDecompressionError(result);
        const std::int64_t more = std::max(capacity / 2, step);
        capacity += more > 0 ? more : 256;
        if (capacity > kMaxOutput)
            throw EZDecompressionError(kInsufficientMemory);
        stream.next_out =
            static_cast<Bytef*>(static_cast<void*>(grow(capacity))) + stream.total_out;
        stream.avail_out =
            static_cast<uInt>(capacity - static_cast<std::int64_t>(stream.total_out));
    }
}

} // namespace

void InflateBuffer(const void* in, std::int32_t size, std::int32_t estimate, void*& out,
                   std::int32_t& outSize) {
    out = nullptr;
    outSize = 0;
    const std::int64_t step = GrowthStep(size);
    const std::int64_t capacity = estimate != 0 ? estimate : step;

    OutputBuffer buffer;
    buffer.Resize(capacity);

    z_stream stream{};
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(in));
    stream.avail_in = static_cast<uInt>(size > 0 ? size : 0);
    stream.next_out = static_cast<Bytef*>(buffer.data);
    stream.avail_out = static_cast<uInt>(capacity);
    int result = inflateInit(&stream);
    if (result < 0)
        throw EZDecompressionError(result);

    std::int64_t total = 0;
    try {
        total = InflateGrowing(stream, capacity, step, [&](std::int64_t grown) {
            buffer.Resize(grown);
            return buffer.data;
        });
    } catch (...) {
        inflateEnd(&stream);
        throw;
    }
    result = inflateEnd(&stream);
    if (result < 0)
        throw EZDecompressionError(result);

    if (total > 0) {
        buffer.Resize(total);
        out = buffer.data;
        buffer.data = nullptr;
    }
    outSize = static_cast<std::int32_t>(total);
}

namespace {

// One inflation state for the program (its code runs on one thread), reset
// for every stream instead of set up and torn down again.
class ReusedStream {
  public:
    ReusedStream() { ready_ = inflateInit(&stream_) == Z_OK; }
    ~ReusedStream() {
        if (ready_)
            inflateEnd(&stream_);
    }
    ReusedStream(const ReusedStream&) = delete;
    ReusedStream& operator=(const ReusedStream&) = delete;

    z_stream& Reset() {
        if (!ready_) {
            const int result = inflateInit(&stream_);
            if (result < 0)
                throw EZDecompressionError(result);
            ready_ = true;
        } else {
            inflateReset(&stream_);
        }
        return stream_;
    }

  private:
    z_stream stream_{};
    bool ready_ = false;
};

ReusedStream gStream;

} // namespace

#ifdef KELVRA_INFLATE_WITH_LIBDEFLATE
namespace {

// libdeflate inflates a whole buffer at once, faster than zlib's stream. It
// needs room for all the output, which a zlib stream does not tell: a guess,
// made larger and tried again a few times. Anything it cannot do (a damaged
// stream, a guess still too small) goes the zlib way, which gives the errors
// their texts.
class WholeInflater {
  public:
    ~WholeInflater() {
        if (state_)
            libdeflate_free_decompressor(state_);
    }

    // True when `out` holds the content.
    bool Inflate(const char* data, std::size_t size, std::string& out) {
        std::size_t produced = 0;
        const bool done = Decode(data, size, produced);
        if (done)
            out.assign(buffer_.get(), produced);
        Trim();
        return done;
    }

    // True when `view` shows the content: in the kept room, or, when the
    // room is too big to keep, copied into `out`.
    bool View(const char* data, std::size_t size, std::string& out, std::string_view& view) {
        std::size_t produced = 0;
        if (!Decode(data, size, produced)) {
            Trim();
            return false;
        }
        if (room_ > kKeptScratch) {
            out.assign(buffer_.get(), produced);
            Trim();
            view = out;
        } else {
            view = std::string_view(buffer_.get(), produced);
        }
        return true;
    }

  private:
    // Inflates into the room; true with `produced` bytes there.
    bool Decode(const char* data, std::size_t size, std::size_t& produced) {
        if (!state_ && !(state_ = libdeflate_alloc_decompressor()))
            return false;
        // Room kept from call to call is never filled: only the output is
        // used. Pages up to the kept size fit the first try, since a try that
        // runs out of room has inflated all of it in vain; past that, pages
        // inflate to about four times their size, rarely more than eight.
        std::size_t room = std::max({room_, kKeptScratch, 8 * ((size + 255) & ~std::size_t{255})});
        constexpr auto kMost = static_cast<std::size_t>(kMaxOutput);
        for (int attempt = 0; attempt < 3 && room <= kMost; ++attempt, room *= 4) {
            if (room > room_) {
                buffer_.reset(new (std::nothrow) char[room]);
                room_ = buffer_ ? room : 0;
                if (!buffer_)
                    return false;
            }
            std::size_t used = 0;
            const libdeflate_result result = libdeflate_zlib_decompress_ex(
                state_, data, size, buffer_.get(), room, &used, &produced);
            if (result == LIBDEFLATE_SUCCESS)
                return true;
            if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
                break;
        }
        return false;
    }

    // A big entry's room is given back after its use.
    void Trim() {
        if (room_ > kKeptScratch) {
            buffer_.reset();
            room_ = 0;
        }
    }

    libdeflate_decompressor* state_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t room_ = 0;
};

WholeInflater gWholeInflater;

} // namespace
#endif

namespace {

// zlib's stream into `out`: where the errors get their texts.
void InflateWithZlib(const char* data, std::size_t size, std::string& out) {
    // Sizes and growth as InflateBuffer's, so that errors come out the same.
    const std::int32_t signedSize = static_cast<std::int32_t>(size);
    const std::int64_t step = GrowthStep(signedSize);
    // Only the part in use is resized (and so zero-filled): a buffer kept large
    // by an earlier big entry costs nothing for the small ones after it. Pages
    // inflate to about four times their size: start there when that fits.
    const std::int64_t capacity = 4 * step <= kMaxOutput ? 4 * step : step;
    try {
        if (capacity > kMaxOutput)
            throw EZDecompressionError(kInsufficientMemory);
        out.resize(static_cast<std::size_t>(capacity > 0 ? capacity : 1));
        z_stream& stream = gStream.Reset();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = static_cast<uInt>(signedSize > 0 ? signedSize : 0);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(capacity);
        const std::int64_t total = InflateGrowing(stream, capacity, step, [&](std::int64_t grown) {
            out.resize(static_cast<std::size_t>(grown));
            return out.data();
        });
        out.resize(static_cast<std::size_t>(total));
    } catch (const std::bad_alloc&) {
        std::string().swap(out);
        throw EZDecompressionError(kInsufficientMemory);
    } catch (...) {
        std::string().swap(out);
        throw;
    }
}

} // namespace

void InflateInto(const char* data, std::size_t size, std::string& out) {
#ifdef KELVRA_INFLATE_WITH_LIBDEFLATE
    if (size <= static_cast<std::size_t>(kMaxOutput) && gWholeInflater.Inflate(data, size, out))
        return;
#endif
    InflateWithZlib(data, size, out);
}

std::string_view InflateView(const char* data, std::size_t size, std::string& out) {
#ifdef KELVRA_INFLATE_WITH_LIBDEFLATE
    std::string_view view;
    if (size <= static_cast<std::size_t>(kMaxOutput) && gWholeInflater.View(data, size, out, view))
        return view;
#endif
    InflateWithZlib(data, size, out);
    return out;
}

void ReleaseLargeScratch(std::string& scratch) {
    if (scratch.capacity() > kKeptScratch)
        std::string().swap(scratch);
}

namespace {
std::string gInflateScratch;
} // namespace

std::string InflateString(const char* data, std::size_t size) {
    InflateInto(data, size, gInflateScratch);
    std::string result = gInflateScratch;
    ReleaseLargeScratch(gInflateScratch);
    return result;
}

std::string InflateString(const std::string& compressed) {
    return InflateString(compressed.data(), compressed.size());
}
