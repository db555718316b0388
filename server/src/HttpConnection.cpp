/*
 * Carries each request through a cycle: bytes are read into a buffer, the raw head is measured
 * before the parser gets any of it, the parsed request goes to the worker pool, and the answer
 * comes back to the strand to be written. Only then does the next request begin, so answers keep
 * the order of the requests. The state, the timer and its generation number decide together which
 * late events still count. Pending operations hold a shared pointer to the connection, which lives
 * until the last of them is gone.
 */
#include "HttpConnection.h"

#include "ApiReply.h"
#include "HttpFront.h"
#include "SecurityHeaders.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

#include <cstdio>

namespace vorlo::server {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

constexpr size_t kReadSize = 16 * 1024;

bool formEncoded(const std::string& contentType) {
    return contentType.rfind("application/x-www-form-urlencoded", 0) == 0;
}

std::string lowered(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return s;
}

} // namespace

// An endpoint that cannot be read, as when the client has already gone, leaves peer_ empty. The
// count raised here is lowered by the destructor, and HttpFront compares it with its maximum when
// accepting.
HttpConnection::HttpConnection(HttpFront& front, asio::ip::tcp::socket socket)
    : front_(front), socket_(std::move(socket)), strand_(socket_.get_executor()), timer_(strand_) {
    error_code ec;
    auto remote = socket_.remote_endpoint(ec);
    if (!ec) {
        asio::ip::address a = remote.address();
        // A v4 client of a dual-stack socket is named as v4, like one of a v4 socket.
        if (a.is_v6() && a.to_v6().is_v4_mapped()) {
            a = asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6());
        }
        peer_ = a.to_string();
    }
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    ++front_.open_;
}

HttpConnection::~HttpConnection() {
    front_.removed(this);
    --front_.open_;
}

// The connection is registered before stopping_ is read, while HttpFront::stop() sets the flag
// before it walks the list. Whichever comes first, a new connection is either found there or
// closes itself here.
void HttpConnection::start() {
    asio::post(strand_, [self = shared_from_this()] {
        self->front_.added(self.get(), self);
        self->nextRequest();
        if (self->front_.stopping_) {
            self->close();
        }
    });
}

// A request being handled or written is left alone: respond() and onWritten() see that the front
// is stopping and close after the answer.
void HttpConnection::closeIfIdle() {
    asio::post(strand_, [self = shared_from_this()] {
        if (self->state_ == State::Idle || self->state_ == State::Reading) {
            self->close();
        }
    });
}

void HttpConnection::nextRequest() {
    parser_.emplace();
    // Set just above what HeaderLimits lets through, so that its verdicts come first: 8192 + 65536
    // + 4 = 73732 bytes.
    parser_->header_limit(static_cast<uint32_t>(HeaderLimits::kRequestLine + HeaderLimits::kHeaderBytes + 4));
    parser_->body_limit(front_.settings_.bodyLimit);
    limits_.reset();
    headDone_ = false;
    method_ = "-";
    path_ = "-";
    if (buffer_.size() > 0) {
        // The next request came along with the last one.
        state_ = State::Reading;
        started_ = std::chrono::steady_clock::now();
        arm(front_.settings_.requestDeadline);
        process();
        return;
    }
    state_ = State::Idle;
    arm(front_.settings_.idleTimeout);
    read();
}

void HttpConnection::arm(std::chrono::steady_clock::duration after) {
    timer_.expires_after(after);
    // Cancelling cannot recall a wait that has already expired and is queued with no error. Its
    // older generation number tells it apart, so it does not close a connection that has moved on.
    timer_.async_wait([self = shared_from_this(), generation = ++timerGeneration_](const error_code& ec) {
        if (!ec && generation == self->timerGeneration_ && self->state_ != State::Handling) {
            // Idle too long, a request not read by its deadline, or an answer not taken in time.
            self->close();
        }
    });
}

void HttpConnection::read() {
    socket_.async_read_some(
        buffer_.prepare(kReadSize),
        [self = shared_from_this()](const error_code& ec, size_t bytes) { self->onRead(ec, bytes); });
}

void HttpConnection::onRead(const error_code& error, size_t bytes) {
    if (error) {
        close();
        return;
    }
    buffer_.commit(bytes);
    // The deadline runs from the first bytes of a request and later reads do not extend it, so a
    // client sending slowly gets no more time.
    if (state_ == State::Idle) {
        state_ = State::Reading;
        started_ = std::chrono::steady_clock::now();
        arm(front_.settings_.requestDeadline);
    }
    process();
}

// Each round either hands bytes to the parser or leaves. Until the head is complete nothing is
// parsed; the parser then stops after the header, which lets onHead() set the body limit before
// the body is taken in.
void HttpConnection::process() {
    while (true) {
        if (!headDone_) {
            const auto* bytes = static_cast<const char*>(buffer_.data().data());
            switch (limits_.check({bytes, buffer_.size()})) {
            case HeaderLimits::Verdict::NeedMore:
                read();
                return;
            case HeaderLimits::Verdict::RequestLineLong:
                refuse(414, "request line too long");
                return;
            case HeaderLimits::Verdict::HeadersLarge:
                refuse(431, "request header fields too large");
                return;
            case HeaderLimits::Verdict::Complete:
                break;
            }
        } else if (parser_->is_done()) {
            dispatch();
            return;
        } else if (buffer_.size() == 0) {
            read();
            return;
        }
        error_code ec;
        size_t used = parser_->put(buffer_.data(), ec);
        // What the parser did not use stays in the buffer; after a finished request it is the
        // start of the next one.
        buffer_.consume(used);
        // A chunked body announces no total for onHead() to judge, so its excess shows only while
        // parsing.
        if (ec == http::error::body_limit) {
            refuse(413, "request body too large");
            return;
        }
        if (ec && ec != http::error::need_more) {
            refuse(400, "malformed request");
            return;
        }
        if (!headDone_ && parser_->is_header_done()) {
            headDone_ = true;
            if (!onHead()) {
                return;
            }
        } else if (ec == http::error::need_more) {
            read();
            return;
        }
    }
}

bool HttpConnection::onHead() {
    const auto& request = parser_->get();
    std::string target(request.target());
    path_ = target.substr(0, target.find('?'));
    method_ = std::string(request.method_string());
    const size_t limit = formEncoded(lowered(std::string(request[http::field::content_type])))
                             ? front_.settings_.formBodyLimit
                             : front_.settings_.bodyLimit;
    if (parser_->content_length() && *parser_->content_length() > limit) {
        refuse(413, "request body too large");
        return false;
    }
    parser_->body_limit(limit);
    // From here on the body is parsed as far as the bytes go.
    parser_->eager(true);
    // Comes after the length check, so a client announcing too large a body gets the 413 instead
    // of an invitation to send it. The blocking write cannot mix with an answer, as none is under
    // way.
    if (!parser_->is_done() && lowered(std::string(request[http::field::expect])) == "100-continue") {
        // The client waits for this before it sends its body.
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        error_code ec;
        asio::write(socket_, asio::buffer(kContinue), ec);
        if (ec) {
            close();
            return false;
        }
    }
    return true;
}

void HttpConnection::dispatch() {
    state_ = State::Handling;
    // The request is in: the handler may take its time (the database), the deadline was for the client.
    ++timerGeneration_;
    timer_.cancel();
    auto message = parser_->release();
    auto request = std::make_shared<HttpRequest>();
    request->method = method_;
    request->target = std::string(message.target());
    request->path = path_;
    request->body = std::move(message.body());
    request->peer = peer_;
    for (const auto& field : message) {
        request->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    const bool keepAlive = message.keep_alive();
    // Keeps io_ running while the request is with a worker, when the connection may have no
    // operation pending there. Without it run() could return during a stop and the answer would
    // never be sent.
    auto work = asio::make_work_guard(front_.io_);
    asio::post(front_.workers_, [self = shared_from_this(), request, keepAlive, work]() mutable {
        HttpResponse response;
        try {
            response = self->front_.handler_.handle(*request);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "request failed: %s\n", e.what());
            response = {500, "application/json", ApiReply::error(500, "internal error").body, {}};
        }
        // A HEAD answer states the length its body would have had. Setting it before the body is
        // cleared keeps respond() from writing 0.
        if (request->method == "HEAD") {
            response.headers.emplace_back("Content-Length", std::to_string(response.body.size()));
            response.body.clear();
        }
        asio::post(self->strand_, [self, response = std::move(response), keepAlive, work]() mutable {
            self->respond(std::move(response), keepAlive);
        });
    });
}

// Closes after the answer, since the unread rest of the refused request would otherwise be taken
// for a new one.
void HttpConnection::refuse(int status, const char* message) {
    respond({status, "application/json", ApiReply::error(status, message).body, {}}, false);
}

void HttpConnection::respond(HttpResponse response, bool keepAlive) {
    keepAlive = keepAlive && !front_.stopping_;
    state_ = State::Writing;
    const double millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    front_.log_.write(method_, path_, response.status, millis);
    if (front_.metrics_) {
        front_.metrics_->request(path_, response.status, millis / 1000);
    }
    std::string reason(http::obsolete_reason(http::int_to_status(static_cast<unsigned>(response.status))));
    // Kept in a member because the asynchronous write reads from it until onWritten() runs.
    out_ = "HTTP/1.1 " + std::to_string(response.status) + " " + reason + "\r\n";
    bool lengthGiven = false;
    for (const auto& [name, value] : response.headers) {
        out_ += name + ": " + value + "\r\n";
        lengthGiven = lengthGiven || name == "Content-Length";
    }
    if (!response.contentType.empty()) {
        out_ += "Content-Type: " + response.contentType + "\r\n";
    }
    // A 304 has no body; its length would be taken for that of the copy it confirms.
    if (!lengthGiven && response.status != 304) {
        out_ += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    out_ += response.securityLines ? response.securityLines : SecurityHeaders::kLines;
    out_ += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    out_ += response.body;
    arm(front_.settings_.writeTimeout);
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this(), keepAlive](const error_code& ec, size_t) {
                          self->onWritten(ec, keepAlive);
                      });
}

void HttpConnection::onWritten(const error_code& error, bool keepAlive) {
    out_.clear();
    if (error || !keepAlive || front_.stopping_) {
        close();
        return;
    }
    nextRequest();
}

// May run twice: closing makes a pending read fail, and onRead() calls this again. Errors from a
// socket already closed are therefore ignored.
void HttpConnection::close() {
    ++timerGeneration_;
    timer_.cancel();
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    state_ = State::Idle;
}

} // namespace vorlo::server
