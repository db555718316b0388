/*
 * Holds one tournament with the player's progress in it: reading and writing its JSON form,
 * counting jumps, adding up scores and tracking which results the server has. jumpStarted moves
 * _currentJump on, jumpEnded fills that result and marks it pending, toPendingResultsJsonString
 * writes the upload, and the answer leads to updatePendingResults or refusePendingResults. Scores
 * are running totals, so each result builds on the one before it. Methods that change the number
 * of jumps or the current jump call coverJumpsWithResults, which lets the others index _results by
 * _currentJump.
 */
#include "online/Tournament.h"

#include "engine/Clock.h"
#include "online/JsonText.h"
#include "online/ServerConfig.h"
#include "online/User.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Absent leaves the caller's date untouched, while Refused makes fromJson drop the whole record.
enum class TimeField { Absent, Valid, Refused };

// "start" and "end" are integer seconds or texts of decimal digits; a value that is not a time
// the calendar can hold refuses the whole record.
TimeField readTime(const rapidjson::Value& json, const char* key, DateTime& out) {
    const rapidjson::Value* v = JsonText::member(json, key);
    if (v == nullptr) {
        return TimeField::Absent;
    }
    int64_t seconds = 0;
    if (v->IsInt64()) {
        seconds = v->GetInt64();
    } else if (v->IsUint64()) {
        // Not an int64 but a uint64: the number is above the int64 range, so it cannot be a time
        // here.
        return TimeField::Refused;
    } else if (v->IsString()) {
        const char* text = v->GetString();
        // One leading minus is allowed. An empty text, a lone "-" or "+5" is refused, and the
        // length comparison catches a text with a zero character inside, where strlen would stop
        // early.
        const char* digits = *text == '-' ? text + 1 : text;
        if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits) ||
            std::strlen(text) != v->GetStringLength()) {
            return TimeField::Refused;
        }
        // strtoll reports overflow through errno but does not clear it on success, so an old
        // ERANGE would otherwise refuse a good time.
        errno = 0;
        seconds = std::strtoll(text, nullptr, 10);
        if (errno == ERANGE) {
            return TimeField::Refused;
        }
    } else {
        return TimeField::Absent;
    }
    std::optional<DateTime> time = DateTime::fromSeconds(seconds);
    if (!time) {
        return TimeField::Refused;
    }
    out = *time;
    return TimeField::Valid;
}

} // namespace

Tournament::Tournament() : _url(ServerConfig::makerUrl()) {}

// Progress is deliberately not copied: results, current jump, place and player count start from
// their defaults, and the body then creates blank results. Code that must keep progress has to
// move the tournament instead.
Tournament::Tournament(const Tournament& other)
    : _id(other._id), _type(other._type), _title(other._title), _body(other._body), _url(other._url),
      _sponsorId(other._sponsorId), _sort(other._sort), _startDate(other._startDate),
      _endDate(other._endDate), _standings(other._standings), _banners(other._banners) {
    initializeRulesForTournament();
}

std::optional<Tournament> Tournament::fromJson(const rapidjson::Value& json) {
    Tournament t;
    // Drops the placeholder texts, so a record without a title or body reads as empty. The other
    // members keep their defaults when a key is missing, the url among them.
    t._title.clear();
    t._body.clear();
    if (!json.IsObject()) {
        t.initializeRulesForTournament();
        return t;
    }
    t._id = JsonText::getInt(json, "id").value_or(t._id);
    t._title = JsonText::getString(json, "title").value_or(t._title);
    t._body = JsonText::getString(json, "body").value_or(t._body);
    t._type = JsonText::getInt(json, "type").value_or(t._type);
    // Checked before results are allocated, since the type decides how many there will be. A
    // missing type stays 1; a missing date is not a reason to refuse.
    if (t._type > kMaxJumps || readTime(json, "start", t._startDate) == TimeField::Refused ||
        readTime(json, "end", t._endDate) == TimeField::Refused) {
        return std::nullopt;
    }
    t._currentJump = JsonText::getInt(json, "currentJump").value_or(t._currentJump);
    t._currentPlace = JsonText::getInt(json, "currentPlace").value_or(t._currentPlace);
    t._totalPlayers = JsonText::getInt(json, "totalPlayers").value_or(t._totalPlayers);
    t._url = JsonText::getString(json, "url").value_or(t._url);
    t._sponsorId = JsonText::getString(json, "sponsorId").value_or(t._sponsorId);
    t._sort = JsonText::getInt(json, "sort").value_or(t._sort);
    if (const rapidjson::Value* results = JsonText::member(json, "results"); results && results->IsArray()) {
        for (const rapidjson::Value& r : results->GetArray()) {
            t._results.emplace_back(r);
        }
    }
    if (const rapidjson::Value* banners = JsonText::member(json, "banners"); banners && banners->IsArray()) {
        for (const rapidjson::Value& b : banners->GetArray()) {
            if (b.IsInt()) {
                t._banners.push_back(b.GetInt());
            }
        }
    }
    if (const rapidjson::Value* rows = JsonText::member(json, "standings"); rows && rows->IsArray()) {
        for (const rapidjson::Value& row : rows->GetArray()) {
            t._standings.emplace_back(row);
        }
    }
    // Set first because the clamp needs it. With 3 jumps a stored index of 7 becomes 2, and with 0
    // jumps it becomes -1. A negative count is handled apart because std::clamp requires its lower
    // bound not to exceed the upper one.
    t._numberOfAllJumps = t._type;
    // A stored index outside the jumps (below -1 included) would name no result.
    t._currentJump = t._numberOfAllJumps < 0 ? -1 : std::clamp(t._currentJump, -1, t._numberOfAllJumps - 1);
    t.coverJumpsWithResults();
    // The local is moved into the optional, which keeps the results and jump index just read; the
    // copy constructor would reset them.
    return t;
}

// The number of jumps is not written, because fromJson derives it from the type. RapidJSON moves
// values on PushBack and AddMember, so each loop pass needs a fresh item.
void Tournament::toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const {
    value.SetObject();
    value.AddMember("id", _id, allocator);
    value.AddMember("title", JsonText::string(_title, allocator), allocator);
    value.AddMember("body", JsonText::string(_body, allocator), allocator);
    value.AddMember("type", _type, allocator);
    value.AddMember("start", _startDate.seconds(), allocator);
    value.AddMember("end", _endDate.seconds(), allocator);
    value.AddMember("currentJump", _currentJump, allocator);
    value.AddMember("currentPlace", _currentPlace, allocator);
    value.AddMember("totalPlayers", _totalPlayers, allocator);
    value.AddMember("url", JsonText::string(_url, allocator), allocator);
    value.AddMember("sponsorId", JsonText::string(_sponsorId, allocator), allocator);
    value.AddMember("sort", _sort, allocator);
    rapidjson::Value results(rapidjson::kArrayType);
    for (const Result& r : _results) {
        rapidjson::Value item;
        r.toJsonObject(item, allocator);
        results.PushBack(item, allocator);
    }
    value.AddMember("results", results, allocator);
    rapidjson::Value banners(rapidjson::kArrayType);
    for (int b : _banners) {
        banners.PushBack(b, allocator);
    }
    value.AddMember("banners", banners, allocator);
    rapidjson::Value standings(rapidjson::kArrayType);
    for (const Player& p : _standings) {
        rapidjson::Value item;
        p.toJsonObject(item, allocator);
        standings.PushBack(item, allocator);
    }
    value.AddMember("standings", standings, allocator);
}

void Tournament::initializeRulesForTournament() {
    _numberOfAllJumps = _type;
    coverJumpsWithResults();
}

void Tournament::setTournamentType(TournamentType type) {
    _type = type;
    initializeRulesForTournament();
}

// Only grows the list, so results already earned survive a smaller type. With 3 jumps and none
// started it needs max(3, 0) = 3; if the type then drops to 1 while index 2 is current, it still
// needs max(1, 3) = 3.
void Tournament::coverJumpsWithResults() {
    const int needed = std::max(_numberOfAllJumps, _currentJump + 1);
    if (needed > static_cast<int>(_results.size())) {
        _results.resize(static_cast<size_t>(needed));
    }
}

// The id, results, current jump, place, player count and standings stay as they are, so a
// refreshed description does not cost the player any progress.
void Tournament::update(const Tournament& fresh) {
    _type = fresh._type;
    _title = fresh._title;
    _startDate = fresh._startDate;
    _endDate = fresh._endDate;
    _body = fresh._body;
    _url = fresh._url;
    _sponsorId = fresh._sponsorId;
    _sort = fresh._sort;
    _banners = fresh._banners;
    initializeRulesForTournament();
}

void Tournament::jumpStarted() {
    if (!hasMoreJumps()) {
        return;
    }
    _currentJump += 1;
    coverJumpsWithResults();
    Result& result = _results[static_cast<size_t>(_currentJump)];
    result.status = Result::RESULT_STARTED;
    const float previous = _currentJump > 0 ? _results[static_cast<size_t>(_currentJump - 1)].score : 0;
    // After a total of 110.5 the started jump shows 50.5; a first jump shows -60. This stands
    // until jumpEnded replaces it.
    result.score = previous - 60;
}

void Tournament::jumpEnded(Result::ResultStatus status, double distance, double points, int helmetId,
                           const std::string& replay) {
    // No jump has been started, so there is no result to fill.
    if (_currentJump < 0) {
        return;
    }
    Result& result = _results[static_cast<size_t>(_currentJump)];
    result.status = status;
    result.distance = JsonText::toFloat(distance);
    result.helmetId = helmetId;
    result.replay = replay;
    // Adds to the previous jump's total, not to the provisional score, so the minus 60 disappears:
    // 110.5 plus 120 points gives 230.5. Calling this again for the same jump overwrites the
    // result and does not add twice.
    const float previous = _currentJump > 0 ? _results[static_cast<size_t>(_currentJump - 1)].score : 0;
    result.score = JsonText::toFloat(previous + points);
    result.syncStatus = Result::SYNC_PENDING;
}

std::string Tournament::toPendingResultsJsonString(const User& user) const {
    rapidjson::Document doc(rapidjson::kArrayType);
    auto& allocator = doc.GetAllocator();
    // Stops at the current jump, so blank results of later jumps are not sent. The index goes out
    // as jump_number, counted from 0, and the score is the running total.
    for (int i = 0; i <= _currentJump && i < static_cast<int>(_results.size()); ++i) {
        const Result& r = _results[static_cast<size_t>(i)];
        if (r.isSynced()) {
            continue;
        }
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("user_secret", JsonText::string(user.get_id(), allocator), allocator);
        item.AddMember("tournament_id", _id, allocator);
        item.AddMember("jump_number", i, allocator);
        item.AddMember("score", static_cast<double>(r.score), allocator);
        item.AddMember("distance", static_cast<double>(r.distance), allocator);
        item.AddMember("country", JsonText::string(user.get_country(), allocator), allocator);
        item.AddMember("helmet", r.helmetId, allocator);
        if (!r.replay.empty()) {
            item.AddMember("replay", JsonText::string(r.replay, allocator), allocator);
        }
        doc.PushBack(item, allocator);
    }
    return JsonText::write(doc);
}

void Tournament::takeOverStoredJumps(StoredJumps stored) {
    // Turns a count into an index, capped at this tournament's jumps. With 3 jumps, none started
    // here and a count of 2, last is 1: results 0 and 1 are filled in and the next jump is index
    // 2. A count of 0 or -1 gives -1 or -2 and returns below.
    const int last = std::min(stored.count, _numberOfAllJumps) - 1;
    if (last <= _currentJump) {
        return;
    }
    _currentJump = last;
    coverJumpsWithResults();
    for (int i = 0; i <= last && i < static_cast<int>(_results.size()); ++i) {
        Result& r = _results[static_cast<size_t>(i)];
        // Only untouched results are marked as landed and synced; one that is pending here keeps
        // its state and is still uploaded.
        if (r.syncStatus == Result::SYNC_NONE) {
            r.status = Result::RESULT_LANDED;
            r.syncStatus = Result::SYNC_DONE;
        }
    }
    // The server adds the next jump's points to the score it holds, so the game must too.
    if (last < static_cast<int>(_results.size())) {
        _results[static_cast<size_t>(last)].score = stored.score;
    }
}

void Tournament::updatePendingResults(const std::vector<Player>& rows) {
    for (Result& r : _results) {
        if (r.syncStatus == Result::SYNC_PENDING) {
            r.syncStatus = Result::SYNC_DONE;
        }
    }
    if (!rows.empty()) {
        _standings = rows;
    }
}

// A pending result ends as SYNC_DONE or SYNC_REFUSED. Only pending ones are changed, so a later
// answer does not alter a result already settled.
void Tournament::refusePendingResults() {
    for (Result& r : _results) {
        if (r.syncStatus == Result::SYNC_PENDING) {
            r.syncStatus = Result::SYNC_REFUSED;
        }
    }
}

// One call marks all refused results as told, so several refusals give a single true, and the next
// call returns false until another is refused.
bool Tournament::takeRefusal() {
    bool refused = false;
    for (Result& r : _results) {
        if (r.syncStatus == Result::SYNC_REFUSED) {
            r.syncStatus = Result::SYNC_REFUSED_TOLD;
            refused = true;
        }
    }
    return refused;
}

// The comparisons are strict, so for a window from 100 to 200 the time 150 is active, 99 soon, 201
// closed, and exactly 100 or 200 falls through to STATUS_EDGE.
int Tournament::status() const {
    const int64_t now = kite::Clock::now();
    const int64_t start = _startDate.seconds();
    const int64_t end = _endDate.seconds();
    if (start < now && now < end) {
        return STATUS_ACTIVE;
    }
    if (end < now) {
        return STATUS_CLOSED;
    }
    if (now < start) {
        return STATUS_SOON;
    }
    return STATUS_EDGE;
}

int Tournament::numberOfJumpsLeft() const {
    if (_currentJump == -1) {
        return _numberOfAllJumps;
    }
    // The index counts from 0: with 3 jumps and index 0 current, 2 are left. The floor matters
    // when update has lowered the type below the jumps already made.
    return std::max(0, _numberOfAllJumps - _currentJump - 1);
}

// The index -1 is read as 0, and a tournament without results yields a static blank one. The
// reference may dangle once _results grows, so do not hold it across calls that start or take over
// jumps.
const Result& Tournament::lastResult() const {
    static const Result kNone;
    const size_t index = static_cast<size_t>(std::max(_currentJump, 0));
    return index < _results.size() ? _results[index] : kNone;
}

// Tests results of jumps not yet started as well, and is true when there are no results.
bool Tournament::areAllResultsSynced() const {
    return std::all_of(_results.begin(), _results.end(), [](const Result& r) { return r.isSynced(); });
}
