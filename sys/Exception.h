#pragma once
// The program's general exception: every failure carries a message text.
// Messages are in the encoding of paths (UTF-8, sys/WideText.h), since most
// name a file; a text of the book goes into one through sys::TextToPath.
#include <exception>
#include <string>

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

  private:
    std::string message_;
};

// Failures of file streams: "Cannot open file %s", "Stream read error", ...
class EStreamError : public Exception {
  public:
    using Exception::Exception;
};
