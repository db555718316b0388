/*
 * Delivers a mail by writing it to a hidden temporary file, flushing it and renaming it to its
 * .eml name in the same folder. Each failing step throws MailError.
 */
#include "OutboxMailer.h"

#include "MailText.h"
#include "ServiceCodes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace vorlo::server {

namespace {
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal can interrupt the write before any byte is out; that is retried. A short write
        // just advances done.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw MailError(std::string("cannot write to the outbox: ") + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
}
} // namespace

OutboxMailer::OutboxMailer(std::string folder) : folder_(std::move(folder)) {}

void OutboxMailer::send(const Mail& mail) {
    // A unique name that sorts by time, written under a temporary name first so that a reader never
    // sees half a mail.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char stamp[40];
    // Zero padding makes text order equal time order: 5 ns is written as 000000005.
    std::snprintf(stamp, sizeof stamp, "%012lld.%09ld", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::string name = std::string(stamp) + "-" + ServiceCodes::normalize(ServiceCodes::generate());
    std::string temporary = folder_ + "/." + name + ".tmp";
    std::string final = folder_ + "/" + name + ".eml";
    // O_EXCL fails on an existing name instead of overwriting it, and mode 0600 limits the file to
    // its owner.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw MailError(std::string("cannot create a file in the outbox: ") + std::strerror(errno));
    }
    try {
        writeAll(fd, mailText(mail, "vorlo-server@localhost"));
        // Flushed before the rename, so the final name never appears ahead of the content being
        // written out.
        if (::fsync(fd) != 0) {
            throw MailError(std::string("cannot flush the outbox file: ") + std::strerror(errno));
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        // The caller still gets the original error, with the descriptor closed and the partial
        // file removed.
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), final.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw MailError(std::string("cannot move the mail into the outbox: ") + std::strerror(errno));
    }
}

} // namespace vorlo::server
