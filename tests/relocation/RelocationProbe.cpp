// A program that runs only the start-up step and then says in "probe.log",
// in the folder it ends up in, what it was started as and whether it was
// asked to end. The hand-over tests copy it around as an eBook program.
// Started with "reload-after-delete" it deletes its own file (where the
// system allows) and reads its own image again instead.
#include "archive/Relocation.h"
#include "archive/SimExe.h"
#include "sys/Files.h"
#include "sys/Process.h"

#include <cstdio>
#include <string>

namespace {

class ProbeHost : public SystemRelocationHost {
  public:
    bool endRequested = false;
    void RequestEnd() override { endRequested = true; }
};

} // namespace

int main() {
    // The name it was started under: a hand-over may delete the file.
    const std::string path = sys::ExecutablePath();
    const std::string name = path.substr(path.find_last_of("\\/") + 1);
    if (sys::FirstParameter() == "reload-after-delete") {
        sys::SetCurrentFolder(sys::ExecutableFolder());
        sys::RemoveFile(path);
        LoadArchiveImage();
        if (std::FILE* log = std::fopen("probe.log", "ab")) {
            std::fprintf(log, "%s reloaded %s\n", name.c_str(),
                         std::to_string(ArchiveImage().size()).c_str());
            std::fclose(log);
        }
        return 0;
    }
    ProbeHost host;
    try {
        RunRelocationStep(host);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (std::FILE* log = std::fopen("probe.log", "ab")) {
        std::fprintf(log, "%s %s %s\n", name.c_str(), sys::FirstParameter().c_str(),
                     host.endRequested ? "end" : "run");
        std::fclose(log);
    }
    return 0;
}
