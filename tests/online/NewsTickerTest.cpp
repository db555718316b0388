/*
 * Drives the news ticker of the menu's main page through whole-second frames. The scrolling cases
 * build News from a JSON text, show the page, point the layer's _newsList at a local list and step
 * the director, then read the ticker's label and the sponsor sprite. The layer holds just the
 * address of the list, so a list has to outlive the steps that use it, and the pointer is cleared
 * before the list goes.
 */
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuFixture.h"
#include "menus/MenuStyle.h"
#include "menus/SinglePageMain.h"
#include "online/JsonText.h"
#include "online/News.h"
#include "online/WebApiBrain.h"

namespace {

News news(const std::string& json) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonText::parse(json, doc));
    return News(doc);
}

class NewsTickerTest : public MenuFixture {
protected:
    kite::Sprite* sponsor() const {
        return dynamic_cast<kite::Sprite*>(nav->_pageLayer->getChildByTag(SinglePageMain::kTagSponsor));
    }
    // Frames of a whole second: the ticker's timer and the scroll move in big steps.
    static void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            kite::Director::instance().step(1.0);
        }
    }
};

TEST_F(NewsTickerTest, TheFailedFirstPollHandsTheStoredNewsToTheTicker) {
    // Offline, the poll made when the layer was created has failed by now.
    EXPECT_EQ(nav->_newsList, &WebApiBrain::getInstance()->news());
}

TEST_F(NewsTickerTest, OneItemScrollsAtATimeAndSponsorItemsShowTheirPicture) {
    struct Case {
        const char* name;
        const char* json;
        const char* text;
        const char* frame;
    };
    const Case cases[] = {
        {"plain", R"({"id":1,"title":"","body":"Hello","url":"https://a.example/"})", "Hello", nullptr},
        {"sponsor",
         R"({"id":2,"title":"T","body":"B","url":"https://b.example/","type":"2","sponsorId":"101"})", "T: B",
         "sponsor_101.png"},
        {"sponsor without picture",
         R"({"id":3,"title":"T","body":"B","url":"https://c.example/","type":"2","sponsorId":"999"})", "T: B",
         nullptr},
    };
    const float scale = game->get_uiScale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<News> list{news(c.json)};
        // Emptied so that a sponsor address found below must come from this case and not from the
        // one before.
        game->set_sponsorUrl("");
        show(pageMain);
        nav->_newsList = &list;
        seconds(1);
        ASSERT_TRUE(nav->_newsShown);
        kite::Label* label = findLabel(c.text, nav->_newsNode);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor(), MenuStyle::kIconBlue);
        // After the step that creates it the label still stands at the right edge, not yet
        // scrolled.
        EXPECT_NEAR(label->getPosition().x, w, 1e-3);
        EXPECT_NEAR(label->getPosition().y, 0.02f * h, 1e-3);
        seconds(1);
        // Scale 0 stands for a hidden picture: the plain item and the sponsor number without a
        // picture both expect it.
        EXPECT_FLOAT_EQ(sponsor()->getScale(), c.frame != nullptr ? scale : 0);
        if (c.frame != nullptr) {
            EXPECT_EQ(sponsor()->getFrameName(), c.frame);
            EXPECT_EQ(game->get_sponsorUrl(), list[0].url());
        }
        // No second item while the first scrolls; once its 15 s are over the next one starts.
        seconds(5);
        EXPECT_EQ(labels(nav->_newsNode).size(), 1u);
        EXPECT_LT(label->getPosition().x, w);
        seconds(10);
        // 17 s of frames have passed since the list was set, so the one label here is the next
        // item's and has to be looked up afresh.
        ASSERT_EQ(labels(nav->_newsNode).size(), 1u);
        // The new item has moved one step at most from the right edge.
        EXPECT_GT(labels(nav->_newsNode)[0]->getPosition().x, 0.85f * w);
        nav->_newsList = nullptr;
    }
}

TEST_F(NewsTickerTest, NoTickerOffTheMainPageOrWithoutNews) {
    const std::vector<News> none;
    const std::vector<News> one{news(R"({"id":1,"title":"","body":"Hi","url":""})")};
    show(pageMain);
    // With an empty list two seconds bring no ticker even on the main page; the second half has an
    // item but the wrong page.
    nav->_newsList = &none;
    seconds(2);
    EXPECT_FALSE(nav->_newsShown);
    show(pageClassic);
    nav->_newsList = &one;
    seconds(2);
    EXPECT_FALSE(nav->_newsShown);
    nav->_newsList = nullptr;
}

} // namespace
