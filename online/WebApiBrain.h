#pragma once
#include "game/Banner.h"
#include "menus/BoardAnswer.h"
#include "menus/RecordValue.h"
#include "online/News.h"
#include "online/Player.h"
#include "online/StoredJumps.h"
#include "online/Tournament.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kite {
struct HttpResponse;
}
class User;

// The one part of the game that talks to the game's web server: seven requests, their answers
// handed to one callback slot per request kind, and the news, banners and tournaments of the last
// good answer (news and banners also kept in the settings store across runs).
//
// Starting a request stores its callback in the slot of its kind, replacing the one before; every
// answer of that kind goes to whatever the slot holds when it arrives. Without a configured
// server every request fails on the next frame as if no connection could be made.
class WebApiBrain {
public:
    using NewsCallback =
        std::function<void(long code, std::vector<News>, std::vector<Banner>, std::vector<Tournament>)>;
    /// `stored` is what the server holds of the asker's counted jumps.
    using StandingsCallback = std::function<void(bool ok, int tournamentId, std::vector<Player> rows,
                                                 int total, int place, StoredJumps stored)>;
    /// An upload's answer: the standings answer with the HTTP status (-1 without a connection).
    using UploadCallback = std::function<void(long code, bool ok, int tournamentId, std::vector<Player> rows,
                                              int total, int place, StoredJumps stored)>;
    /// A sign-up's status and, when the server refused the request (4xx), the reason it gave.
    using SignupCallback = std::function<void(long code, const std::string& refusal)>;
    using ServiceCallback = std::function<void(long code, int type, const rapidjson::Value& data)>;
    /// The status of a report of the player's records (-1 without a connection).
    using RecordsCallback = std::function<void(long code)>;
    using BoardCallback = std::function<void(const BoardAnswer& answer)>;

    /// The process-wide client, created on first use.
    static WebApiBrain* getInstance();
    /// Loads the last ids and the stored news and banner answers.
    WebApiBrain();

    /// Asks for news, banners and tournaments; the flag has no effect.
    void whatIsNew(bool flag, NewsCallback callback);
    /// Uploads the tournament's pending results for that player.
    void jumpForTournament(const Tournament& tournament, const User& user, UploadCallback callback);
    /// Whether an upload answered with that status will never be taken, however often it is sent.
    static bool refusedForGood(long code);
    /// Asks for news, banners and tournaments unless an answer to that came at most `maxAge`
    /// seconds ago or the question is under way.
    void whatIsNewIfOlderThan(int64_t maxAge);
    /// Registers or updates the profile.
    void signUp(const User& user, SignupCallback callback);
    /// Asks the server to resolve a service code, sent exactly as typed.
    void processServiceCode(const std::string& code, ServiceCallback callback);
    /// Asks for one tournament's standings.
    void updateStandingsForTournament(const Tournament& tournament, const User& user,
                                      StandingsCallback callback);

    /// Reports the player's best values, (board, value) pairs, for the server's record boards.
    void reportRecords(const User& user, const std::vector<RecordValue>& records, RecordsCallback callback);
    /// Asks for one record board's top rows and, with the secret of a registered player, that
    /// player's place on it.
    void leaderboard(int board, const std::string& secret, BoardCallback callback);

    /// Standard Base64 of the text's bytes (no key is involved, whatever the name says).
    static std::string encryptString(const std::string& text);
    /// Stores a news or banner array as {"news" : [...]} or {"banners" : [...]}; any other key
    /// throws "INVALID KEY: <key>".
    void saveResponseToSettings(const rapidjson::Value& array, const std::string& key);
    /// Appends the news of the array whose duration is "1".
    void initializeNews(const rapidjson::Value& array);
    /// Appends a banner per element of the array.
    void initializeBanners(const rapidjson::Value& array);

    /// The answers as they arrive from the HTTP client (also the entry points of the fuzz tests).
    void onWhatIsNew(const kite::HttpResponse& response);
    /// A jump or standings answer, handed to that callback.
    void onStandings(const kite::HttpResponse& response, StandingsCallback callback);
    void onService(const kite::HttpResponse& response);
    /// A record board's answer, handed to that callback.
    static void onBoard(const kite::HttpResponse& response, const BoardCallback& callback);

    const std::vector<News>& news() const { return _news; }
    const std::vector<Banner>& banners() const { return _banners; }
    const std::vector<Tournament>& tournaments() const { return _tournaments; }
    int lastNewsId() const { return _lastNewsId; }
    int lastBannerId() const { return _lastBannerId; }

private:
    using Handler = std::function<void(WebApiBrain&, const kite::HttpResponse&)>;
    // Each kind of request goes on a lane of its own: one that hangs holds up no other kind.
    void get(const char* kind, const std::string& path, Handler handler);
    void post(const char* kind, const std::string& path, const std::string& body, Handler handler);
    void send(const char* kind, bool isPost, const std::string& path, const std::string& body,
              Handler handler);
    void loadStored(const char* key, const char* member, const char* fallback, bool news);
    void callNews(long code) const;

    NewsCallback _newsCallback;
    UploadCallback _jumpCallback;
    // When the last answer to "what is new" came (the game's clock), and whether one is awaited.
    std::optional<int64_t> _newsAnsweredAt;
    bool _newsAsked = false;
    SignupCallback _signupCallback;
    StandingsCallback _standingsCallback;
    ServiceCallback _serviceCallback;
    RecordsCallback _recordsCallback;
    BoardCallback _boardCallback;
    std::vector<News> _news;
    std::vector<Banner> _banners;
    std::vector<Tournament> _tournaments;
    int _lastNewsId = 0;
    int _lastBannerId = 0;
    // Answers that arrive after this client is gone are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
