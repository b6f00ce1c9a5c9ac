// The start-up step for read-only media and the self-rewrite hand-over.
#include "archive/Relocation.h"

#include "archive/SimExe.h"
#include "sys/Files.h"
#include "sys/Process.h"
#include "sys/Text.h"
#include "ui/Application.h"

namespace {

std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t separator = path.find_last_of("\\/:");
#else
    const std::size_t separator = path.rfind('/');
#endif
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FolderOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    return path.substr(0, path.size() - name.size());
}

bool IsReadOnly(std::uint32_t attributes) {
    return attributes != sys::kInvalidFileAttributes && (attributes & sys::kReadOnlyAttribute);
}

// Deletes a file, waiting while another process still holds it. A file that
// is not there (any more) counts as deleted, so the wait always ends when
// there is nothing to wait for.
void DeleteWhenFree(RelocationHost& host, const std::string& path) {
    while (!host.RemoveFile(path)) {
        if (!host.FileExists(path))
            return;
        const std::uint32_t attributes = host.ReadAttributes(path);
        if (IsReadOnly(attributes))
            host.ChangeAttributes(path, attributes ^ sys::kReadOnlyAttribute);
        host.PumpMessagesFor(10);
    }
}

// Copies the program to the root of the writable disk (unless a copy is
// there already) and starts the copy.
void Relocate(RelocationHost& host, const std::string& name) {
    const std::string folder = host.RelocationRoot() + name;
    const std::string target = folder + sys::kPathSeparator + name;
    if (!host.FileExists(target)) {
        host.CreateFolder(folder);
        if (ArchiveImage().empty())
            host.LoadArchiveImage();
        host.SaveBytesToFile(ArchiveImage(), target);
    }
    host.Open(target, "");
}

// Replaces the eBook file named by the first parameter with this program and
// starts it with the clean-up parameter.
void HandOver(RelocationHost& host, const std::string& executable) {
    const std::string target = host.FirstParameter();
    // Without a target, or with this very program as target, there is nothing
    // to replace (and the deletion would wait for ever).
    if (target.empty() || host.SameFile(target, executable)) {
        host.RequestEnd();
        return;
    }
    host.LoadArchiveImage();
    DeleteWhenFree(host, target);
    host.SaveBytesToFile(ArchiveImage(), target);
    host.Open(target, kCleanUpParameter);
    host.RequestEnd();
}

} // namespace

void RunRelocationStep(RelocationHost& host) {
    const std::string executable = host.ExecutablePath();
    const std::string name = FileNameOf(executable);
    host.SetCurrentFolder(FolderOf(executable));

    const std::uint32_t attributes = host.ReadAttributes(executable);
    if (IsReadOnly(attributes)) {
        if (host.RelocationSwitch() == 0)
            return;
        host.ChangeAttributes(executable, attributes ^ sys::kReadOnlyAttribute);
        if (IsReadOnly(host.ReadAttributes(executable))) {
            Relocate(host, name);
            host.RequestEnd();
        }
    }

    if (host.FirstParameter() == kCleanUpParameter)
        DeleteWhenFree(host, kHandOverFileName);

    if (UpperCaseAscii(name) == "TEMP0A0.EXE")
        HandOver(host, executable);
}

void RunRelocationStep() {
    SystemRelocationHost host;
    RunRelocationStep(host);
}

void PumpMessagesFor(std::uint32_t ms) {
    const std::uint32_t start = sys::TickCount();
    // Elapsed time, so that a wrap of the tick count does not end the wait.
    while (sys::TickCount() - start < ms) {
        if (ui::Application)
            ui::Application->ProcessMessages();
    }
}

std::string SystemRelocationHost::ExecutablePath() {
    return sys::ExecutablePath();
}
void SystemRelocationHost::SetCurrentFolder(const std::string& folder) {
    sys::SetCurrentFolder(folder);
}
unsigned char SystemRelocationHost::RelocationSwitch() {
    return sys::ImageHeaderByte(2);
}
std::string SystemRelocationHost::RelocationRoot() {
    return sys::RelocationRoot();
}
std::string SystemRelocationHost::FirstParameter() {
    return sys::FirstParameter();
}
std::uint32_t SystemRelocationHost::ReadAttributes(const std::string& path) {
    return sys::ReadFileAttributes(path);
}
void SystemRelocationHost::ChangeAttributes(const std::string& path, std::uint32_t attributes) {
    sys::ChangeFileAttributes(path, attributes);
}
bool SystemRelocationHost::FileExists(const std::string& path) {
    return sys::FileExists(path);
}
bool SystemRelocationHost::RemoveFile(const std::string& path) {
    return sys::RemoveFile(path);
}
bool SystemRelocationHost::SameFile(const std::string& first, const std::string& second) {
    return sys::SameFile(first, second);
}
void SystemRelocationHost::CreateFolder(const std::string& path) {
    sys::CreateFolder(path);
}
void SystemRelocationHost::LoadArchiveImage() {
    ::LoadArchiveImage();
}
void SystemRelocationHost::SaveBytesToFile(const std::string& bytes, const std::string& path) {
    ::SaveBytesToFile(bytes, path);
    sys::MarkExecutable(path);
}
void SystemRelocationHost::Open(const std::string& path, const std::string& parameters) {
    sys::StartProgram(path, parameters);
}
void SystemRelocationHost::PumpMessagesFor(std::uint32_t ms) {
    ::PumpMessagesFor(ms);
}
void SystemRelocationHost::RequestEnd() {
    if (ui::Application)
        ui::Application->Terminate();
}
