// SPDX-License-Identifier: GPL-3.0-or-later

// The only file that calls libcurl.

#include "SmtpSession.h"

#include "SendRecord.h"
#include "Utf8Path.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>

namespace {

// The server's first refusal (a reply of 4xx or 5xx) of a message: what failed, in its words.
int ServerRefusal(CURL*, curl_infotype type, char* data, std::size_t size, void* refusal) {
    // Only what came in: what went out holds the password, in base64, during AUTH.
    std::string& line = *static_cast<std::string*>(refusal);
    // Only the first refusal is kept, as later replies may merely follow from it; Send empties the
    // line before each message. The data has no terminating zero, so size is tested before
    // data[0].
    if (type != CURLINFO_HEADER_IN || !line.empty() || size == 0 ||
        (data[0] != '4' && data[0] != '5')) {
        return 0;
    }
    line.assign(data, size);
    // The reply is quoted inside a sentence, so "550 No such user" must lose its line end.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return 0;
}

// The message's bytes as libcurl reads them, with the record's line before the first.
struct TUpload {
    // What is still to be handed over; a view, so the caller's message must live until the
    // transfer ends.
    std::string_view Rest;
    const std::function<void()>* BeforeData = nullptr;
    // Tells Send whether the transfer got as far as the message's data, and so whether a failure
    // leaves its fate unknown.
    bool Began = false;
    std::exception_ptr Failure;
};

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* upload) {
    TUpload& state = *static_cast<TUpload*>(upload);
    // libcurl first asks for data once the server has accepted sender and recipient, so beforeData
    // runs once, just before the first byte.
    if (!state.Began) {
        state.Began = true;
        try {
            (*state.BeforeData)();
        } catch (...) {
            // An exception must not pass through libcurl's C code: it is kept here, the transfer
            // aborted, and Send throws it again.
            state.Failure = std::current_exception();
            return CURL_READFUNC_ABORT;
        }
    }
    // With a buffer of 65536 bytes, a message of 100000 goes out as 65536 and 34464; the next call
    // returns 0, which tells libcurl the upload is complete.
    const std::size_t taken = std::min(size * count, state.Rest.size());
    std::memcpy(buffer, state.Rest.data(), taken);
    state.Rest.remove_prefix(taken);
    return taken;
}

// libcurl's error buffer, else its words for the code.
std::string CurlWords(CURLcode code, const char* buffer) {
    return buffer[0] != '\0' ? std::string(buffer) : std::string(curl_easy_strerror(code));
}

} // namespace

// libcurl keeps pointers to Error, Refusal and CaBundle, so they live here, at an address that
// stays the same as long as the handle.
struct TSmtpSession::TState {
    CURL* Curl = nullptr;
    std::string Url;
    std::string Host;
    std::string User;
    std::string CaBundle; // the system's authorities and the one more, when one more is given
    std::string Refusal;
    char Error[CURL_ERROR_SIZE] = {};
};

// Sets what holds for every message; Send adds only what differs. Using one handle throughout lets
// libcurl keep the connection open between messages.
TSmtpSession::TSmtpSession(const TMailServer& server, const TServerAddress& address)
    : State(std::make_unique<TState>()) {
    static std::once_flag initialized;
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    State->Curl = curl_easy_init();
    State->Url = server.Url;
    State->Host = address.Host;
    State->User = server.User;
    CURL* curl = State->Curl;
    curl_easy_setopt(curl, CURLOPT_URL, State->Url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, State->Error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names this host; VERIFYPEER alone would accept any host's
    // certificate from a known authority.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!address.ImplicitTls) {
        // STARTTLS, or no message; plain SMTP only on this machine, when its server offers none.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, address.Loopback ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    }
    if (!server.User.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.User.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.Password.c_str());
    }
    if (!server.ExtraAuthority.empty()) {
        // CURLOPT_CAINFO and CURLOPT_CAINFO_BLOB each replace the system's bundle: the blob is
        // made of both, the system's bundle (libcurl's own default) first.
        char* systemBundle = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &systemBundle) == CURLE_OK &&
            systemBundle != nullptr) {
            try {
                // The newline keeps the bundle's last line from running into the first line of the
                // added authority.
                State->CaBundle = FileBytes(PathFromUtf8(systemBundle)) + "\n";
            } catch (const std::exception&) {
                // A system without its bundle trusts only the authority given.
            }
        }
        // Unlike the system's bundle, an authority that was asked for but cannot be read ends the
        // construction with FileBytes' exception.
        State->CaBundle += FileBytes(server.ExtraAuthority);
        // With NOCOPY libcurl reads CaBundle in place, so it must be complete here and not change
        // afterwards.
        curl_blob blob{State->CaBundle.data(), State->CaBundle.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    // libcurl calls the debug function only when verbose is on; with the function set, nothing is
    // printed to stderr.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, ServerRefusal);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &State->Refusal);
}

TSmtpSession::~TSmtpSession() {
    curl_easy_cleanup(State->Curl);
}

TSmtpResult TSmtpSession::Send(const std::string& sender, const std::string& recipient,
                               std::string_view message, const std::function<void()>& beforeData) {
    CURL* curl = State->Curl;
    const std::string from = "<" + sender + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + recipient + ">").c_str());
    TUpload upload{message, &beforeData, false, nullptr};
    // The recipients and upload are not copied by libcurl, so they must outlast curl_easy_perform
    // and be set anew for each message.
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // Cleared so that a failure is not explained with the words of an earlier message.
    State->Error[0] = '\0';
    State->Refusal.clear();
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    // Comes before the code is judged: the abort was caused by beforeData, not by the server or
    // the connection.
    if (upload.Failure) {
        std::rethrow_exception(upload.Failure);
    }
    if (code == CURLE_OK) {
        return {TSmtpResult::Sent, {}};
    }
    const std::string words = CurlWords(code, State->Error);
    // These codes concern the server as a whole and come before the test of Refusal: a "535" reply
    // at sign-in would otherwise pass for a refusal of this one recipient.
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return {TSmtpResult::NoServer, "Serwer " + State->Host + " nie przyjął użytkownika " +
                                           State->User + " z tym hasłem: " + State->Refusal};
    case CURLE_USE_SSL_FAILED:
        return {TSmtpResult::NoServer,
                "Serwer " + State->Host +
                    " nie oferuje STARTTLS: hasło i raporty nie pójdą bez szyfrowania (" + words +
                    ")."};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return {TSmtpResult::NoServer, "Certyfikat serwera " + State->Host +
                                           " nie został przyjęty (" + words +
                                           "); serwer z własnym urzędem certyfikacji wymaga "
                                           "wskazania pliku tego urzędu."};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        // A timeout can also strike while the message is going out; that case goes on to the tests
        // below.
        if (!upload.Began) {
            return {TSmtpResult::NoServer,
                    "Nie można połączyć się z serwerem " + State->Host + ": " + words + "."};
        }
        break;
    default:
        break;
    }
    // Tested before Began, because a recipient can be refused with "550" before any data is asked
    // for, and that concerns this message, not the server.
    if (!State->Refusal.empty()) {
        return {TSmtpResult::Refused,
                "Serwer odrzucił wiadomość do " + recipient + ": " + State->Refusal};
    }
    if (!upload.Began) {
        return {TSmtpResult::NoServer,
                "Nie można wysłać przez serwer " + State->Host + ": " + words + "."};
    }
    // The data had begun and no refusal came, so the server may or may not have taken the message.
    return {TSmtpResult::Lost, "Połączenie z serwerem " + State->Host +
                                   " przerwane w trakcie wysyłania do " + recipient + " (" + words +
                                   "): nie wiadomo, czy wiadomość doszła."};
}
