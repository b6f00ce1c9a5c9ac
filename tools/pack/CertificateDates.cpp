/*
 * Opens a PKCS#12 file with OpenSSL and compares its certificate's dates with a given time. Each
 * failure returns early with `read` false and a cause in `why`; the date fields are filled only
 * when the file opens. Nothing is thrown for a bad file, so the caller decides what an unreadable
 * certificate means.
 */
#include "tools/pack/CertificateDates.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

std::string TimeText(const ASN1_TIME* time) {
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
    if (!out || ASN1_TIME_print(out.get(), time) != 1)
        return "?";
    char* data = nullptr;
    // The data still belongs to the BIO, so it is copied into a string before the BIO is freed on
    // return.
    const long size = BIO_get_mem_data(out.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    // getline leaves the carriage return of a CRLF file, which would make the password wrong.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

CertificateDates ReadCertificateDates(const std::string& pfx, const std::string& passwordFile,
                                      std::time_t now) {
    CertificateDates dates;
    std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_file(pfx.c_str(), "rb"), BIO_free);
    if (!in) {
        dates.why = "it cannot be read";
        return dates;
    }
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> file(d2i_PKCS12_bio(in.get(), nullptr),
                                                         PKCS12_free);
    if (!file) {
        dates.why = "it is not a PKCS#12 (.pfx) file";
        return dates;
    }
    const std::string password = passwordFile.empty() ? std::string() : FirstLine(passwordFile);
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    if (PKCS12_parse(file.get(), password.c_str(), &key, &certificate, nullptr) != 1 ||
        !certificate) {
        // OpenSSL queues its errors per thread; clearing them keeps this one from showing up in a
        // later call.
        ERR_clear_error();
        dates.why = "it does not open with the password";
        EVP_PKEY_free(key);
        X509_free(certificate);
        return dates;
    }
    dates.read = true;
    dates.notBefore = TimeText(X509_get0_notBefore(certificate));
    dates.notAfter = TimeText(X509_get0_notAfter(certificate));
    // X509_cmp_time gives 0 when it cannot read a time, so such a date sets neither flag. A time
    // equal to `now` counts as earlier: a certificate is expired at the very second of notAfter.
    dates.notYetValid = X509_cmp_time(X509_get0_notBefore(certificate), &now) > 0;
    dates.expired = X509_cmp_time(X509_get0_notAfter(certificate), &now) < 0;
    EVP_PKEY_free(key);
    X509_free(certificate);
    return dates;
}
