/*
 * Tests the two ways of sending mail: SmtpMailer against a small relay inside the test process,
 * and OutboxMailer against a temporary folder. SmtpSink listens on a loopback port and answers one
 * client on its own thread, recording the bytes it receives. The test sends a mail and then calls
 * transcript(), which joins that thread before the text is read, so no lock is needed. Failures of
 * both mailers must arrive as MailError.
 */
#include "SmtpMailer.h"
#include "OutboxMailer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace vorlo::test {

namespace {

// A one-mail SMTP relay on a loopback port that writes down what it is told.
class SmtpSink {
public:
    // sin_port stays 0, so the system picks a free port and getsockname reads it back. The socket
    // listens before the thread starts, so a client that connects early waits in the queue until
    // accept.
    SmtpSink() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        bind(listener_, reinterpret_cast<sockaddr*>(&a), size);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~SmtpSink() {
        // Wakes an accept that is still waiting because no client came; otherwise the join would
        // never return.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    int port() const { return port_; }
    // Everything the client sent, once the conversation is over.
    std::string transcript() {
        thread_.join();
        // The destructor joins thread_ again, and joining a thread that was already joined throws.
        // This empty thread gives it something to join.
        thread_ = std::thread([] {});
        return transcript_;
    }

private:
    void serve() {
        int c = accept(listener_, nullptr, nullptr);
        if (c < 0) {
            return;
        }
        // A client that falls silent ends the conversation after 10 s, so a join cannot hang on
        // it.
        timeval timeout{10, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        auto say = [c](const std::string& s) { send(c, s.data(), s.size(), MSG_NOSIGNAL); };
        say("220 sink ESMTP\r\n");
        // TCP may deliver half a line or several at once, so bytes collect here until a full line
        // ending in CRLF can be taken off the front.
        std::string pending;
        bool inData = false;
        char buffer[4096];
        ssize_t n;
        while ((n = recv(c, buffer, sizeof buffer, 0)) > 0) {
            transcript_.append(buffer, static_cast<size_t>(n));
            pending.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = pending.find("\r\n")) != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                // Between DATA and the line with a single dot, lines are mail text and get no
                // answer, even if they look like commands.
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        say("250 queued\r\n");
                    }
                } else if (line.rfind("EHLO", 0) == 0) {
                    // The dash after 250 says that more lines follow; the space marks the last
                    // one.
                    say("250-sink\r\n250 8BITMIME\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    say("354 go on\r\n");
                } else if (line == "QUIT") {
                    say("221 bye\r\n");
                    close(c);
                    return;
                } else {
                    say("250 ok\r\n");
                }
            }
        }
        close(c);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string transcript_;
};

TEST(SmtpMailerTest, HandsTheMailToTheRelay) {
    SmtpSink sink;
    server::SmtpMailer mailer("smtp://127.0.0.1:" + std::to_string(sink.port()), "vorlo@example.com", "");
    // The subject tries to smuggle in a Bcc header, and the body has bare line feeds.
    mailer.send({"ana@example.com", "Your code\r\nBcc: eve@example.com", "Code: ABCD-EFGH\nBye\n"});
    std::string said = sink.transcript();
    EXPECT_NE(said.find("MAIL FROM:<vorlo@example.com>"), std::string::npos) << said;
    EXPECT_NE(said.find("RCPT TO:<ana@example.com>"), std::string::npos) << said;
    EXPECT_EQ(said.find("RCPT TO:<eve"), std::string::npos) << said;
    // CR and LF each became a space, so the Bcc text stays inside the subject line.
    EXPECT_NE(said.find("\r\nSubject: Your code  Bcc: eve@example.com\r\n"), std::string::npos) << said;
    // The blank line ends the headers, and each bare line feed of the body arrives as CRLF.
    EXPECT_NE(said.find("\r\n\r\nCode: ABCD-EFGH\r\nBye\r\n"), std::string::npos) << said;
}

TEST(SmtpMailerTest, AnUnreachableRelayIsAnError) {
    // Binding and closing a socket yields a port number that was free a moment ago, so connecting
    // to it should be refused.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    bind(probe, reinterpret_cast<sockaddr*>(&a), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&a), &size);
    int port = ntohs(a.sin_port);
    close(probe); // nothing listens there now
    server::SmtpMailer mailer("smtp://127.0.0.1:" + std::to_string(port), "vorlo@example.com", "");
    EXPECT_THROW(mailer.send({"ana@example.com", "s", "b"}), server::MailError);
}

TEST(OutboxMailerTest, EachMailIsOneWholeFileAndAMissingFolderIsAnError) {
    TempDir dir;
    server::OutboxMailer outbox(dir.path());
    outbox.send({"ana@example.com", "One", "first\n"});
    outbox.send({"bor@example.com", "Two", "second\n"});
    std::vector<std::string> mails;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().extension(), ".eml") << e.path();
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        mails.push_back(text.str());
    }
    ASSERT_EQ(mails.size(), 2u);
    // A directory is listed in no fixed order, so each file may belong to either recipient.
    for (const auto& m : mails) {
        EXPECT_TRUE(m.find("To: ana@example.com\r\n") != std::string::npos ||
                    m.find("To: bor@example.com\r\n") != std::string::npos)
            << m;
    }
    server::OutboxMailer nowhere(dir.path() + "/missing");
    EXPECT_THROW(nowhere.send({"ana@example.com", "s", "b"}), server::MailError);
}

} // namespace

} // namespace vorlo::test
