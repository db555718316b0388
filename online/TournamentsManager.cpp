/*
 * Owns the tournaments and carries them between the settings store, the server and the game's jump
 * events. The constructor loads the stored list; afterwards events bring in server lists and the
 * start and end of counted jumps, which go to the current tournament. A finished jump is saved
 * first and then uploaded, and syncResults sends what is still pending. Upload and standings
 * answers meet in applyAnswer, are saved and then announced by event. Requests answer through
 * callbacks, so each one first checks through _alive that the manager still exists.
 */
#include "online/TournamentsManager.h"

#include "engine/Base64.h"

#include "core/Jump.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "online/JsonText.h"
#include "online/WebApiBrain.h"
#include "platform/GameEvents.h"

#include <algorithm>
#include <ctime>

namespace {
// Loading and saving share this key; under another one the lists already stored would not be
// found.
constexpr const char* kStoredKey = "STORED_TOURNAMENTS";
// The jump's air state after a clean landing.
constexpr int kLanded = 2;

// Exactly seven calendar days before now in local time, across month ends and clock changes.
int64_t sevenDaysAgo() {
    const std::time_t now = static_cast<std::time_t>(kite::Clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The day may drop to zero or below, which mktime carries into the month before: 3 March gives
    // day -4, which is 24 February in a common year.
    local.tm_mday -= 7;
    // Lets mktime work out whether summer time held on that day. Keeping today's flag would shift
    // the result by an hour across a clock change.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}
} // namespace

TournamentsManager::TournamentsManager() {
    // Loaded before the listeners are added, so a server list is merged into the stored
    // tournaments and finds their results.
    loadFromSettingsFile();
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    _listeners.push_back(
        events.addListener(GameEvents::EVENT_TOURNAMENTS_UPDATED, [this](kite::CustomEvent& e) {
            // The payload is untyped: whoever posts this event has to pass a vector of Tournament,
            // and a null is ignored.
            if (const auto* list = static_cast<const std::vector<Tournament>*>(e.payload)) {
                mergeTournaments(*list);
            }
        }));
    _listeners.push_back(events.addListener(GameEvents::EVENT_JUMP_START_FOR_TOURNAMENT,
                                            [this](kite::CustomEvent&) { jumpStarted(); }));
    _listeners.push_back(
        events.addListener(GameEvents::EVENT_JUMP_END_FOR_TOURNAMENT, [this](kite::CustomEvent&) {
            GameManager* gm = GameManager::getInstance();
            const Jump* jump = gm->get_jump();
            if (jump == nullptr) {
                return;
            }
            const int player = gm->get_currentPlayer();
            jumpEnded(jump->get_airState() == kLanded ? Result::RESULT_LANDED : Result::RESULT_FAILED,
                      jump->get_distance(), gm->get_points(player, gm->get_round()), gm->get_heads(player),
                      kite::base64Encode(gm->get_record().encode()));
        }));
}

TournamentsManager::~TournamentsManager() {
    // The listeners capture this, so they must not outlive the manager.
    for (kite::ListenerId id : _listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
}

// ---------------------------------------------------------------------------------------------
// Persistence

void TournamentsManager::loadFromSettingsFile() {
    const std::string text = kite::Settings::instance().getString(kStoredKey, "");
    rapidjson::Document doc;
    // No text, or text that does not parse, leaves the list empty and _current null, which is why
    // the jump methods test for null.
    if (text.empty() || !JsonText::parse(text, doc)) {
        return;
    }
    if (const rapidjson::Value* list = JsonText::member(doc, "tournaments"); list && list->IsArray()) {
        for (const rapidjson::Value& item : list->GetArray()) {
            if (std::optional<Tournament> t = Tournament::fromJson(item)) {
                // Items are appended, so the list has to be empty before loading; one that cannot
                // be read is skipped. Each tournament has its own allocation, so pointers to it
                // survive the growing and sorting of the vector.
                _tournaments.push_back(std::make_unique<Tournament>(std::move(*t)));
            }
        }
    }
    if (!_tournaments.empty()) {
        _current = _tournaments.front().get();
    } else {
        // Stands outside _tournaments, so it is neither listed nor saved, and the first merge that
        // brings a tournament replaces it as current.
        _placeholder = std::make_unique<Tournament>();
        _current = _placeholder.get();
    }
}

void TournamentsManager::saveToSettingsFile() {
    // Nothing is written for an empty list, so what the store holds stays untouched.
    if (_tournaments.empty()) {
        return;
    }
    rapidjson::Document doc;
    toJsonObject(doc, doc.GetAllocator());
    kite::Settings& store = kite::Settings::instance();
    store.setString(kStoredKey, JsonText::write(doc));
    store.flush();
}

void TournamentsManager::toJsonObject(rapidjson::Value& value,
                                      rapidjson::Document::AllocatorType& allocator) const {
    const int64_t cutOff = sevenDaysAgo();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const auto& t : _tournaments) {
        // Older tournaments are left out of the stored text only; they stay in memory until the
        // manager goes.
        if (t->endDate().seconds() > cutOff) {
            rapidjson::Value item;
            t->toJsonObject(item, allocator);
            // PushBack and AddMember move their values, so item and list are empty afterwards. All
            // of them must use the document's allocator, which owns the memory.
            list.PushBack(item, allocator);
        }
    }
    value.SetObject();
    value.AddMember("tournaments", list, allocator);
}

// ---------------------------------------------------------------------------------------------
// The list

const std::vector<Tournament*>& TournamentsManager::tournaments(bool showAll) {
    // The returned reference is to this one shared vector, so the next call changes what an
    // earlier caller holds.
    _filtered.clear();
    for (const auto& t : _tournaments) {
        const int status = t->status();
        if (showAll || status == Tournament::STATUS_ACTIVE || status == Tournament::STATUS_SOON) {
            _filtered.push_back(t.get());
        }
    }
    return _filtered;
}

void TournamentsManager::setCurrentTournament(const Tournament* tournament) {
    if (tournament == nullptr) {
        return;
    }
    for (const auto& t : _tournaments) {
        if (t->id() == tournament->id()) {
            // The manager's own object is taken, not the pointer passed in, so a copy with the
            // right id will do.
            _current = t.get();
        }
    }
}

void TournamentsManager::mergeTournaments(const std::vector<Tournament>& fresh) {
    for (const Tournament& f : fresh) {
        // The search covers tournaments added earlier in this loop, so an id sent twice is added
        // once and then updated. Known ones are updated in place, which keeps their address valid
        // for the page and for running uploads.
        auto known = std::find_if(_tournaments.begin(), _tournaments.end(),
                                  [&](const auto& t) { return t->id() == f.id(); });
        if (known == _tournaments.end()) {
            _tournaments.push_back(std::make_unique<Tournament>(f));
        } else {
            (*known)->update(f);
        }
    }
    if (_tournaments.empty()) {
        return;
    }
    // Sort value first, the earlier end among equal sort values.
    std::stable_sort(_tournaments.begin(), _tournaments.end(), [](const auto& a, const auto& b) {
        if (a->sort() != b->sort()) {
            return a->sort() < b->sort();
        }
        return a->endDate().seconds() < b->endDate().seconds();
    });
    // This overrides a choice made on the page, so the page's buttons set the current tournament
    // again before a jump.
    _current = _tournaments.front().get();
}

// ---------------------------------------------------------------------------------------------
// Jumps and uploads

void TournamentsManager::jumpStarted() {
    // With no jumps left the flag stays down, and the end of that jump is then ignored by
    // jumpEnded.
    if (_current != nullptr && _current->hasMoreJumps()) {
        _jumpUnderWay = true;
        _current->jumpStarted();
    }
}

void TournamentsManager::jumpEnded(Result::ResultStatus status, double distance, double points, int helmetId,
                                   const std::string& replay) {
    if (_current == nullptr || !_jumpUnderWay) {
        return;
    }
    // Cleared at once, so a second end event for the same jump records nothing.
    _jumpUnderWay = false;
    _current->jumpEnded(status, distance, points, helmetId, replay);
    // Saved before the upload, so the result is not lost if the game quits or the request fails.
    // Without a user it goes no further here.
    saveToSettingsFile();
    if (_user == nullptr) {
        return;
    }
    // Raised before the request: if the answer came at once, raising it afterwards would leave it
    // up for good. While it is up, syncResults and updateStandings hold back.
    _uploadInProgress = true;
    // A weak pointer, because a shared one in the callback would keep the mark alive and hide that
    // the manager is gone.
    std::weak_ptr<int> alive = _alive;
    Tournament* uploaded = _current;
    WebApiBrain::getInstance()->jumpForTournament(
        *_current, *_user,
        [this, alive, uploaded](long code, bool ok, int id, std::vector<Player> rows, int total, int place,
                                StoredJumps stored) {
            if (alive.expired()) {
                return;
            }
            takeUploadAnswer(uploaded, code, ok, id, rows, total, place, stored);
            _uploadInProgress = false;
        });
}

void TournamentsManager::syncResults() {
    if (_uploadInProgress) {
        return;
    }
    _pending.clear();
    for (const auto& t : _tournaments) {
        if (!t->areAllResultsSynced()) {
            _pending.push_back(t.get());
        }
    }
    if (_pending.empty()) {
        return;
    }
    syncResults(0);
    saveToSettingsFile();
}

void TournamentsManager::syncResults(int index) {
    // Also ends the chain: with three tournaments pending, the answer to index 2 calls index 3,
    // which stops here.
    if (index < 0 || index >= static_cast<int>(_pending.size()) || _user == nullptr) {
        return;
    }
    std::weak_ptr<int> alive = _alive;
    Tournament* uploaded = _pending[static_cast<size_t>(index)];
    WebApiBrain::getInstance()->jumpForTournament(
        *uploaded, *_user,
        [this, alive, index, uploaded](long code, bool ok, int id, std::vector<Player> rows, int total,
                                       int place, StoredJumps stored) {
            if (alive.expired()) {
                return;
            }
            takeUploadAnswer(uploaded, code, ok, id, rows, total, place, stored);
            // Runs after a failed answer too, so one tournament that cannot be sent does not hold
            // up the others.
            syncResults(index + 1);
        });
}

void TournamentsManager::takeUploadAnswer(Tournament* uploaded, long code, bool ok, int id,
                                          const std::vector<Player>& rows, int total, int place,
                                          StoredJumps stored) {
    // Comes before the test of ok, so that a refusal is noted even when the answer counts as
    // failed.
    refuseIfForGood(uploaded, code);
    if (!ok) {
        return;
    }
    applyAnswer(id, total, place, stored, rows, true);
    if (id >= 0) {
        // Taken by the server: the next start must not send it again.
        saveToSettingsFile();
        postStandingsUpdated(id);
    }
}

void TournamentsManager::refuseIfForGood(Tournament* tournament, long code) {
    // The tournament may have gone from the list while the upload was under way.
    const bool listed = std::any_of(_tournaments.begin(), _tournaments.end(),
                                    [&](const auto& t) { return t.get() == tournament; });
    if (!listed || !WebApiBrain::refusedForGood(code)) {
        return;
    }
    kite::log("tournaments: the server refused the results of tournament %d for good (%ld)", tournament->id(),
              code);
    tournament->refusePendingResults();
    saveToSettingsFile();
}

std::string TournamentsManager::takeRefusalNotice() {
    std::string names;
    for (const auto& t : _tournaments) {
        if (t->takeRefusal()) {
            // Titles are joined by commas, with none before the first.
            names += (names.empty() ? "" : ", ") + t->title();
        }
    }
    if (names.empty()) {
        return names;
    }
    // Saved so that a notice already given does not return at the next start.
    saveToSettingsFile();
    return "THE SERVER REFUSED YOUR RESULTS OF " + names + ".\nTHEY WILL NOT BE SENT AGAIN.";
}

void TournamentsManager::updateStandings(const Tournament& tournament) {
    // While an upload runs, its own answer will bring standings, so no separate request is made.
    if (tournament.status() == Tournament::STATUS_SOON || _uploadInProgress || _user == nullptr) {
        return;
    }
    const int64_t now = kite::Clock::now();
    auto last = _lastStandingsRequest.find(tournament.id());
    if (last != _lastStandingsRequest.end() && now - last->second < kStandingsInterval) {
        return;
    }
    // Noted at the request, not at the answer, so a failed request waits as well. After one at
    // second 100, a call at 114 is dropped and one at 115 goes out.
    _lastStandingsRequest[tournament.id()] = now;
    std::weak_ptr<int> alive = _alive;
    WebApiBrain::getInstance()->updateStandingsForTournament(
        tournament, *_user,
        [this, alive](bool ok, int id, std::vector<Player> rows, int total, int place, StoredJumps stored) {
            if (alive.expired() || !ok) {
                return;
            }
            applyAnswer(id, total, place, stored, rows, false);
            if (id >= 0) {
                saveToSettingsFile();
                postStandingsUpdated(id);
            }
        });
}

void TournamentsManager::applyAnswer(int id, int total, int place, StoredJumps stored,
                                     const std::vector<Player>& rows, bool uploaded) {
    auto apply = [&](Tournament& t) {
        t.setTotalPlayers(total);
        t.setCurrentPlace(place);
        // Jumps counted on another device (a restored profile) are used here too.
        if (!_jumpUnderWay || &t != _current) {
            t.takeOverStoredJumps(stored);
        }
        if (uploaded) {
            t.updatePendingResults(rows);
        } else if (!rows.empty()) {
            // An empty answer leaves the standings already shown in place.
            t.setStandings(rows);
        }
    };
    // Tried first because the current tournament may be the placeholder, which the loop below
    // would not find.
    if (_current != nullptr && _current->id() == id) {
        apply(*_current);
        return;
    }
    for (const auto& t : _tournaments) {
        if (t->id() == id) {
            apply(*t);
        }
    }
}

void TournamentsManager::postStandingsUpdated(int id) {
    // The payload points at this call's own parameter, so a listener has to copy the id and not
    // keep the pointer.
    kite::EventDispatcher::instance().post(GameEvents::EVENT_STANDINGS_UPDATED, &id);
}
