// The start-up step for read-only media and the self-rewrite hand-over.
#include "app/Relocation.h"

#include "archive/BookImage.h"
#include "sys/Exception.h"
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

// Puts the complete file `fresh` in place of `target`, waiting while a
// program still runs from the target. A target that is not there is simply
// created; when even that fails, the fresh file goes and the error passes on.
void MoveOverWhenFree(RelocationHost& host, const std::string& fresh, const std::string& target) {
    while (!host.MoveOver(fresh, target)) {
        if (!host.FileExists(target)) {
            host.RemoveFile(fresh);
            throw EStreamError("Cannot create file " + target);
        }
        const std::uint32_t attributes = host.ReadAttributes(target);
        if (IsReadOnly(attributes))
            host.ChangeAttributes(target, attributes ^ sys::kReadOnlyAttribute);
        host.PumpMessagesFor(10);
    }
}

// Copies the program to the root of the writable disk (unless a copy is
// there already) and starts the copy. The copy appears under its name only
// when complete: a copy that is there is started unchanged at every later
// start, so a part of one must never stand there.
void Relocate(RelocationHost& host, const std::string& name) {
    const std::string folder = host.RelocationRoot() + name;
    const std::string target = folder + sys::kPathSeparator + name;
    if (!host.FileExists(target)) {
        host.CreateFolder(folder);
        if (ArchiveImage().empty())
            host.LoadArchiveImage();
        MoveOverWhenFree(host, host.WriteBeside(ArchiveImage(), target), target);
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
    // Written in full before the old eBook is touched: a failed write leaves
    // the old eBook as it was.
    MoveOverWhenFree(host, host.WriteBeside(ArchiveImage(), target), target);
    host.Open(target, kCleanUpParameter);
    host.RequestEnd();
}

} // namespace

void RunRelocationStep(RelocationHost& host) {
    const std::string executable = host.ExecutablePath();
    const std::string name = FileNameOf(executable);
    host.HoldOwnFile();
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
        DeleteWhenFree(host, host.FileNamedIgnoringCase(kHandOverFileName));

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
    for (std::uint32_t elapsed = 0; elapsed < ms; elapsed = sys::TickCount() - start) {
        if (!ui::Application)
            continue;
        ui::Application->ProcessMessages();
        // Asleep until the window has something to do: the wait costs no
        // processor time.
        ui::Application->WaitForMessage(ms - elapsed);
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
std::string SystemRelocationHost::FileNamedIgnoringCase(const std::string& name) {
    return sys::FileNamedIgnoringCase(sys::CurrentFolder(), name);
}
void SystemRelocationHost::LoadArchiveImage() {
    ::LoadArchiveImage();
}
std::string SystemRelocationHost::WriteBeside(std::string_view bytes, const std::string& path) {
    // As SaveBytesToFile: a relative path resolves in the program's folder.
    sys::SetCurrentFolder(sys::ExecutableFolder());
    return sys::WriteFileBeside(path, bytes, true);
}
bool SystemRelocationHost::MoveOver(const std::string& from, const std::string& to) {
    return sys::MoveFileOver(from, to);
}
void SystemRelocationHost::HoldOwnFile() {
    sys::HoldOwnExecutable();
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
