/*
 * Runs a game turn by turn and drives one jump at a time from touches and fixed steps. A new turn
 * passes through advanceTurn, setUpJump and announceJump in that order: the turn is settled, a
 * fresh record opens, and only then is the jump offered. Touches are quantized, recorded with the
 * current step count and acted on at once, while step moves the clock, starts the landing and
 * closes the record at touchdown. The jump calls back into this object to store results and to
 * change energy and experience. Events go to the listener; without one the rules run the same.
 */
#include "core/GameRules.h"

#include "core/CoreEvents.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
// Bound on each swipe component. touchMoved doubles the finger's travel, so 150 design points
// reach it.
constexpr float kSwipeLimit = 300;

// The best sum of `window` consecutive rounds among the first n, each stretch summed in round order.
float bestStretch(const float* p, int n, int window) {
    float best = 0;
    for (int start = 0; start + window <= n; ++start) {
        float sum = 0;
        for (int i = start; i < start + window; ++i) {
            sum += p[i];
        }
        // The first sum is taken as it is, so a game with only negative sums does not come out as
        // 0. For 100, 120, 90 and a window of 2 the sums are 220 and 210, and 220 stays.
        best = start == 0 ? sum : std::max(best, sum);
    }
    return best;
}
} // namespace

// Jump keeps only the reference here and picks up the hill in jumpReset, so setUpJump has to run
// before the first jump.
GameRules::GameRules()
    : scores(std::make_unique<Scores>(this)), jumpSite(std::make_unique<JumpSite>(JUMP_SITE_XL)),
      jump(std::make_unique<Jump>(*this)) {}

GameRules::~GameRules() = default;

void GameRules::post(const char* name) {
    if (listener) {
        listener->onCoreEvent(name);
    }
}

void GameRules::post(const char* name, kite::Vec2 data) {
    if (listener) {
        listener->onCoreEvent(name, data);
    }
}

long GameRules::now() const {
    return static_cast<long>(std::time(nullptr));
}

// ---------------------------------------------------------------------------------------------
// Result tables

bool GameRules::inTable(int player, int round) {
    return player >= 0 && player < kMaxPlayers && round >= 0 && round < kMaxRounds;
}

float GameRules::get_distance(int player, int round) const {
    return inTable(player, round) ? distances[player][round] : 0;
}

void GameRules::set_distance(int player, int round, float d) {
    if (inTable(player, round)) {
        distances[player][round] = d;
    }
}

bool GameRules::get_valid(int player, int round) const {
    return inTable(player, round) && valid[player][round];
}

void GameRules::set_valid(int player, int round, bool v) {
    if (inTable(player, round)) {
        valid[player][round] = v;
    }
}

float GameRules::get_points(int player, int round) const {
    return inTable(player, round) ? points[player][round] : 0;
}

void GameRules::set_points(int player, int round, float p) {
    if (inTable(player, round)) {
        points[player][round] = p;
    }
}

// 17.7 leaves 0.7 after truncation and becomes 17.5; 17.5 leaves exactly 0.5 and becomes 17. A
// value just below zero truncates to zero.
float GameRules::round05(float value, float low, float high) {
    float k = std::trunc(value);
    if (value - k > 0.5f) {
        k += 0.5f;
    }
    return std::max(low, std::min(high, k));
}

void GameRules::handleScores() {
    // The day scores compare games on the XL hill only.
    if (nrOfPlayers != 1 || jumpSite->type != JUMP_SITE_XL) {
        return;
    }
    // bestStretch reads the table row directly, without inTable, so this limit is what keeps it
    // inside the ten rounds.
    const int n = std::min(nrOfRounds, kMaxRounds);
    if (n < 1) {
        return;
    }
    for (int rounds : {1, 2, 5, 10}) {
        // The lengths rise, so the first one that does not fit ends the search: a game of 5 rounds
        // is scored for 1, 2 and 5.
        if (rounds > n) {
            break;
        }
        const float score = bestStretch(points[0], n, rounds);
        if (scores->addScore(rounds, 0, score) == 1 && listener) {
            listener->onDayScoreKept(rounds, score, scores->getConsecutiveDaysPoints(rounds));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Game flow

void GameRules::onGameReset() {
    time = 0;
    round = 0;
    // advanceTurn adds one before anything else, so -1 makes player 0 of round 0 the first to
    // jump.
    currentPlayer = -1;
    clearResults();
    onNextJump();
}

void GameRules::clearResults() {
    for (int p = 0; p < kMaxPlayers; ++p) {
        for (int r = 0; r < kMaxRounds; ++r) {
            points[p][r] = 0;
            distances[p][r] = 0;
            valid[p][r] = false;
        }
    }
}

void GameRules::resumeTurn(int r, int player) {
    time = 0;
    gameMode = 0;
    round = r;
    currentPlayer = player;
    nextJumpRequested = false;
    post(GameEvents::EVENT_SHOW_NEXT_JUMP);
}

void GameRules::onNextJump() {
    advanceTurn();
    setUpJump(drawJumpSeed());
    announceJump();
}

// In a classic game the round rises only after the last player: with 2 players, player 1 of round
// 0 is followed by player 0 of round 1. Modes 1 and 2 stay with player 0 and leave the round
// alone.
void GameRules::advanceTurn() {
    if (gameMode == 0) {
        currentPlayer += 1;
        if (currentPlayer >= nrOfPlayers) {
            currentPlayer = 0;
            round += 1;
        }
        if (round < nrOfRounds) {
            post(GameEvents::EVENT_SHOW_NEXT_JUMP);
        } else {
            post(GameEvents::EVENT_SHOW_NEXT_GAME);
            handleScores();
        }
    } else if (gameMode == 1 || gameMode == 2) {
        currentPlayer = 0;
        post(GameEvents::EVENT_SHOW_TOURNAMENT);
    }
    nextJumpRequested = false;
}

uint64_t GameRules::drawJumpSeed() {
    // Two statements fix which draw becomes the high part; inside one expression C++ would leave
    // their order open, and the same stream could give other seeds.
    const auto high = static_cast<uint64_t>(gameStream.next());
    const auto low = static_cast<uint64_t>(gameStream.next());
    return ((high << 17) ^ low) & Random48::kMask;
}

// Has to come after set_hill and advanceTurn, because the record takes the hill and the player's
// state at this moment. Any earlier record is overwritten, so it must have been handed on before.
void GameRules::setUpJump(uint64_t seed) {
    // The jump reads these as it goes; the record keeps them as they are now.
    record = JumpRecord{};
    record.hill = static_cast<uint8_t>(jumpSite->type);
    record.mode = static_cast<uint8_t>(std::clamp(gameMode, 0, 2));
    record.players = static_cast<uint8_t>(std::clamp(nrOfPlayers, 1, kMaxPlayers));
    record.flags = firstGame ? JumpRecord::kFlagFirstGame : 0;
    record.energy = energy;
    const float best = get_hillBest(jumpSite->type);
    record.maxDistance = std::isfinite(best) ? best : 0;
    record.lastDay = lastDay;
    record.today = today();
    record.seed = seed & Random48::kMask;
    recordOpen = true;
    jumpSteps = 0;
    // The jump gets the masked seed from the record, not the argument, so a replay starts from the
    // same number.
    jump->jumpReset(record.seed);
    // A swipe left from the last flight would otherwise steer the next one.
    touchStart = {0, 0};
    swipe = {0, 0};
}

void GameRules::announceJump() {
    post(GameEvents::EVENT_JUMP_IDLE);
    jump->onJumpIdle();
    post(GameEvents::EVENT_HIDE_STANDINGS);
}

// jumpReset clears the tutorial flag and setUpJump empties the record, so a request counts only
// when made after them.
void GameRules::requestTutorial() {
    if (jump->get_tutorial()) {
        return;
    }
    jump->set_tutorial(true);
    addToRecord(JumpRecord::Kind::Tutorial, {});
}

// Jump holds a pointer to this same site object, so a change reaches it at once. Call it before
// setUpJump, which puts the figure on the new hill's start.
void GameRules::set_hill(jumpSiteType_Def type) {
    if (type >= 0 && type < JUMP_SITE_COUNT) {
        jumpSite->type = type;
        jumpSite->initJumpSite(type);
    }
}

void GameRules::addToRecord(JumpRecord::Kind kind, kite::Vec2 at) {
    if (!recordOpen || record.items.size() >= JumpRecord::kMaxItems) {
        return;
    }
    // Only the last move of a step can act: a later one in the same step replaces it.
    if (kind == JumpRecord::Kind::Move && !record.items.empty()) {
        JumpRecord::Item& last = record.items.back();
        if (last.kind == JumpRecord::Kind::Move && last.step == jumpSteps) {
            last.at = at;
            return;
        }
    }
    record.items.push_back({jumpSteps, kind, at});
}

void GameRules::finishRecord() {
    if (!recordOpen) {
        return;
    }
    // Cleared before the listener is called, so a call made from inside it cannot hand the record
    // on twice.
    recordOpen = false;
    if (listener) {
        listener->onJumpRecorded(record);
    }
}

// ---------------------------------------------------------------------------------------------
// Touches and steps

void GameRules::touchBegan(kite::Vec2 where) {
    // The jump is steered by the same rounded point that the record stores; using the raw one here
    // would make a replay drift.
    const kite::Vec2 at = JumpRecord::quantize(where);
    const int phase = jump->get_phase();
    if (phase != 4 && phase != 5) {
        addToRecord(JumpRecord::Kind::Down, at);
    }
    touchDown = true;
    switch (phase) {
    case 1:
    case 2:
        post(GameEvents::EVENT_JUMP_JUMP);
        jump->onJumpJump();
        // This press is the origin of the swipe, and a new press in flight moves the origin.
        touchStart = touchNow = at;
        break;
    case 0:
        // Energy is only checked here. It is taken at the touchdown, or by abandonJump.
        if (!EconomyRules::canStart(energy)) {
            post(GameEvents::EVENT_NO_ENERGY);
        } else {
            post(GameEvents::EVENT_JUMP_START);
            jump->onJumpStart();
            post(GameEvents::EVENT_ZOOM_OUT);
        }
        break;
    case 4:
    case 5:
        // Further taps do nothing until advanceTurn clears the flag, so one landing passes the
        // turn only once, even if an override delays it.
        if (!nextJumpRequested) {
            nextJumpRequested = true;
            // Must precede prepareForNextJump, whose setUpJump replaces the record.
            finishRecord();
            prepareForNextJump();
        }
        break;
    default:
        break;
    }
}

void GameRules::touchMoved(kite::Vec2 where) {
    if (jump->get_phase() != 2) {
        return;
    }
    const kite::Vec2 at = JumpRecord::quantize(where);
    addToRecord(JumpRecord::Kind::Move, at);
    touchNow = at;
    // The swipe is the whole offset from the press, not the last movement. A finger 40 points
    // above and 10 to the right of it gives dy 80 and dx -20.
    const float dy = std::clamp(2 * (at.y - touchStart.y), -kSwipeLimit, kSwipeLimit);
    const float dx = std::clamp(-2 * (at.x - touchStart.x), -kSwipeLimit, kSwipeLimit);
    swipe = {dx, dy};
}

// Lifting the finger in flight is the landing command: step sees touchDown false and starts the
// landing.
void GameRules::touchEnded(kite::Vec2 where) {
    const int phase = jump->get_phase();
    if (touchDown && phase != 4 && phase != 5) {
        addToRecord(JumpRecord::Kind::Up, JumpRecord::quantize(where));
    }
    touchDown = false;
}

void GameRules::prepareForNextJump() {
    onNextJump();
}

bool GameRules::abandonJump() {
    const int phase = jump->get_phase();
    // Phases 1 to 3 run from the start to just before the touchdown; from 4 on the result stands
    // and the energy is already paid.
    if (phase < 1 || phase > 3) {
        return false;
    }
    // Not a result: nobody may keep, replay or upload it as one.
    recordOpen = false;
    touchDown = false;
    changeEnergy(-EconomyRules::kJumpEnergy);
    // advanceTurn is left out, so the same player and round get a new jump with a new seed.
    setUpJump(drawJumpSeed());
    announceJump();
    return true;
}

void GameRules::advance(float dt) {
    for (int n = clock.take(dt); n > 0; --n) {
        step();
    }
}

void GameRules::step() {
    // The clock moves first, so onJumpLanding and the touchdown both read the time of the step
    // they happen in.
    time += Jump::kStep;
    ++jumpSteps;
    // Holding no finger when the jumper leaves the ramp therefore starts the landing on the very
    // next step.
    if (!touchDown && jump->get_airState() == 1 && jump->get_phase() == 2) {
        jump->set_phase(3);
        post(GameEvents::EVENT_JUMP_PHASE_LANDING);
        jump->onJumpLanding();
        if (jump->get_distance() < 40) {
            post(GameEvents::EVENT_TOO_EARLY_FOR_LANDING);
        }
    }
    jump->step();
    // From the touchdown on nothing the player does changes the jump: its record is complete.
    if (jump->get_phase() >= 4) {
        finishRecord();
    }
}

// ---------------------------------------------------------------------------------------------
// Economy

void GameRules::addEnergyIfNeeded() {
    const long at = now();
    const long gap = at - lastEnergyAddedTime;
    // One energy comes back per second, 90 after 90 seconds. With the clock set back the gap is
    // negative, and nothing is added or stored until it passes the old time.
    if (gap > 0) {
        changeEnergy(gap);
        lastEnergyAddedTime = static_cast<int>(std::min<long>(at, 2147483647L));
    }
}

void GameRules::changeEnergy(long delta) {
    // The cap is applied in long, before narrowing to int, so a very long gap simply fills the
    // energy. Unlike set_energy this has no lower limit; a start needs 400 and a jump takes 200.
    energy = static_cast<int>(std::min<long>(energy + delta, kFullEnergy));
    post(GameEvents::EVENT_ENERGY_CHANGED);
}

void GameRules::set_energy(long value) {
    energy = static_cast<int>(std::clamp<long>(value, 0, kFullEnergy));
    post(GameEvents::EVENT_ENERGY_CHANGED);
}

// At 1300 energy 2700 are missing and the price is 15; with fewer than 180 missing it is 0.
int GameRules::getRefillPrice() const {
    return EconomyRules::refillPrice(energy);
}

bool GameRules::tryToRefillEnergy() {
    const int price = getRefillPrice();
    if (money < price) {
        return false;
    }
    money -= price;
    set_energy(kFullEnergy);
    post(GameEvents::EVENT_ENERGY_CHANGED);
    post(GameEvents::EVENT_MONEY_CHANGED);
    return true;
}

// Counts only for a single player; games between several earn nothing here.
void GameRules::add_experience(int delta) {
    if (playersInGame() != 1) {
        return;
    }
    const int old = experience;
    experience = EconomyRules::addAmount(old, delta);
    post(GameEvents::EVENT_EXPERIENCE_ADDED);
    // Each ten of experience crossed pays one coin: from 95 to 1095 is 109 - 9 = 100 coins. The
    // capped total is compared, so experience lost to the cap pays nothing.
    if (experience / 10 > old / 10) {
        add_money(experience / 10 - old / 10);
    }
}

void GameRules::add_money(int delta) {
    money = EconomyRules::addAmount(money, delta);
    post(GameEvents::EVENT_MONEY_ADDED);
    saveSettings();
}

void GameRules::set_maxDistance(float d) {
    if (std::isfinite(d)) {
        maxDistance = d;
    }
}

float GameRules::get_hillBest(int hill) const {
    if (hill == JUMP_SITE_XL) {
        return maxDistance;
    }
    return hill > 0 && hill < JUMP_SITE_COUNT ? otherHillBests[hill] : 0;
}

void GameRules::set_hillBest(int hill, float d) {
    if (hill == JUMP_SITE_XL) {
        set_maxDistance(d);
    } else if (hill > 0 && hill < JUMP_SITE_COUNT && std::isfinite(d)) {
        otherHillBests[hill] = d;
    }
}

void GameRules::set_lastJumpDistance(float d) {
    lastJumpDistance = d;
    // A fall arrives as a negative distance, passes no threshold and pays 1.
    shareReward = EconomyRules::shareReward(d);
}
