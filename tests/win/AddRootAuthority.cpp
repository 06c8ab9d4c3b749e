// SPDX-License-Identifier: GPL-3.0-or-later

// add-root-authority FILE: puts the certificate in FILE (PEM or DER) into the current user's Root
// store, so that Schannel trusts a test's own mail server; Schannel under Wine takes no file of
// authorities. Exit 0 once it is there.

#include <windows.h>

#include <shellapi.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The certificate's DER bytes: a PEM file's base64 between its header lines, else the file as it
// is.
std::vector<BYTE> EncodedCertificate(const std::string& bytes) {
    if (bytes.find("-----BEGIN") == std::string::npos) {
        return {bytes.begin(), bytes.end()};
    }
    DWORD size = 0;
    const auto length = static_cast<DWORD>(bytes.size());
    if (!CryptStringToBinaryA(bytes.data(), length, CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr)) {
        return {};
    }
    std::vector<BYTE> der(size);
    if (!CryptStringToBinaryA(bytes.data(), length, CRYPT_STRING_BASE64HEADER, der.data(), &size,
                              nullptr, nullptr)) {
        return {};
    }
    der.resize(size);
    return der;
}

} // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: add-root-authority CERTIFICATE-FILE\n", stderr);
        return 2;
    }
    std::ifstream file(arguments[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::vector<BYTE> der = EncodedCertificate(bytes);
    if (!file || der.empty()) {
        std::fputs("add-root-authority: no certificate could be read from the file\n", stderr);
        return 1;
    }
    HCERTSTORE store =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (store == nullptr) {
        std::fprintf(stderr, "add-root-authority: the Root store cannot be opened (%lu)\n",
                     GetLastError());
        return 1;
    }
    const BOOL added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(),
                                                        static_cast<DWORD>(der.size()),
                                                        CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    const DWORD reason = GetLastError();
    CertCloseStore(store, 0);
    if (!added) {
        std::fprintf(stderr, "add-root-authority: the certificate was not added (%lu)\n", reason);
        return 1;
    }
    return 0;
}
