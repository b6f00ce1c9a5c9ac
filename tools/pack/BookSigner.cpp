#include "tools/pack/BookSigner.h"

#include "archive/Marker.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/OutputGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProgramResult {
    int exitCode = -1;
    std::string output; // standard output and error together
};

// Runs a program without a shell, with no input, collecting what it prints.
ProgramResult RunProgram(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw PackError(std::string("cannot start ") + args[0] + ": " + std::strerror(errno));
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        throw PackError(std::string("cannot start ") + args[0] + ": " + std::strerror(errno));
    }
    ProgramResult result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::size_t CountMarkers(const std::string& bytes) {
    const std::string marker = StartMarker();
    std::size_t count = 0;
    for (auto at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1))
        ++count;
    return count;
}

// What went wrong, from the signing tool's output.
std::string SigningFailure(const SignRequest& request, const std::string& output) {
    if (output.find("PKCS#12") != std::string::npos ||
        output.find("mac verify failure") != std::string::npos)
        return "the certificate " + request.certificate + " cannot be opened: wrong password" +
               (request.passwordFile.empty() ? " (give --password-file)"
                                             : " in " + request.passwordFile) +
               ", or not a PKCS#12 (.pfx) file";
    if (!request.timestampUrl.empty() &&
        (output.find("imestamping failed") != std::string::npos ||
         output.find("Failed to get data from") != std::string::npos))
        return "the time-stamp server " + request.timestampUrl +
               " gave no time stamp; the book stays unsigned";
    std::string last = output;
    while (!last.empty() && (last.back() == '\n' || last.back() == '\r'))
        last.pop_back();
    return request.signingTool + " failed" + (last.empty() ? "" : ": " + last);
}

void MustBeReadable(const std::string& path, const std::string& what) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw PackError(what + " " + path + " is not a readable file");
}

} // namespace

void SignBook(const SignRequest& request) {
    MustBeReadable(request.book, "the book");
    MustBeReadable(request.certificate, "the certificate");
    if (!request.passwordFile.empty())
        MustBeReadable(request.passwordFile, "the password file");
    std::string book;
    try {
        book = sys::ReadWholeFile(request.book);
    } catch (const std::exception& error) {
        throw PackError("the book " + request.book + ": " + error.what());
    }
    if (!IsWindowsProgram(book))
        throw PackError("the book " + request.book +
                        " is not a Windows program; only books with a Windows reader are signed");
    const std::size_t markers = CountMarkers(book);
    book.clear();

    // The signed copy gets a name no file has (never an author's); the
    // signing tool makes the file itself and writes over nothing.
    const FreshFile fresh = CreateFileBeside(request.book, "the signed copy of");
    std::fclose(fresh.file);
    const std::string& partial = fresh.path;
    std::remove(partial.c_str());
    std::vector<std::string> args = {request.signingTool, "sign", "-pkcs12",
                                     request.certificate, "-h",   "sha256"};
    if (!request.passwordFile.empty())
        args.insert(args.end(), {"-readpass", request.passwordFile});
    if (!request.timestampUrl.empty())
        args.insert(args.end(), {"-ts", request.timestampUrl});
    args.insert(args.end(), {"-in", request.book, "-out", partial});

    // The signature's bytes change with its signing time: a signature that
    // happens to hold the start marker is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ProgramResult result = RunProgram(args);
        if (result.exitCode != 0) {
            std::remove(partial.c_str());
            throw PackError("cannot sign " + request.book + ": " +
                            SigningFailure(request, result.output));
        }
        std::string signedBook;
        try {
            signedBook = sys::ReadWholeFile(partial);
        } catch (const std::exception& error) {
            std::remove(partial.c_str());
            throw PackError("cannot sign " + request.book + ": " + error.what());
        }
        if (CountMarkers(signedBook) != markers) {
            std::remove(partial.c_str());
            continue;
        }
        std::error_code error;
        fs::permissions(partial, fs::status(request.book).permissions(), error);
        if (!error)
            fs::rename(partial, request.book, error);
        if (error) {
            std::remove(partial.c_str());
            throw PackError("cannot replace " + request.book +
                            " by its signed copy: " + error.message());
        }
        return;
    }
    std::remove(partial.c_str());
    throw PackError("cannot sign " + request.book +
                    ": every signature made held the start marker, which would add an entry");
}
