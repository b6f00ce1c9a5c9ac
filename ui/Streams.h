#pragma once
// A seekable stream held in memory.
#include <cstdint>
#include <string>

namespace ui {

class TMemoryStream {
  public:
    std::int64_t Position() const { return position_; }
    void SetPosition(std::int64_t position) { position_ = position < 0 ? 0 : position; }
    std::int64_t Size() const { return static_cast<std::int64_t>(data_.size()); }

    // Writes at the position, growing the stream when needed; returns the count.
    std::size_t Write(const void* bytes, std::size_t count);
    // Reads from the position; returns the count read (0 at the end).
    std::size_t Read(void* bytes, std::size_t count);

    const std::string& Bytes() const { return data_; }

  private:
    std::string data_;
    std::int64_t position_ = 0;
};

// Writes all bytes at position 0 of the stream and rewinds it.
void StringToStream(const std::string& bytes, TMemoryStream& stream);

} // namespace ui
