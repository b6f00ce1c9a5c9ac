#pragma once
// The name after a start marker: the run of bytes up to the next 0xB6. Found in
// one forward pass over the image, whatever its bytes, so that a long run of
// markers with one 0xB6 far behind them costs no more than any other image.
#include "format/Marker.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

// No file path is longer: MAX_PATH holds 259 characters and a closing zero. A
// longer run after a marker can be no entry's name, and passing it over keeps
// both the work and the memory for each marker small.
inline constexpr std::size_t kMaxEntryNameLength = 259;

class NameRunFinder {
  public:
    explicit NameRunFinder(std::string_view image) : image_(image) {}

    // The run of bytes from `nameStart` up to, not including, the first 0xB6 at
    // or after it; nothing when there is no 0xB6 up to the image's end or the
    // run is longer than kMaxEntryNameLength. `nameStart` must not decrease
    // from call to call: the 0xB6 found last is remembered, so that every byte
    // of the image is looked at once.
    std::optional<std::string_view> NameAt(std::size_t nameStart) {
        if (nameStart > image_.size())
            return std::nullopt;
        if (!exhausted_ && (!found_ || terminator_ < nameStart)) {
            const void* hit = std::memchr(image_.data() + nameStart, format::kNameTerminator,
                                          image_.size() - nameStart);
            if (hit) {
                found_ = true;
                terminator_ =
                    static_cast<std::size_t>(static_cast<const char*>(hit) - image_.data());
            } else {
                exhausted_ = true;
            }
        }
        if (!found_ || terminator_ < nameStart || terminator_ - nameStart > kMaxEntryNameLength)
            return std::nullopt;
        return image_.substr(nameStart, terminator_ - nameStart);
    }

  private:
    std::string_view image_;
    bool found_ = false;
    bool exhausted_ = false; // no 0xB6 from the last search's start to the end
    std::size_t terminator_ = 0;
};
