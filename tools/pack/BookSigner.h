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
};

// Signs the book in place: the signed copy is made under a temporary name and
// renamed over the book only when it is complete and holds as many start
// markers as before. Throws PackError naming the file at fault, leaving the
// book as it was and no partial file.
void SignBook(const SignRequest& request);
