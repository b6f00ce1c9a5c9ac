#pragma once
// The first start-up step: an eBook on a read-only medium runs from a copy on
// a writable disk, and a program started as "temp0a0.exe" replaces the eBook
// file named by its first parameter with itself (the self-rewrite hand-over).
#include <cstdint>
#include <string>
#include <string_view>

// What the step needs of the system and of the application. The program uses
// SystemRelocationHost; tests give a world of their own.
class RelocationHost {
  public:
    virtual ~RelocationHost() = default;

    virtual std::string ExecutablePath() = 0;
    virtual void SetCurrentFolder(const std::string& folder) = 0;
    // The byte at offset 2 of the program's image; 0 turns relocation off.
    virtual unsigned char RelocationSwitch() = 0;
    // Where a relocated copy goes, ending with a separator.
    virtual std::string RelocationRoot() = 0;
    virtual std::string FirstParameter() = 0;

    // sys::kInvalidFileAttributes when the file does not exist.
    virtual std::uint32_t ReadAttributes(const std::string& path) = 0;
    virtual void ChangeAttributes(const std::string& path, std::uint32_t attributes) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    virtual bool SameFile(const std::string& first, const std::string& second) = 0;
    virtual void CreateFolder(const std::string& path) = 0;
    // The file in the current folder named `name` in any letter case.
    virtual std::string FileNamedIgnoringCase(const std::string& name) = 0;
    virtual void LoadArchiveImage() = 0;
    // Writes a program file beside `path` under a name of its own and returns
    // that name (relative paths resolve in the program's folder); throws, with
    // nothing left behind, when the write fails.
    virtual std::string WriteBeside(std::string_view bytes, const std::string& path) = 0;
    // Renames `from` over `to`; false while `to` is in use or read-only.
    virtual bool MoveOver(const std::string& from, const std::string& to) = 0;
    // Keeps this program's own file held while it runs (see HoldOwnExecutable).
    virtual void HoldOwnFile() = 0;

    // Starts a program with parameters (none when empty); failures pass unseen.
    virtual void Open(const std::string& path, const std::string& parameters) = 0;
    // Lets the application process its messages for `ms` milliseconds.
    virtual void PumpMessagesFor(std::uint32_t ms) = 0;
    // Asks the application to end once its message loop runs.
    virtual void RequestEnd() = 0;
};

// The real system and the running application object.
class SystemRelocationHost : public RelocationHost {
  public:
    std::string ExecutablePath() override;
    void SetCurrentFolder(const std::string& folder) override;
    unsigned char RelocationSwitch() override;
    std::string RelocationRoot() override;
    std::string FirstParameter() override;
    std::uint32_t ReadAttributes(const std::string& path) override;
    void ChangeAttributes(const std::string& path, std::uint32_t attributes) override;
    bool FileExists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool SameFile(const std::string& first, const std::string& second) override;
    void CreateFolder(const std::string& path) override;
    std::string FileNamedIgnoringCase(const std::string& name) override;
    void LoadArchiveImage() override;
    std::string WriteBeside(std::string_view bytes, const std::string& path) override;
    bool MoveOver(const std::string& from, const std::string& to) override;
    void HoldOwnFile() override;
    void Open(const std::string& path, const std::string& parameters) override;
    void PumpMessagesFor(std::uint32_t ms) override;
    void RequestEnd() override;
};

// The name under which a program hands itself over, and the parameter that
// tells the restarted eBook to delete it.
inline constexpr const char* kHandOverFileName = "temp0a0.exe";
inline constexpr const char* kCleanUpParameter = "deltemp";

// Runs the step against `host`; errors in writing a copy pass on.
void RunRelocationStep(RelocationHost& host);

// Runs the step against the system, for the program's start.
void RunRelocationStep();

// Processes the application's messages as they come until `ms` milliseconds
// have passed, asleep while none is pending.
void PumpMessagesFor(std::uint32_t ms);
