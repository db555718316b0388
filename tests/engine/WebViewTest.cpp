/*
 * Checks that a web view shows its address as text and passes it to the browser, once on loading
 * and again on a click inside its panel. The lists of loaded and opened addresses are static and
 * may already hold entries, so the test compares sizes with counts taken before it acts.
 */
#include "engine/WebView.h"
#include "SceneFixture.h"
#include "engine/Browser.h"
#include "engine/Label.h"

#include <cstdlib>

using namespace kite;

namespace {

// Nothing is found on the search path, so no real browser starts.
class WebViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        oldPath = std::getenv("PATH");
        setenv("PATH", "/nonexistent", 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests would inherit the changed
        // path.
        setenv("PATH", oldPath.c_str(), 1);
        SceneFixture::TearDown();
    }
    std::string oldPath;
};

// Searches depth first through the descendants; the given node's own text is not checked.
bool showsText(const Node& node, const std::string& text) {
    for (const auto& child : node.getChildren()) {
        auto* label = dynamic_cast<const Label*>(child.get());
        if ((label && label->getString() == text) || showsText(*child, text)) {
            return true;
        }
    }
    return false;
}

TEST_F(WebViewTest, ShowsTheAddressOpensItAndOpensAgainOnAClick) {
    auto view = WebView::create({480, 268});
    // Half of 480 by 268: the panel covers y 0 to 268, so a touch at 134 hits and one at 300
    // misses.
    view->setPosition(240, 134);
    scene->addChild(view, 303);
    const std::string url = "http://127.0.0.1:8080/web/#!/tournament_details?u=NICK&t=3&j=0";
    size_t loadedBefore = WebView::loaded().size();
    size_t openedBefore = Browser::opened().size();
    view->loadURL(url);
    EXPECT_EQ(view->getURL(), url);
    EXPECT_TRUE(showsText(*view, url));
    ASSERT_EQ(WebView::loaded().size(), loadedBefore + 1);
    EXPECT_EQ(WebView::loaded().back(), url);
    ASSERT_EQ(Browser::opened().size(), openedBefore + 1);

    EventDispatcher::instance().touchBegan({240, 134});
    EventDispatcher::instance().touchEnded({240, 134});
    EXPECT_EQ(Browser::opened().size(), openedBefore + 2);
    EXPECT_EQ(Browser::opened().back(), url);
    // Outside the panel nothing opens.
    EventDispatcher::instance().touchBegan({240, 300});
    EventDispatcher::instance().touchEnded({240, 300});
    EXPECT_EQ(Browser::opened().size(), openedBefore + 2);
}

} // namespace
