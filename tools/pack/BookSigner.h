#pragma once
// ebook-pack sign: an Authenticode signature on a finished book, made by
// osslsigncode. Windows reads the signature from the certificate table that
// follows the last entry; the reader's scans pass over it, as it holds no
// start marker.
#include <string>

struct SignRequest {
    std::string book;
    std::string certificate;  // a PKCS#12 (.pfx) file: key and certificates
    std::string passwordFile; // empty: the certificate has no password
    std::string timestampUrl; // empty: no time stamp
    std::string signingTool = "osslsigncode";
    bool allowExpired = false; // sign with a certificate that is not valid now
};

// Signs the book in place: the signed copy is made under a fresh name and
// renamed over the book only when it is complete and holds as many start
// markers as before. Refuses a book that is not whole (no entries, an entry
// that does not inflate), a certificate that is expired or not yet valid
// (unless allowExpired), and a disk without room for the signed copy. Throws
// PackError naming the file at fault and the cause, leaving the book as it
// was and no partial file.
void SignBook(const SignRequest& request);
