// Writes ebook-pack(1), ebook-settings(5), kelvra-reader(1) and ebook-pack's bash completion
// into a folder: make-manuals VERSION FOLDER.
#include "tools/ebook-pack/Usage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closed before the test, since close writes what is still in the buffer and a full disk may
    // show only then.
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "make-manuals: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-manuals VERSION FOLDER\n");
        return 2;
    }
    const std::string version = argv[1];
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    // A folder that exists already is fine. A failure is not reported here, as the first Write
    // then fails and names its path.
    std::filesystem::create_directories(folder, error);
    // Stops at the first file that cannot be written; those before it stay.
    const bool written = Write(folder / "ebook-pack.1", EbookPackManual(version)) &&
                         Write(folder / "ebook-settings.5", EbookSettingsManual(version)) &&
                         Write(folder / "kelvra-reader.1", KelvraReaderManual(version)) &&
                         Write(folder / "ebook-pack.bash", BashCompletion());
    return written ? 0 : 1;
}
