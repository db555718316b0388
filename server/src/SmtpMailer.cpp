/*
 * Delivers one mail per call over SMTP through libcurl. send builds the whole message text first,
 * then libcurl pulls it piece by piece through readChunk while curl_easy_perform blocks. Each call
 * sets up its own handle and shares only the url, sender and password fixed at construction;
 * failures surface as MailError.
 */
#include "SmtpMailer.h"

#include "MailText.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace vorlo::server {

namespace {
struct Upload {
    std::string text;
    size_t done = 0;
};

// Returning 0 ends the upload: 1000 bytes read through a 600-byte buffer give 600, then 400, then
// 0.
size_t readChunk(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    size_t n = std::min(size * count, up->text.size() - up->done);
    std::memcpy(buffer, up->text.data() + up->done, n);
    up->done += n;
    return n;
}

std::string angle(const std::string& address) {
    return "<" + address + ">";
}
} // namespace

SmtpMailer::SmtpMailer(std::string url, std::string from, std::string password)
    : url_(std::move(url)), from_(std::move(from)), password_(std::move(password)) {}

void SmtpMailer::send(const Mail& mail) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        throw MailError("cannot start libcurl");
    }
    Upload up{mailText(mail, from_)};
    curl_slist* rcpt = curl_slist_append(nullptr, angle(mail.to).c_str());
    // libcurl keeps only the pointer to this list, so recipients must live until curl_easy_perform
    // is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(rcpt, curl_slist_free_all);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, angle(from_).c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl's timeouts from using signals, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A relay that offers STARTTLS is used with it.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!password_.empty()) {
        curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
    }
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        throw MailError(std::string("SMTP delivery failed: ") + curl_easy_strerror(rc));
    }
}

} // namespace vorlo::server
