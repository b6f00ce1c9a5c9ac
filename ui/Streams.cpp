#include "ui/Streams.h"

#include <algorithm>
#include <cstring>

namespace ui {

std::size_t TMemoryStream::Write(const void* bytes, std::size_t count) {
    if (count == 0)
        return 0;
    std::size_t at = static_cast<std::size_t>(position_);
    // A position beyond the end leaves a gap, which resize fills with zero bytes.
    if (data_.size() < at + count)
        data_.resize(at + count);
    std::memcpy(data_.data() + at, bytes, count);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

std::size_t TMemoryStream::Read(void* bytes, std::size_t count) {
    std::size_t at = static_cast<std::size_t>(position_);
    if (at >= data_.size())
        return 0;
    std::size_t n = std::min(count, data_.size() - at);
    std::memcpy(bytes, data_.data() + at, n);
    position_ += static_cast<std::int64_t>(n);
    return n;
}

void StringToStream(const std::string& bytes, TMemoryStream& stream) {
    stream.SetPosition(0);
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
}

} // namespace ui
