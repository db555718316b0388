#include "GameFixture.h"
#include "app/GameAssembly.h"
#include "core/Jump.h"
#include "platform/GameEvents.h"

namespace {

// Managers made with and without the parts above the game; without them, the rules alone, as a
// program that links only the game's library has them.
class ManagerParts : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameManager::end();
        GameManager::set_parts(nullptr);
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameAssembly::install();
    }
};

TEST_F(ManagerParts, WithoutThemTheRulesPlayAWholeJumpWithNothingToShowIt) {
    GameManager* g = gm();
    g->gameManagerInit();
    EXPECT_EQ(g->get_jumper(), nullptr);
    EXPECT_EQ(g->get_online(), nullptr);
    EXPECT_EQ(g->get_user(), nullptr);
    EXPECT_EQ(g->get_tournamentsManager(), nullptr);
    EXPECT_EQ(g->get_recordReporter(), nullptr);

    g->onGameReset();
    g->set_energy(GameManager::kFullEnergy);
    float point[2] = {240, 160};
    kite::EventDispatcher::instance().post(GameEvents::EVENT_TOUCH_BEGAN, point);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_TOUCH_ENDED, point);
    ASSERT_EQ(g->get_jump()->get_phase(), 1);
    for (int frame = 0; frame < 60 * 60 && !g->get_hasReplay(); ++frame) {
        g->onTick(1.0f / 60);
    }
    ASSERT_TRUE(g->get_hasReplay()) << "the jump never ended";
    EXPECT_GT(g->get_jump()->get_phase(), 3);

    // What would be shown, reported or played again has nothing to go to, and says so.
    EXPECT_FALSE(g->startReplay());
    g->updateSponsor();
    g->set_scoreLayer(nullptr);
    g->prepareForNextJump();
    EXPECT_EQ(g->get_jump()->get_phase(), 0);
    g->saveSettings();
}

TEST_F(ManagerParts, TheAssembledGameHasItsFigureAndItsOnlineAccount) {
    GameAssembly::install();
    GameManager* g = gm();
    EXPECT_NE(g->get_user(), nullptr);
    EXPECT_NE(g->get_tournamentsManager(), nullptr);
    EXPECT_NE(g->get_recordReporter(), nullptr);
    EXPECT_EQ(g->get_jumper(), nullptr) << "the figure comes with gameManagerInit";
    g->gameManagerInit();
    EXPECT_NE(g->get_jumper(), nullptr);
}

} // namespace
