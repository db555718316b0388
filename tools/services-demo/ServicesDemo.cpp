// A headless scene that uses every engine service once and logs what each one did:
//   services-demo --data-dir DIR [--assets DIR] [other run options]
// Exits with 0 when every service worked, 1 otherwise.
#include "engine/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Base64.h"
#include "engine/Browser.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "engine/WebView.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Clicks the edit box, types into it and presses Return.
constexpr const char* kScript = "2:down:240:160 2:up 3:text:hello 4:text:%20kite 5:key:return";
// Upper bound on the frames spent waiting for the HTTP answer. Each waiting frame sleeps at least
// 1 ms, so this allows roughly three seconds or more before the demo gives up.
constexpr int kMaxWaitFrames = 3000;

// Answers one GET on 127.0.0.1 with "pong"; the port comes back through `port`.
std::thread pongServer(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in `address` is still 0, so bind lets the system pick a free one and getsockname
    // reads it back. Because listen runs before this function returns, a client may connect before
    // the thread has reached accept; the connection waits in the queue.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 1) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Failure is reported as port -1 with an empty thread, which is not joinable, so the
        // destructor of ServicesDemo skips it.
        port = -1;
        return std::thread();
    }
    port = ntohs(address.sin_port);
    // Gives up waiting for the request after a while, so that the demo always ends.
    timeval patience{5, 0};
    // On the listening socket this timeout makes accept fail after five seconds without a
    // connection. The join in the destructor depends on it to return when no request ever comes.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // The descriptor is captured by value: from here on the thread owns the listening socket and
    // closes it.
    return std::thread([fd] {
        int client = accept(fd, nullptr, nullptr);
        if (client >= 0) {
            char buffer[4096];
            std::string request;
            ssize_t n;
            // TCP may deliver the request in pieces, so bytes are collected until the blank line
            // that ends the headers. A closed connection or a read error ends the loop too.
            while (request.find("\r\n\r\n") == std::string::npos &&
                   (n = read(client, buffer, sizeof buffer)) > 0) {
                request.append(buffer, static_cast<size_t>(n));
            }
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\npong";
            // The length leaves out the terminating zero, so the body is exactly the 4 bytes that
            // Content-Length states. MSG_NOSIGNAL turns a client that has gone away into an error
            // return instead of a SIGPIPE that would end the process.
            send(client, answer, sizeof answer - 1, MSG_NOSIGNAL);
            close(client);
        }
        close(fd);
    });
}

// Starts every check in onLaunched, then lets everyFrame collect the late results and stop the
// director. Four flags carry the outcome to main through allWorked: settings, audio, HTTP and edit
// box. Base64 and the web view are merely logged and cannot fail the run.
class ServicesDemo : public kite::AppDelegate, public kite::EditBoxDelegate {
public:
    bool onLaunched() override {
        // Must be set before useHttp, whose callback compares its own thread with this one.
        _mainThread = std::this_thread::get_id();
        kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist");
        auto scene = kite::Scene::create();
        kite::Director::instance().runWithScene(scene);
        useStore();
        useAudio();
        useHttp();
        useTheRest(*scene);
        _box = kite::EditBox::create({200, 20}, "energy_bar.png");
        _box->setPosition(240, 160);
        _box->setFont("Dosis-Regular.otf", 12);
        _box->setFontColor({60, 60, 60});
        _box->setMaxLength(25);
        // The capitals flag is why the script types "hello kite" while editBoxReturn expects
        // "HELLO KITE".
        _box->setInputFlag(kite::EditBoxInputFlag::AllCapitals);
        _box->setReturnLabel("send");
        _box->setDelegate(this);
        scene->addChild(_box, 203, 407);
        // The callback holds a bare `this`, so the demo object has to outlive the frames; main
        // keeps it on its stack for the whole run.
        scene->scheduleEveryFrame([this](float) { everyFrame(); }, "demo");
        return true;
    }
    void onEnterBackground() override { kite::Settings::instance().flush(); }
    void onEnterForeground() override {}

    void editBoxEditingDidBegin(kite::EditBox*) override { kite::log("editbox: editing began"); }
    void editBoxTextChanged(kite::EditBox*, const std::string& text) override {
        kite::log("editbox: text is now \"%s\"", text.c_str());
    }
    void editBoxEditingDidEnd(kite::EditBox* box) override {
        kite::log("editbox: editing ended with \"%s\"", box->getText().c_str());
    }
    void editBoxReturn(kite::EditBox* box) override {
        // Set on Return alone, so typing the right text without pressing Return leaves the check
        // failed.
        _typed = box->getText() == "HELLO KITE";
        kite::log("editbox: returned \"%s\": %s", box->getText().c_str(), _typed ? "ok" : "FAILED");
    }

    bool allWorked() const { return _stored && _played && _answered && _typed; }

    // Destroying a joinable std::thread terminates the program, so the server is joined first.
    // This can take up to the five seconds of the accept timeout if no client connected.
    ~ServicesDemo() override {
        if (_server.joinable()) {
            _server.join();
        }
    }

private:
    // Writes one value of each type for checkStore to compare later. The run counter changes with
    // each run, so a stale file from an earlier run cannot pass as a fresh one. The text includes
    // a line break, an equals sign and bytes outside ASCII, so the comparison covers those as
    // well.
    void useStore() {
        kite::Settings& store = kite::Settings::instance();
        int runs = store.getInt("DEMO_RUNS", 0);
        kite::log("settings: this folder saw %d earlier runs", runs);
        store.setInt("DEMO_RUNS", runs + 1);
        store.setString("DEMO_TEXT", "two\nlines = \xc3\xa9");
        store.setFloat("DEMO_FLOAT", 0.1f);
        store.setBool("DEMO_BOOL", true);
        _expectedRuns = runs + 1;
    }
    // After a frame end the values must be on disk: read them back with a store of our own.
    void checkStore() {
        // A separate object rather than the singleton, whose in-memory values would match even if
        // nothing had been written.
        kite::Settings copy;
        copy.open(kite::Application::instance().options().dataDir);
        // The float is compared exactly: the stored form has to give back the same 0.1f, not a
        // rounded neighbour.
        _stored = !kite::Settings::instance().isDirty() && copy.getInt("DEMO_RUNS") == _expectedRuns &&
                  copy.getString("DEMO_TEXT") == "two\nlines = \xc3\xa9" &&
                  copy.getFloat("DEMO_FLOAT") == 0.1f && copy.getBool("DEMO_BOOL");
        kite::log("settings: round trip through the disk: %s (DEMO_RUNS=%d)", _stored ? "ok" : "FAILED",
                  copy.getInt("DEMO_RUNS"));
    }

    void useAudio() {
        kite::Audio& audio = kite::Audio::instance();
        audio.preload("audio/22_tada.mp3");
        unsigned id = audio.play("audio/22_tada.mp3", false, 1, -0.25f, 0.9f);
        const auto& played = audio.playLog();
        // An id of 0 counts as failure. The empty test comes first because back() on an empty log
        // is undefined.
        _played = id != 0 && !played.empty() && played.back().file == "audio/22_tada.mp3";
        kite::log("audio: played audio/22_tada.mp3 as id %u, gain %.1f, pan %.2f: %s", id,
                  played.empty() ? 0.0 : played.back().gain, played.empty() ? 0.0 : played.back().pan,
                  _played ? "ok" : "FAILED");
    }

    void useHttp() {
        int port = 0;
        _server = pongServer(port);
        if (port < 0) {
            kite::log("http: cannot listen on the loopback address");
            // Clearing the flag keeps everyFrame from waiting out all its frames for an answer
            // that cannot come; _answered stays false, so the run still fails.
            _waitingForHttp = false;
            return;
        }
        std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ping";
        // The flag is cleared for a failed response too, so an error ends the wait. Success needs
        // status 200, the exact body and delivery on the main thread.
        kite::Http::instance().get(url, [this](const kite::HttpResponse& r) {
            bool onMain = std::this_thread::get_id() == _mainThread;
            _answered = r.ok && r.code == 200 && r.body == "pong" && onMain;
            _waitingForHttp = false;
            kite::log("http: answer %d \"%s\" on the main thread: %s", r.code, r.body.c_str(),
                      _answered ? "ok" : "FAILED");
        });
        kite::log("http: asked %s", url.c_str());
    }

    void useTheRest(kite::Scene& scene) {
        kite::log("base64: \"kite\" is %s", kite::base64Encode("kite").c_str());
        auto web = kite::WebView::create({300, 100});
        web->setPosition(240, 60);
        scene.addChild(web, 303);
        web->loadURL("http://127.0.0.1/web/#!/tournaments_list?u=DEMO");
        // Relies on loadURL having just added an entry to the list that back() reads.
        kite::log("webview: recorded %s", kite::WebView::loaded().back().c_str());
    }

    void everyFrame() {
        ++_frames;
        // The first frame's end wrote the store; this is the second frame.
        if (_frames == 2) {
            checkStore();
        }
        // The answer comes from another thread; a headless frame takes no time, so give it some.
        if (_waitingForHttp && _frames < kMaxWaitFrames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The lower limit leaves time for the default script, whose last event is at frame 5. An
        // answer at frame 4 thus ends the demo at frame 11, and no answer at all ends it at frame
        // 3000.
        if (_frames > 10 && (!_waitingForHttp || _frames >= kMaxWaitFrames)) {
            kite::log("services demo: settings %s, audio %s, http %s, edit box %s", _stored ? "ok" : "FAILED",
                      _played ? "ok" : "FAILED", _answered ? "ok" : "FAILED", _typed ? "ok" : "FAILED");
            kite::Director::instance().end();
        }
    }

    std::thread::id _mainThread;
    std::shared_ptr<kite::EditBox> _box;
    std::thread _server;
    int _expectedRuns = 0;
    int _frames = 0;
    bool _waitingForHttp = true;
    bool _stored = false;
    bool _played = false;
    bool _answered = false;
    bool _typed = false;
};

} // namespace

int main(int argc, char** argv) {
    kite::RunOptions options;
    std::string error;
    // A bad command line exits with 2, which keeps it apart from the 1 of a failed check.
    if (!kite::Application::parseArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "services-demo: %s\n", error.c_str());
        return 2;
    }
    // checkStore opens this folder a second time to read the values back, so the demo cannot do
    // without it.
    if (options.dataDir.empty()) {
        std::fprintf(stderr, "services-demo: --data-dir DIR is needed\n");
        return 2;
    }
    options.headless = true;
    // A script from the command line replaces the built-in one entirely; it must itself enter the
    // expected text and press Return for the edit box check to pass.
    if (options.input.empty()) {
        options.input = kScript;
    }
    ServicesDemo demo;
    int code = kite::Application::instance().run(demo, options);
    return code == 0 && demo.allWorked() ? 0 : 1;
}
