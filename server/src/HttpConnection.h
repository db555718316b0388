#pragma once
#include "HeaderLimits.h"
#include "HttpResponse.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vorlo::server {

class HttpFront;

// One client connection: reads requests one after the other under the front's limits and deadlines,
// has the handler answer each on a worker, writes the answers. Everything it does runs on its strand.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    // socket: accepted on a strand of its own.
    HttpConnection(HttpFront& front, boost::asio::ip::tcp::socket socket);
    ~HttpConnection();
    void start();
    // Closes the connection unless a request on it is being answered (that one then closes it).
    void closeIfIdle();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    enum class State { Idle, Reading, Handling, Writing };

    void read();
    void onRead(const boost::system::error_code& error, size_t bytes);
    // Parses what the buffer holds and goes on: reads more, refuses, or hands the request over.
    void process();
    bool onHead();
    void dispatch();
    void respond(HttpResponse response, bool keepAlive);
    void onWritten(const boost::system::error_code& error, bool keepAlive);
    void refuse(int status, const char* message);
    void nextRequest();
    void arm(std::chrono::steady_clock::duration after);
    void close();

    HttpFront& front_;
    boost::asio::ip::tcp::socket socket_;
    // The socket's: a strand of the front's threads.
    boost::asio::any_io_executor strand_;
    boost::asio::steady_timer timer_;
    unsigned timerGeneration_ = 0;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    HeaderLimits limits_;
    State state_ = State::Idle;
    bool headDone_ = false;
    std::chrono::steady_clock::time_point started_;
    std::string peer_;
    std::string method_ = "-";
    std::string path_ = "-";
    std::string out_;
};

} // namespace vorlo::server
