/*
 * Checks how sponsor logos get onto the ramp and arena boards. The plain tests take the chain
 * apart: a list of ids is chosen for a board, a number from 0 to 1 draws one id from it, and the
 * id becomes a picture name. The fixture tests run the same chain through the game manager and a
 * game layer, replaying the shared random generator from a known seed. Frames go into one global
 * cache, where the code under test looks them up.
 */
#include "GameFixture.h"
#include "core/RandomDraw.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/SponsorList.h"
#include "platform/GameEvents.h"
#include "scene/GameLayer.h"

#include <numeric>

namespace {

// Repeated ids are the weights: a uniform draw over ten entries gives 106 three chances in ten and
// 101 only one.
const std::vector<int> kDefault = {101, 102, 103, 103, 104, 104, 105, 106, 106, 106};

void addFrame(const std::string& name) {
    auto frame = std::make_shared<kite::SpriteFrame>();
    frame->name = name;
    kite::SpriteFrameCache::instance().add(name, frame);
}

std::vector<int> allLogos() {
    std::vector<int> ids(23);
    std::iota(ids.begin(), ids.end(), 101);
    return ids;
}

// Only the first banner with the wanted position counts. At position 0 the empty banner 11 comes
// before banner 12, so the result is the default list and not {5}. Ids come back as stored;
// raising them is left to pick().
TEST(SponsorList, ListForEachBoard) {
    const std::vector<int> tournamentBanners = {7, 8};
    const std::vector<Banner> banners = {Banner(1, 10, {3, 120}), Banner(0, 11, {}), Banner(0, 12, {5})};
    struct Case {
        const char* what;
        std::vector<Banner> banners;
        int position;
        std::vector<int> tournamentBanners;
        bool secret;
        std::vector<int> expected;
    } cases[] = {
        {"no server banners", {}, 0, {}, false, kDefault},
        {"first banner of the arena", banners, 1, {}, false, {3, 120}},
        {"first ramp banner names no sponsors", banners, 0, {}, false, kDefault},
        {"ramp banner", {Banner(0, 12, {5})}, 0, {}, false, {5}},
        {"tournament banners win", banners, 1, tournamentBanners, false, {7, 8}},
        {"tournament without banners", banners, 1, {}, false, {3, 120}},
        {"secret menu wins even in a tournament", banners, 1, tournamentBanners, true, allLogos()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SponsorList::forBoard(c.banners, c.position, c.tournamentBanners, c.secret), c.expected)
            << c.what;
    }
}

// The draw scales r by the list length and cuts off the fraction: 0.7 of two entries is 1.4, so
// index 1. Ids below 100 then gain 100, so 99 becomes 199 while 100 stays.
TEST(SponsorList, PickedIdsAreRaisedAboveOneHundred) {
    struct Case {
        std::vector<int> list;
        double r;
        int id;
    } cases[] = {
        {{5}, 0.3, 105},        {{99, 100}, 0.2, 199}, {{99, 100}, 0.7, 100},
        {kDefault, 0.0, 101},   {kDefault, 0.65, 105}, {kDefault, 0.7, 106},
        {kDefault, 0.999, 106}, {kDefault, 1.0, 101}, // an index that comes out as the list's length takes
                                                      // the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SponsorList::pick(c.list, c.r), c.id) << c.r;
    }
    // Weights of the default list: 106 three times as likely as 101.
    std::map<int, int> weight;
    for (int i = 0; i < 10; ++i) {
        // The half step aims at the middle of each tenth, so every index is hit exactly once and
        // rounding at the borders cannot shift a count.
        ++weight[SponsorList::pick(kDefault, (i + 0.5) / 10)];
    }
    EXPECT_EQ(weight, (std::map<int, int>{{101, 1}, {102, 1}, {103, 2}, {104, 2}, {105, 1}, {106, 3}}));
}

TEST(SponsorList, MissingPictureFallsBackTo106) {
    auto& cache = kite::SpriteFrameCache::instance();
    addFrame("sponsor_101.png");
    EXPECT_EQ(SponsorList::frameName(101), "sponsor_101.png");
    // Guards the next check, which means nothing if another test has registered this picture.
    EXPECT_FALSE(cache.has("sponsor_177.png"));
    EXPECT_EQ(SponsorList::frameName(177), "sponsor_106.png");
}

using SponsorBoards = GameFixture;

std::shared_ptr<kite::Sprite> board(float w, float h) {
    auto frame = std::make_shared<kite::SpriteFrame>();
    frame->size = {w, h};
    auto sprite = kite::Sprite::create();
    sprite->setFrame(frame);
    return sprite;
}

TEST_F(SponsorBoards, LogosSpreadOverRampAndArena) {
    for (int id = 101; id <= 123; ++id) {
        // Without a registered frame for each id, the names would fall back to 106 and no longer
        // match the expected draws.
        addFrame("sponsor_" + std::to_string(id) + ".png");
    }
    GameManager* g = gm();
    // What shows the game draws the boards on the game layer.
    g->gameManagerInit();
    auto layer = GameLayer::createLayer();
    ASSERT_TRUE(layer);
    auto ramp = board(100, 40);
    auto arena = board(240, 20);
    ramp->setDrawOrder(28);
    arena->setDrawOrder(28);
    ramp->addChild(kite::Sprite::create()); // an old logo
    layer->_transparentRamp = ramp.get();
    layer->_transparentArena = arena.get();
    g->set_gameLayer(layer.get());
    g->set_secretMenuUnlocked(true);

    // Seeding twice with the same number lets the test predict the draws. updateSponsor() must
    // therefore draw once per logo, ramp first: draws 0 and 1 go to the ramp, 2 to 7 to the arena.
    srand48(99);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) {
        expected.push_back(SponsorList::pick(allLogos(), randomDraw()));
    }
    srand48(99);
    g->updateSponsor();

    // Equal draw orders keep the order in which the logos were added.
    auto check = [&](kite::Sprite* b, int logos, int first, float w, float h) {
        // A failed ASSERT leaves only this lambda, so the layer is still detached at the end of
        // the test. The count also shows that the old logo is gone from the ramp.
        ASSERT_EQ(b->getChildren().size(), static_cast<size_t>(logos));
        for (int i = 0; i < logos; ++i) {
            auto* logo = static_cast<kite::Sprite*>(b->getChildren()[i].get());
            EXPECT_EQ(logo->getFrameName(), "sponsor_" + std::to_string(expected[first + i]) + ".png");
            // Logos sit in the middle of equal slots: two on a width of 100 stand at 25 and 75.
            EXPECT_FLOAT_EQ(logo->getPosition().x, (2 * i + 1) / (2.0f * logos) * w);
            EXPECT_FLOAT_EQ(logo->getPosition().y, 0.63f * h);
            EXPECT_EQ(logo->getDrawOrder(), 29);
        }
    };
    check(ramp.get(), 2, 0, 100, 40);
    check(arena.get(), 6, 2, 240, 20);
    // The manager holds a plain pointer, which must not outlast the local layer.
    g->set_gameLayer(nullptr);
}

TEST_F(SponsorBoards, ServerBannersAreCopied) {
    GameManager* g = gm();
    std::vector<Banner> list = {Banner(0, 3, {5, 6})};
    kite::EventDispatcher::instance().post(GameEvents::EVENT_BANNERS_UPDATED, &list);
    // Emptying the sender's list right after the post shows that the manager keeps its own copy. A
    // null payload later leaves that copy alone.
    list.clear();
    ASSERT_EQ(g->get_banners().size(), 1u);
    EXPECT_EQ(g->get_banners()[0].sponsors(), (std::vector<int>{5, 6}));
    kite::EventDispatcher::instance().post(GameEvents::EVENT_BANNERS_UPDATED, nullptr);
    EXPECT_EQ(g->get_banners().size(), 1u);
}

TEST_F(SponsorBoards, NothingToDoWithoutAScene) {
    GameManager* g = gm();
    srand48(5);
    const long before = lrand48();
    srand48(5);
    g->updateSponsor();
    // The same next number after reseeding means that updateSponsor() used up no random draw.
    EXPECT_EQ(lrand48(), before);
}

} // namespace
