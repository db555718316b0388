/*
 * Scans a growing request head for line feeds, measuring the request line first and then the
 * header block, and keeps its position so that the next call resumes there.
 */
#include "HeaderLimits.h"

namespace vorlo::server {

HeaderLimits::Verdict HeaderLimits::check(std::string_view head) {
    if (complete_) {
        return Verdict::Complete;
    }
    for (; scanned_ < head.size(); ++scanned_) {
        if (head[scanned_] != '\n') {
            continue;
        }
        const size_t end = scanned_ + 1;
        if (headerStart_ == 0) {
            // Counts the bytes before the line feed, a carriage return included: 8192 pass, 8193
            // do not.
            if (scanned_ > kRequestLine) {
                return Verdict::RequestLineLong;
            }
            headerStart_ = end;
            lineStart_ = end;
            continue;
        }
        // An empty line (CRLF or a bare LF) ends the head.
        const size_t length = scanned_ - lineStart_;
        if (length == 0 || (length == 1 && head[lineStart_] == '\r')) {
            complete_ = true;
            return Verdict::Complete;
        }
        if (++lines_ > kHeaderLines || end - headerStart_ > kHeaderBytes) {
            return Verdict::HeadersLarge;
        }
        lineStart_ = end;
    }
    // A line still without its end is measured too, or it could grow unbounded.
    if (headerStart_ == 0) {
        return head.size() > kRequestLine ? Verdict::RequestLineLong : Verdict::NeedMore;
    }
    return head.size() - headerStart_ > kHeaderBytes ? Verdict::HeadersLarge : Verdict::NeedMore;
}

} // namespace vorlo::server
