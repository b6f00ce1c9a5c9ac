#pragma once
// When a signing certificate is valid: a book signed with an expired or not
// yet valid one shows as untrusted, so ebook-pack sign looks before signing.
#include <ctime>
#include <string>

struct CertificateDates {
    bool read = false;     // false: the file could not be opened with the password
    std::string why;       // when not read, the cause in words
    std::string notBefore; // "Jan  4 06:00:00 2027 GMT"
    std::string notAfter;
    bool notYetValid = false;
    bool expired = false;
};

// The dates of the signing certificate in a PKCS#12 (.pfx) file, whose
// password is the first line of `passwordFile` (empty: none), as of `now`.
CertificateDates ReadCertificateDates(const std::string& pfx, const std::string& passwordFile,
                                      std::time_t now);
