#pragma once
// What the pack library's tests share: a stand-in reader, files below a
// temporary folder, and the message a failing step gives.
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h" // WriteBook gives its problems

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

// A stand-in reader: program bytes holding the start marker once.
inline std::string StubReader() {
    return "\x7F"
           "ELF stub " +
           format::StartMarker() + " code";
}

// Writes `bytes` to `relative` below the folder, making the folders between.
inline void MakeFile(const TempDir& dir, const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = dir.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path.string(), bytes);
}

// The message of the exception `action` throws, "(no error)" when it throws none.
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

// The message a build of `options` into `out` fails with, "(built)" when it builds.
inline std::string BuildError(const BuildOptions& options, const std::string& out) {
    try {
        WriteBook(options, out, {});
    } catch (const PackError& error) {
        return error.what();
    }
    return "(built)";
}
