#pragma once
// Builds an eBook: the reader stub followed by one entry per page file and per
// resource (settings, page list, splash, logo, button pictures).
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Every refusal of the packer; the message names the file or option at fault.
class PackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct BookEntry {
    std::string name;    // as stored: capitals, "/" between levels
    std::string content; // the file's bytes, compressed when written
};

// A page file found in the book's folder.
struct PageFile {
    std::string name;           // entry name
    std::string relativePath;   // as on disk, for messages
    std::filesystem::path path; // where to read it
};

// Files given for the resource entries; an empty path leaves the entry out.
struct BookResources {
    std::string settings;               // XSE1.KELC
    std::string pageList;               // XSE2.KELC
    std::string splash;                 // XSE0.KELC
    std::string splashSeconds;          // XSEI.KELC, decimal digits (the text itself, not a file)
    std::string logo;                   // LOGO.KELC
    std::array<std::string, 9> buttons; // B1.KELC .. B9.KELC
};

// Called after each entry is written: entries done, entries in all.
using PackProgress = std::function<void(std::size_t done, std::size_t total)>;

struct BuildOptions {
    std::string readerStub; // path of the reader program
    std::string folder;     // the book's pages
    BookResources resources;
    bool noRelocate = false; // write 0 at file offset 2 (Windows readers only)
    PackProgress progress;
};

// Every regular file below `folder`, sorted by entry name. Throws PackError
// naming the file when a name is unsafe, ends in .KELC or repeats another
// file's name once in capitals.
std::vector<PageFile> CollectPages(const std::filesystem::path& folder);

// The resource entries for the given files, in the order the list above gives.
std::vector<BookEntry> ResourceEntries(const BookResources& resources);

// The stub with the entries appended. Throws PackError when the stub does not
// hold the start marker exactly once, when --no-relocate meets a stub that is
// not a Windows program, or when a name is unsafe.
std::string AssembleBook(std::string stub, const std::vector<BookEntry>& entries, bool noRelocate,
                         const PackProgress& progress = {});

// Everything together: resources, then pages, read from disk.
std::string BuildBook(const BuildOptions& options);

// True when the bytes are a Windows (PE) program: "MZ" and the "PE\0\0"
// signature at the offset stored at 0x3C.
bool IsWindowsProgram(const std::string& bytes);
