// ebook-pack sign: the command line of the book signer.
#include "tools/ebook-pack/Commands.h"
#include "tools/pack/BookSigner.h"

#include <cstdio>

// Options and BOOK may come in any order, and an option given twice keeps its last value. Main
// turns a UsageError thrown here into exit code 2.
int RunSign(const std::vector<std::string>& args) {
    SignRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Tested before the ++i below, so that args[++i] stays inside args. In "sign a.exe --cert"
        // the option is the last argument, hasValue is false and the error names it.
        if ((arg == "--cert" || arg == "--password-file" || arg == "--timestamp") && !hasValue)
            throw UsageError{arg + " needs a value"};
        if (arg == "--cert")
            request.certificate = args[++i];
        else if (arg == "--password-file")
            request.passwordFile = args[++i];
        else if (arg == "--timestamp")
            request.timestampUrl = args[++i];
        else if (arg == "--allow-expired")
            request.allowExpired = true;
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option " + arg};
        else if (request.book.empty())
            request.book = arg;
        else
            throw UsageError{"sign takes one BOOK, not " + request.book + " and " + arg};
    }
    if (request.book.empty())
        throw UsageError{"sign needs the BOOK"};
    if (request.certificate.empty())
        throw UsageError{"sign needs --cert FILE.pfx"};
    // An exception from SignBook goes straight to main, so the line below is printed only once it
    // has returned.
    SignBook(request);
    std::fprintf(stderr, "ebook-pack sign: %s signed with %s\n", request.book.c_str(),
                 request.certificate.c_str());
    return 0;
}
