/*
 * Signs a finished Windows book by running an outside signing tool and swapping the result in.
 * SignBook first checks the inputs, the book's entries, the certificate's dates and the free disk
 * space, so that most failures come before the tool runs. The tool then writes a copy beside the
 * book, which replaces the book by a rename only after its start markers have been counted again.
 * The helpers report trouble by throwing PackError or by returning a text that SignBook puts into
 * one.
 */
#include "tools/pack/BookSigner.h"

#include "archive/BookImage.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/CertificateDates.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/OutputGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProgramResult {
    // Stays -1 for a program that did not exit by itself, such as one ended by a signal, so that
    // counts as a failure too.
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
        // Standard input becomes /dev/null, so a tool that asks for a password reads the end of
        // input instead of waiting at the terminal.
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        // The pointers borrow the strings of args, which live until execvp replaces the process;
        // execvp needs the closing null pointer.
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        // Reached only when execvp fails. The message goes through the pipe into the output, where
        // SigningFailure looks for "cannot run" and the tool's name, so the two wordings must stay
        // alike. _exit leaves without flushing stdio buffers copied from the parent, which would
        // otherwise be written twice.
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its write end by now: while it held one, the read loop below would
    // never see the end of the output.
    if (child < 0) {
        ::close(pipeEnds[0]);
        throw PackError(std::string("cannot start ") + args[0] + ": " + std::strerror(errno));
    }
    ProgramResult result;
    char buffer[4096];
    // The output is read to its end before waitpid: a child that filled the pipe while nobody read
    // would block and never exit. A read broken off by a signal is tried again, and any other
    // error ends the collecting with what has arrived.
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
    const std::string marker = format::StartMarker();
    std::size_t count = 0;
    // The search goes on one byte after each match, so overlapping markers count as well. SignBook
    // compares this count before and after signing.
    for (auto at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1))
        ++count;
    return count;
}

// What went wrong, from the signing tool's output.
std::string SigningFailure(const SignRequest& request, const std::string& output) {
    // The causes are tried in order and the first match wins; output that fits none is passed on
    // with its line ends trimmed. The texts are the tool's own wording, so a tool that words its
    // errors differently ends in that general message.
    if (output.find("PKCS#12") != std::string::npos ||
        output.find("mac verify failure") != std::string::npos)
        return "the certificate " + request.certificate + " cannot be opened: wrong password" +
               (request.passwordFile.empty() ? " (give --password-file)"
                                             : " in " + request.passwordFile) +
               ", or not a PKCS#12 (.pfx) file";
    // "imestamping failed" lacks its first letter so that it matches with a capital or a small t.
    // A time-stamp cause is given only when a time stamp was asked for.
    if (!request.timestampUrl.empty() &&
        (output.find("imestamping failed") != std::string::npos ||
         output.find("Failed to get data from") != std::string::npos))
        return "the time-stamp server " + request.timestampUrl +
               " gave no time stamp; the book stays unsigned";
    if (output.starts_with("cannot run " + request.signingTool))
        return request.signingTool + " is not installed; sign needs it (apt install " +
               request.signingTool + ")";
    std::string last = output;
    while (!last.empty() && (last.back() == '\n' || last.back() == '\r'))
        last.pop_back();
    return request.signingTool + " failed" + (last.empty() ? "" : ": " + last);
}

void MustBeReadable(const std::string& path, const std::string& what) {
    std::error_code error;
    // With an error code given, a missing path yields false instead of a filesystem exception, so
    // the caller sees a PackError like the others. Folders and devices are turned away here too.
    if (!fs::is_regular_file(path, error))
        throw PackError(what + " " + path + " is not a readable file");
    if (::access(path.c_str(), R_OK) != 0)
        throw PackError(what + " " + path + " cannot be read: " + std::strerror(errno));
}

// A book with no entries, or one that does not inflate, is no book to sign.
void MustBeWhole(const std::string& path, std::string bytes) {
    // The entry functions work on the loaded archive image, so the bytes are moved there instead
    // of being held twice. The problem is kept in a variable and thrown only after the image has
    // been cleared.
    SetArchiveImage(std::move(bytes));
    std::string problem;
    const std::vector<std::string> names = ArchiveEntryNames();
    if (names.empty())
        problem = "is not an eBook: it holds no entries after its reader (make books with "
                  "ebook-pack build)";
    for (const std::string& name : names) {
        // Reading is the test itself: the content is dropped, and the first entry that throws
        // names the problem.
        try {
            ReadEntry(name);
        } catch (const std::exception& error) {
            problem = "is damaged: its entry " + NameForMessage(name) + " does not inflate (" +
                      error.what() + "); build it again";
            break;
        }
    }
    ClearArchiveImage();
    if (!problem.empty())
        throw PackError("cannot sign " + path + ": the book " + problem);
}

void MustBeValidNow(const SignRequest& request) {
    // allowExpired skips the whole check, so it lets through a certificate that is not yet valid
    // as well as an expired one.
    if (request.allowExpired)
        return;
    const CertificateDates dates =
        ReadCertificateDates(request.certificate, request.passwordFile, std::time(nullptr));
    if (!dates.read)
        return; // the signing tool says why it cannot use it
    const std::string advice = "; Windows shows a book signed with it as from an unknown "
                               "publisher: use a valid certificate, or give --allow-expired to "
                               "sign with this one all the same";
    if (dates.expired)
        throw PackError("cannot sign " + request.book + ": the certificate " + request.certificate +
                        " expired on " + dates.notAfter + " (it was valid from " + dates.notBefore +
                        ")" + advice);
    if (dates.notYetValid)
        throw PackError("cannot sign " + request.book + ": the certificate " + request.certificate +
                        " is valid only from " + dates.notBefore + " to " + dates.notAfter +
                        advice);
}

// The signed copy is a little larger than the book; room for it is looked
// for before signing and after a failure, which the tool does not name.
std::string LackOfRoom(const std::string& book, std::uintmax_t size) {
    std::error_code error;
    // A bare file name has no parent path; making it absolute first gives the folder that will
    // hold the copy.
    const fs::path folder = fs::absolute(book).parent_path();
    const fs::space_info space = fs::space(folder, error);
    constexpr std::uintmax_t kSignatureRoom = 64 * 1024;
    // When the free space cannot be found out, the answer is the empty text, as if there were
    // room, and signing goes ahead. A book of 10000000 bytes needs 10065536 free.
    if (error || space.available >= size + kSignatureRoom)
        return {};
    return "the disk is full: the signed copy needs about " +
           std::to_string(size + kSignatureRoom) + " bytes beside the book, " +
           std::to_string(space.available) + " are free in " + folder.string();
}

} // namespace

void SignBook(const SignRequest& request) {
    MustBeReadable(request.book, "the book");
    MustBeReadable(request.certificate, "the certificate");
    if (!request.passwordFile.empty())
        MustBeReadable(request.passwordFile, "the password file");
    // Both files are compared with the book by identity, not by spelling, because the book is the
    // file that gets replaced. An empty password file name means none was given and is skipped.
    for (const std::string& input : {request.certificate, request.passwordFile})
        if (!input.empty() && sys::SameFile(input, request.book))
            throw PackError("cannot sign " + request.book + ": " + input +
                            " is the book itself, not a certificate or password file");
    std::string book;
    try {
        book = sys::ReadWholeFile(request.book);
    } catch (const std::exception& error) {
        throw PackError("the book " + request.book + ": " + error.what());
    }
    if (!IsWindowsProgram(book))
        throw PackError("the book " + request.book +
                        " is not a Windows program; only books with a Windows reader are signed");
    // The marker count and the size are taken here because the next step moves the bytes away and
    // leaves the string without them.
    const std::size_t markers = CountMarkers(book);
    const std::uintmax_t bookSize = book.size();
    MustBeWhole(request.book, std::move(book));
    MustBeValidNow(request);
    if (const std::string full = LackOfRoom(request.book, bookSize); !full.empty())
        throw PackError("cannot sign " + request.book + ": " + full);

    // The signed copy gets a name no file has (never an author's); the
    // signing tool makes the file itself and writes over nothing.
    const FreshFile fresh = CreateFileBeside(request.book, "the signed copy of");
    // Creating the file only served to find a free name. It is closed and removed again because
    // the tool refuses to write to a file that exists.
    std::fclose(fresh.file);
    const std::string& partial = fresh.path;
    std::remove(partial.c_str());
    std::vector<std::string> args = {request.signingTool, "sign", "-pkcs12",
                                     request.certificate, "-h",   "sha256"};
    // The tool gets the password file's name, not the password, so the password does not appear
    // among the process's arguments.
    if (!request.passwordFile.empty())
        args.insert(args.end(), {"-readpass", request.passwordFile});
    if (!request.timestampUrl.empty())
        args.insert(args.end(), {"-ts", request.timestampUrl});
    args.insert(args.end(), {"-in", request.book, "-out", partial});

    // The signature's bytes change with its signing time: a signature that
    // happens to hold the start marker is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt uses the same arguments and so the same output name, which is why the
        // partial file is removed before the loop goes round.
        const ProgramResult result = RunProgram(args);
        if (result.exitCode != 0) {
            std::remove(partial.c_str());
            // Room is looked for again because the disk may have filled during signing; a full
            // disk then takes precedence over whatever the tool printed.
            const std::string full = LackOfRoom(request.book, bookSize);
            throw PackError("cannot sign " + request.book + ": " +
                            (full.empty() ? SigningFailure(request, result.output) : full));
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
        // The copy gets the book's permissions before the rename, so the book never stands under
        // its name with other ones. Both names are in one folder, so the rename replaces the book
        // in one step, and a failure of either call leaves the old book in place.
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
