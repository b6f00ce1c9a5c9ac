// A program that runs only the start-up step and then says in "probe.log",
// in the folder it ends up in, what it was started as and whether it was
// asked to end. The hand-over tests copy it around as an eBook program.
// Started with "reload-after-delete" it deletes its own file (where the
// system allows) and reads its own image again instead. Started with "hold"
// it keeps running, after the step, until a file "release" appears beside it
// (a minute at most).
// A wait inside the step is logged once as "<name> waits".
#include "app/Relocation.h"
#include "archive/BookImage.h"
#include "sys/Files.h"
#include "sys/Process.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

namespace {

void Log(const std::string& line) {
    if (std::FILE* log = std::fopen("probe.log", "ab")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

class ProbeHost : public SystemRelocationHost {
  public:
    explicit ProbeHost(std::string name) : name_(std::move(name)) {}
    bool endRequested = false;
    void RequestEnd() override { endRequested = true; }
    void PumpMessagesFor(std::uint32_t ms) override {
        if (!waited_)
            Log(name_ + " waits");
        waited_ = true;
        // No window to keep alive: sleeping spares the shared processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

  private:
    std::string name_;
    bool waited_ = false;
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
    ProbeHost host(name);
    try {
        RunRelocationStep(host);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    Log(name + " " + sys::FirstParameter() + " " + (host.endRequested ? "end" : "run"));
    if (sys::FirstParameter() == "hold") {
        // A test that fails before releasing it must not leave it running.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sys::FileExists("release") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Log(name + " released");
    }
    return 0;
}
