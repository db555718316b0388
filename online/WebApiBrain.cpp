/*
 * Sends the game's requests to its web server and turns the answers into callbacks, events and
 * stored lists. Each public request fills its callback slot, builds a path or a Base64 body and
 * goes through get() or post() to send(), which hands the answer to a handler on this object. The
 * handlers parse the JSON and call a copy of the callback, so a callback may start the next
 * request of its kind. Answers about news also replace the lists in memory and update the settings
 * store, from which the constructor restores news and banners at the next start.
 */
#include "online/WebApiBrain.h"

#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "online/JsonText.h"
#include "online/ServerConfig.h"
#include "online/User.h"
#include "platform/GameEvents.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {
constexpr const char* kNewsKey = "STORED_NEWS_RESPONSE";
constexpr const char* kBannersKey = "STORED_BANNERS_RESPONSE";
// A default is a whole document with an empty array, so an absent setting takes the same parsing
// path as a stored answer.
constexpr const char* kNewsDefault = "{ \"news\" : []}";
constexpr const char* kBannersDefault = "{ \"banners\" : []}";
constexpr const char* kNewsLastId = "STORED_NEWS_LAST_ID";
constexpr const char* kBannersLastId = "STORED_BANNERS_LAST_ID";
constexpr const char* kTournamentsLastUpdate = "STORED_TOURNAMENTS_LAST_UPDATE";

// Gives null both for a missing member and for one of another type. The pointer leads into the
// given value and is valid only while that value lives unchanged.
const rapidjson::Value* arrayMember(const rapidjson::Value& doc, const char* key) {
    const rapidjson::Value* v = JsonText::member(doc, key);
    return v != nullptr && v->IsArray() ? v : nullptr;
}

// The index of the highest id; the first of equal highest ids wins.
template <class T> int highestId(const std::vector<T>& items) {
    // The list must not be empty, since the element at index 0 is read without a check; the
    // callers test for that first.
    size_t best = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].id() > items[best].id()) {
            best = i;
        }
    }
    return items[best].id();
}

StoredJumps storedJumps(const rapidjson::Value& doc) {
    // A missing count becomes -1, which keeps "the server said nothing" apart from a true count of
    // 0 jumps.
    return {JsonText::getInt(doc, "jumps").value_or(-1), JsonText::getFloat(doc, "score").value_or(0)};
}

// A banner object: "position", "id" and the integers of "sponsors" (other elements are skipped). A
// value that is not an object, or missing members, give position 0, id 0 and no sponsors.
Banner bannerFrom(const rapidjson::Value& json) {
    std::vector<int> sponsors;
    if (const rapidjson::Value* list = JsonText::member(json, "sponsors"); list && list->IsArray()) {
        for (const rapidjson::Value& s : list->GetArray()) {
            // IsInt() is false for 2.5, for a quoted "3" and for numbers outside the range of int,
            // so such elements drop out here.
            if (s.IsInt()) {
                sponsors.push_back(s.GetInt());
            }
        }
    }
    return Banner(JsonText::getInt(json, "position").value_or(0), JsonText::getInt(json, "id").value_or(0),
                  std::move(sponsors));
}
} // namespace

WebApiBrain* WebApiBrain::getInstance() {
    // The object is never deleted, so the pointer stays valid up to the end of the process.
    static WebApiBrain* instance = new WebApiBrain();
    return instance;
}

WebApiBrain::WebApiBrain() {
    kite::Settings& store = kite::Settings::instance();
    // The last ids have keys of their own and are read as stored, not worked out from the lists
    // loaded below. Tournaments are not stored, so that list stays empty until an answer brings
    // some.
    _lastNewsId = store.getInt(kNewsLastId, 0);
    _lastBannerId = store.getInt(kBannersLastId, 0);
    loadStored(kNewsKey, "news", kNewsDefault, true);
    loadStored(kBannersKey, "banners", kBannersDefault, false);
}

void WebApiBrain::loadStored(const char* key, const char* member, const char* fallback, bool news) {
    rapidjson::Document doc;
    // Stored text that does not parse leaves the list empty; the setting itself is not touched.
    if (!JsonText::parse(kite::Settings::instance().getString(key, fallback), doc)) {
        return;
    }
    if (const rapidjson::Value* array = arrayMember(doc, member)) {
        // The array belongs to the local document, so it has to be read before this method
        // returns.
        news ? initializeNews(*array) : initializeBanners(*array);
    }
}

// ---------------------------------------------------------------------------------------------
// Requests

void WebApiBrain::whatIsNew(bool, NewsCallback callback) {
    _newsCallback = std::move(callback);
    char path[64];
    // Gives "api/?news=0&banners=0&tournaments=true", 38 characters, well within the buffer. The
    // ids kept in _lastNewsId and _lastBannerId are not part of the request.
    std::snprintf(path, sizeof path, "api/?news=%i&banners=%i&tournaments=%s", 0, 0, "true");
    // Set before the request starts, so that the handler clearing it cannot run first and leave it
    // stuck at true.
    _newsAsked = true;
    get("news", path, [](WebApiBrain& self, const kite::HttpResponse& r) {
        // Both fields are updated before the answer is processed, so a callback that calls
        // whatIsNewIfOlderThan() already sees this answer as arrived. A failed answer counts too,
        // which keeps an unreachable server from being asked again before maxAge has passed.
        self._newsAsked = false;
        self._newsAnsweredAt = kite::Clock::now();
        self.onWhatIsNew(r);
    });
}

void WebApiBrain::whatIsNewIfOlderThan(int64_t maxAge) {
    // With an answer at 1000 and a maxAge of 60, a call at 1060 sends nothing, one at 1061 asks
    // again, and so does one at 990.
    const int64_t now = kite::Clock::now();
    // A clock set back makes an answer look young for ever: that counts as old.
    const bool young = _newsAnsweredAt && now >= *_newsAnsweredAt && now - *_newsAnsweredAt <= maxAge;
    if (!young && !_newsAsked) {
        // The empty callback replaces the one in the slot, so the result of this request shows
        // only in the events and the lists.
        whatIsNew(true, nullptr);
    }
}

void WebApiBrain::jumpForTournament(const Tournament& tournament, const User& user, UploadCallback callback) {
    _jumpCallback = std::move(callback);
    post("jump", "api/jump", "data=" + encryptString(tournament.toPendingResultsJsonString(user)),
         [](WebApiBrain& self, const kite::HttpResponse& r) {
             // The copy keeps the function alive while it runs, even if it starts another upload
             // and so overwrites the slot. The inner lambda may capture it and the response by
             // reference because onStandings() calls it before returning.
             UploadCallback callback = self._jumpCallback;
             self.onStandings(
                 r, [&](bool ok, int id, std::vector<Player> rows, int total, int place, StoredJumps stored) {
                     if (callback) {
                         callback(r.code, ok, id, std::move(rows), total, place, stored);
                     }
                 });
         });
}

// True for 400, 403 or 404, for example; false for 408, 429, any 5xx and the negative code of a
// missing connection, so those uploads stay worth repeating.
bool WebApiBrain::refusedForGood(long code) {
    // A time-out or a crowded server may take the same upload later; any other refusal of the
    // request itself (a closed tournament, a forbidden or unknown player, a bad result) will not.
    return code >= 400 && code <= 499 && code != 408 && code != 429;
}

void WebApiBrain::signUp(const User& user, SignupCallback callback) {
    _signupCallback = std::move(callback);
    post("signup", "api/signup", "data=" + encryptString(user.toJsonString()),
         [](WebApiBrain& self, const kite::HttpResponse& r) {
             SignupCallback callback = self._signupCallback;
             if (!callback) {
                 return;
             }
             std::string refusal;
             rapidjson::Document doc;
             // The reason is looked for only in a 4xx answer whose body parses. A 409 with
             // {"error":"taken"} calls back with 409 and "taken"; a 500, or a 4xx with no readable
             // body, gives the code and an empty reason.
             if (r.code >= 400 && r.code <= 499 && JsonText::parse(r.body, doc)) {
                 refusal = JsonText::getString(doc, "error").value_or("");
             }
             callback(r.code, refusal);
         });
}

void WebApiBrain::processServiceCode(const std::string& code, ServiceCallback callback) {
    _serviceCallback = std::move(callback);
    rapidjson::Document doc(rapidjson::kObjectType);
    // Building a JSON object instead of joining text keeps quotes or backslashes in the typed code
    // part of the value.
    doc.AddMember("key", JsonText::string(code, doc.GetAllocator()), doc.GetAllocator());
    post("service", "api/service", "data=" + encryptString(JsonText::write(doc)),
         [](WebApiBrain& self, const kite::HttpResponse& r) { self.onService(r); });
}

void WebApiBrain::updateStandingsForTournament(const Tournament& tournament, const User& user,
                                               StandingsCallback callback) {
    _standingsCallback = std::move(callback);
    // The server reads this object as formatted here, spaces included.
    std::string object;
    // Only an active tournament sends a jump number, which is two less than currentJump(): a
    // current jump of 5 sends "jump_number" : 3. For any other status the key is left out
    // altogether.
    if (tournament.status() == Tournament::STATUS_ACTIVE) {
        object = "{\"tournament_id\" : " + std::to_string(tournament.id()) +
                 ", \"jump_number\" : " + std::to_string(tournament.currentJump() - 2) +
                 ", \"user_secret\" : \"" + user.get_id() + "\"}";
    } else {
        object = "{\"tournament_id\" : " + std::to_string(tournament.id()) + ", \"user_secret\" : \"" +
                 user.get_id() + "\"}";
    }
    get("standings", "api/standings?data=" + encryptString(object),
        [](WebApiBrain& self, const kite::HttpResponse& r) { self.onStandings(r, self._standingsCallback); });
}

void WebApiBrain::reportRecords(const User& user, const std::vector<RecordValue>& records,
                                RecordsCallback callback) {
    _recordsCallback = std::move(callback);
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    doc.AddMember("user_secret", JsonText::string(user.get_id(), a), a);
    rapidjson::Value list(rapidjson::kArrayType);
    for (const RecordValue& r : records) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("board", r.board, a);
        item.AddMember("value", r.value, a);
        // A record without a replay has no "replay" key at all, rather than an empty string.
        if (!r.replay.empty()) {
            item.AddMember("replay", JsonText::string(r.replay, a), a);
        }
        // PushBack() moves the item into the list and leaves it null, which is why each record
        // builds a new one. AddMember() below does the same to the list.
        list.PushBack(item, a);
    }
    doc.AddMember("records", list, a);
    post("records", "api/records", "data=" + encryptString(JsonText::write(doc)),
         [](WebApiBrain& self, const kite::HttpResponse& r) {
             if (RecordsCallback callback = self._recordsCallback) {
                 callback(r.code);
             }
         });
}

void WebApiBrain::leaderboard(int board, const std::string& secret, BoardCallback callback) {
    // Reports and boards share a lane but not a slot, so asking for a board leaves the callback of
    // a pending report in place.
    _boardCallback = std::move(callback);
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    doc.AddMember("board", board, a);
    // The secret names the asker for a place of their own; it goes in the body, never in an address.
    if (!secret.empty()) {
        doc.AddMember("user_secret", JsonText::string(secret, a), a);
    }
    // On the lane of the reports: a board asked for after a report shows what that report brought.
    post("records", "api/leaderboard", "data=" + encryptString(JsonText::write(doc)),
         [](WebApiBrain& self, const kite::HttpResponse& r) {
             // Through a copy: the callback may ask for the next board, which replaces the slot.
             const BoardCallback callback = self._boardCallback;
             onBoard(r, callback);
         });
}

void WebApiBrain::get(const char* kind, const std::string& path, Handler handler) {
    send(kind, false, path, "", std::move(handler));
}

void WebApiBrain::post(const char* kind, const std::string& path, const std::string& body, Handler handler) {
    send(kind, true, path, body, std::move(handler));
}

void WebApiBrain::send(const char* kind, bool isPost, const std::string& path, const std::string& body,
                       Handler handler) {
    // The weak pointer expires when this object is destroyed. The lambda tests it before using the
    // captured this, which would otherwise dangle when an answer comes late.
    std::weak_ptr<int> alive = _alive;
    auto deliver = [this, alive, handler = std::move(handler)](const kite::HttpResponse& r) {
        if (!alive.expired()) {
            handler(*this, r);
        }
    };
    // An empty address means no server is configured. The failure is still delivered later and
    // through the same path, so a caller never gets its callback from inside its own request call.
    const std::string& base = ServerConfig::baseUrl();
    if (base.empty()) {
        // Offline: the answer of a server that cannot be reached, on the next frame like any answer.
        kite::Director::instance().runOnMainThread([deliver] { deliver(kite::HttpResponse{}); });
        return;
    }
    if (isPost) {
        // The last argument names the lane: requests with the same kind share one.
        kite::Http::instance().post(base + path, body, "", std::move(deliver), kind);
    } else {
        kite::Http::instance().get(base + path, std::move(deliver), kind);
    }
}

// ---------------------------------------------------------------------------------------------
// Answers

void WebApiBrain::callNews(long code) const {
    // The lists are passed by value, so the callback owns its copies and may keep them after the
    // next answer has replaced the members.
    if (NewsCallback callback = _newsCallback) {
        callback(code, _news, _banners, _tournaments);
    }
}

void WebApiBrain::onWhatIsNew(const kite::HttpResponse& response) {
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    // A failed request changes neither the lists nor the settings. The callback and the two events
    // carry what was already there, so waiting screens can still show the last known content.
    if (!response.ok) {
        callNews(response.code);
        events.post(GameEvents::EVENT_NEWS_UPDATED, &_news);
        events.post(GameEvents::EVENT_BANNERS_UPDATED, &_banners);
        return;
    }
    // The three pointers lead into this document, so it has to live until the lists have been
    // filled.
    rapidjson::Document doc;
    const rapidjson::Value* news = nullptr;
    const rapidjson::Value* tournaments = nullptr;
    const rapidjson::Value* banners = nullptr;
    // All three arrays must be present, even if empty. An answer lacking one of them is dropped
    // whole: the old lists stay, the callback still gets them, and no event is posted.
    if (!JsonText::parse(response.body, doc) || !(news = arrayMember(doc, "news")) ||
        !(tournaments = arrayMember(doc, "tournaments")) || !(banners = arrayMember(doc, "banners"))) {
        callNews(response.code);
        return;
    }
    kite::Settings& store = kite::Settings::instance();
    // An empty array from the server never wipes what is stored.
    rapidjson::Document storedNews;
    // The document for the stored text is declared outside this branch because news may point into
    // it until initializeNews() has read it. If the stored text does not parse, news keeps
    // pointing at the server's empty array; if it parses but holds no such array, news becomes
    // null, hence the tests further down.
    if (!news->Empty()) {
        saveResponseToSettings(*news, kNewsKey);
    } else if (JsonText::parse(store.getString(kNewsKey, kNewsDefault), storedNews)) {
        news = arrayMember(storedNews, "news");
    }
    rapidjson::Document storedBanners;
    if (!banners->Empty()) {
        saveResponseToSettings(*banners, kBannersKey);
    } else if (JsonText::parse(store.getString(kBannersKey, kBannersDefault), storedBanners)) {
        banners = arrayMember(storedBanners, "banners");
    }
    // The initialize methods append, so without clearing first each answer would repeat the
    // entries of the one before.
    _news.clear();
    _banners.clear();
    _tournaments.clear();
    if (news != nullptr) {
        initializeNews(*news);
    }
    if (banners != nullptr) {
        initializeBanners(*banners);
    }
    for (const rapidjson::Value& t : tournaments->GetArray()) {
        // An element that does not make a tournament is skipped and the others are still taken.
        if (std::optional<Tournament> tournament = Tournament::fromJson(t)) {
            _tournaments.push_back(std::move(*tournament));
        }
    }
    // There is no stored fallback for tournaments: an empty array empties the list. No event is
    // posted then, so only the callback tells of it.
    if (!_tournaments.empty()) {
        events.post(GameEvents::EVENT_TOURNAMENTS_UPDATED, &_tournaments);
        store.setInt(kTournamentsLastUpdate, static_cast<int>(kite::Clock::now()));
    }
    if (!_news.empty()) {
        // Only news that passed the filter in initializeNews() count. If id 9 has duration "2" and
        // id 5 has duration "1", the last id becomes 5.
        _lastNewsId = highestId(_news);
        events.post(GameEvents::EVENT_NEWS_UPDATED, &_news);
        store.setInt(kNewsLastId, _lastNewsId);
    }
    if (!_banners.empty()) {
        _lastBannerId = highestId(_banners);
        events.post(GameEvents::EVENT_BANNERS_UPDATED, &_banners);
        store.setInt(kBannersLastId, _lastBannerId);
    }
    // Called last, so the lists, the last ids and the settings are already up to date when the
    // callback looks at them.
    callNews(response.code);
}

// Callbacks are called through copies: a callback may start a request of its own kind, which
// replaces the slot it came from.
void WebApiBrain::onStandings(const kite::HttpResponse& response, StandingsCallback callback) {
    rapidjson::Document doc;
    const rapidjson::Value* rows = nullptr;
    // A refused request, an unreadable body and a missing "standings" array all end in the same
    // failure: ok false, id -1 and no rows.
    if (!response.ok || !JsonText::parse(response.body, doc) || !(rows = arrayMember(doc, "standings"))) {
        if (callback) {
            callback(false, -1, {}, 0, 0, StoredJumps{});
        }
        return;
    }
    std::vector<Player> players;
    players.reserve(rows->Size());
    for (const rapidjson::Value& row : rows->GetArray()) {
        // Every element becomes a player, whatever it holds, so the rows keep the number and order
        // the server sent.
        players.emplace_back(row);
    }
    if (callback) {
        // Only "standings" is required. An answer of {"standings":[]} still reports ok, with
        // tournament id -1, total 0, place 0, -1 jumps and score 0.
        callback(true, JsonText::getInt(doc, "tournament_id").value_or(-1), std::move(players),
                 JsonText::getInt(doc, "total").value_or(0), JsonText::getInt(doc, "place").value_or(0),
                 storedJumps(doc));
    }
}

void WebApiBrain::onService(const kite::HttpResponse& response) {
    ServiceCallback callback = _serviceCallback;
    if (!callback) {
        return;
    }
    // A 2xx answer that did not arrive whole (too large, cut off) is a server failure, not an
    // answer about the code.
    const long code = !response.ok && response.code >= 200 && response.code <= 299 ? 0 : response.code;
    rapidjson::Document doc;
    // The result of the parse is not tested here; the checks on type and data below decide what
    // the callback gets.
    JsonText::parse(response.body, doc);
    const std::optional<int> type = JsonText::getInt(doc, "type");
    const rapidjson::Value* data = JsonText::member(doc, "data");
    // The HTTP status need not be a success: a 404 that carries both "type" and "data" is passed
    // on with them. Without either one, or with a code of 0, the type is -1 and the whole document
    // is handed over. In both cases the value lives in the local document, so the callback must
    // copy what it wants to keep.
    if (code != 0 && type && data != nullptr) {
        callback(code, *type, *data);
    } else {
        callback(code, -1, doc);
    }
}

void WebApiBrain::onBoard(const kite::HttpResponse& response, const BoardCallback& callback) {
    if (!callback) {
        return;
    }
    BoardAnswer answer;
    answer.code = response.code;
    rapidjson::Document doc;
    const rapidjson::Value* rows = nullptr;
    const std::optional<int> board =
        response.ok && JsonText::parse(response.body, doc) ? JsonText::getInt(doc, "board") : std::nullopt;
    // Without an integer "board" or an array of "rows" the answer keeps its defaults apart from
    // the status code, and the callback is still called.
    if (board && (rows = arrayMember(doc, "rows"))) {
        answer.ok = true;
        answer.board = *board;
        for (const rapidjson::Value& row : rows->GetArray()) {
            const std::optional<int> place = JsonText::getInt(row, "place");
            const std::optional<int> value = JsonText::getInt(row, "value");
            const std::optional<std::string> name = JsonText::getString(row, "username");
            // A row lacking its place, value or name is left out, so there may be fewer rows than
            // the server sent.
            if (place && value && name) {
                answer.rows.push_back({*place, *name, *value});
            }
        }
        answer.total = JsonText::getInt(doc, "total").value_or(0);
        // A place of -1 means the answer named none for the asker, as can happen when no secret
        // was sent.
        answer.place = JsonText::getInt(doc, "place").value_or(-1);
        answer.value = JsonText::getInt(doc, "value").value_or(0);
    }
    callback(answer);
}

// ---------------------------------------------------------------------------------------------
// Stored answers and lists

std::string WebApiBrain::encryptString(const std::string& text) {
    return kite::base64Encode(text);
}

void WebApiBrain::saveResponseToSettings(const rapidjson::Value& array, const std::string& key) {
    // The comparison is by content, so any string equal to one of the two keys is accepted. Other
    // keys throw before anything is written.
    const char* member = key == kNewsKey ? "news" : key == kBannersKey ? "banners" : nullptr;
    if (member == nullptr) {
        throw std::invalid_argument("INVALID KEY: " + key);
    }
    // The wrapper has the shape loadStored() and onWhatIsNew() expect, such as {"news" :
    // [{"id":5}]}. The array is kept whole, including news that initializeNews() would leave out.
    kite::Settings::instance().setString(key, std::string("{\"") + member + "\" : " + JsonText::write(array) +
                                                  "}");
}

void WebApiBrain::initializeNews(const rapidjson::Value& array) {
    if (!array.IsArray()) {
        return;
    }
    for (const rapidjson::Value& item : array.GetArray()) {
        News news(item);
        // The duration is compared as text, so only the exact string "1" passes.
        if (news.duration() == "1") {
            _news.push_back(std::move(news));
        }
    }
}

void WebApiBrain::initializeBanners(const rapidjson::Value& array) {
    if (!array.IsArray()) {
        return;
    }
    for (const rapidjson::Value& item : array.GetArray()) {
        // Malformed elements are kept as well: [3, {"position":2,"id":4}] adds a banner with
        // position 0 and id 0, then one with position 2 and id 4.
        _banners.push_back(bannerFrom(item));
    }
}
