/*
 * Builds the complete message text: headers, a blank line, then the body with its line ends
 * converted.
 */
#include "MailText.h"

#include <ctime>

namespace vorlo::server {

namespace {
// Header values never carry a line break of their own.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    return out;
}
} // namespace

std::string mailText(const Mail& mail, const std::string& from) {
    char date[64];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC, to match the fixed +0000 in the format.
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    std::string text = "Date: " + std::string(date) + "\r\nFrom: " + oneLine(from) +
                       "\r\nTo: " + oneLine(mail.to) + "\r\nSubject: " + oneLine(mail.subject) +
                       "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
    for (size_t i = 0; i < mail.body.size(); ++i) {
        // Only a bare \n gains a \r; an existing \r\n passes unchanged, so no line end is doubled.
        if (mail.body[i] == '\n' && (i == 0 || mail.body[i - 1] != '\r')) {
            text += '\r';
        }
        text += mail.body[i];
    }
    return text;
}

} // namespace vorlo::server
