// The software picture of the hill has no cracks: the snow polygon and the mountains, each drawn
// alone over a magenta background with the view where a jump puts it, leave no background pixel
// inside the area they cover.
#include "core/Jump.h"
#include "core/JumpSite.h"
#include "engine/Clock.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "render/HeadlessView.h"
#include "render/Texture.h"
#include "scene/GameLayer.h"
#include "scene/Jumper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Size and scale belong together: the design resolution of 480 by 320 points times 2.4 gives 1152
// by 768 pixels. Changing one alone would shift the computed coverage against the picture.
constexpr int kWidth = 1152;
constexpr int kHeight = 768;
constexpr float kPointScale = 2.4f;
const SDL_Color kBackground{255, 0, 255, 255};

// Needs a surface with four bytes per pixel in the order red, green, blue. The match is exact, so
// a pixel in which the background is only partly blended does not count.
bool isBackground(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    return p[0] == kBackground.r && p[1] == kBackground.g && p[2] == kBackground.b;
}

// Which pixels an item covers, and the pixels of the picture drawn of it.
struct Coverage {
    // One entry per pixel, row by row from the top. Positions outside the picture read as not
    // covered, so pixels on the picture's border never count as deep inside.
    std::vector<char> covered = std::vector<char>(kWidth * kHeight, 0);
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < kWidth && y < kHeight && covered[y * kWidth + x] != 0;
    }
};

// Pixels deep inside: covered themselves and so are their four neighbours. Edges of the shape
// itself are left to the rasteriser's rules.
std::vector<std::pair<int, int>> crackPixels(const Coverage& c, SDL_Surface* s) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (c.at(x, y) && c.at(x - 1, y) && c.at(x + 1, y) && c.at(x, y - 1) && c.at(x, y + 1) &&
                isBackground(s, x, y)) {
                out.push_back({x, y});
            }
        }
    }
    return out;
}

// Sets up a real game on a headless view and compares two independent results: the area an item
// should cover, computed from its geometry or texture, and the pixels the renderer drew for it.
class HillSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        kite::Clock::setVirtual(1766448000);
        folder = std::filesystem::temp_directory_path() / ("vorlo-seams-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kite::Files::setWritableDir(folder.string());
        kite::Settings::instance().open(folder.string());
        kite::Director& director = kite::Director::instance();
        director.reset();
        director.setView(kite::View::createHeadless(kWidth, kHeight));
        // Only the pictures looked at are drawn.
        dynamic_cast<kite::HeadlessView*>(director.getView())->setDrawOnDemand(true);
        director.setDesignResolution({480, 320});
        director.setContentScaleFactor(kPointScale);
        kite::Files::setAssetDir(VORLO_ASSET_DIR);
        ASSERT_TRUE(kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist"));
        gm = GameManager::getInstance();
        gm->set_uiScale(1.2f);
        gm->gameManagerInit();
        scene = kite::Scene::create();
        // Order -100 puts the magenta behind the game layer at 40, so it shows wherever nothing
        // was drawn.
        scene->addChild(kite::ColorLayer::create({kBackground.r, kBackground.g, kBackground.b, 255}), -100);
        layer = GameLayer::createLayer();
        scene->addChild(layer, 40, 12);
        gm->set_gameLayer(layer.get());
        director.runWithScene(scene);
        gm->set_nrOfPlayers(1);
        gm->set_gameMode(0);
        // Comes after the player count and mode are set and the layer is registered, so the reset
        // starts the jump with all of them in place.
        gm->onGameReset();
    }
    void TearDown() override {
        // Cleared first because the manager holds only a bare pointer to the layer released below.
        gm->set_gameLayer(nullptr);
        kite::Director::instance().reset();
        layer.reset();
        scene.reset();
        GameManager::end();
        kite::EventDispatcher::instance().reset();
        kite::SpriteFrameCache::instance().clear();
        std::filesystem::remove_all(folder);
        kite::Clock::setReal();
    }
    void step() { kite::Director::instance().step(1.0 / 60); }
    Jump* jump() { return gm->get_jump(); }

    // Shows only the snow polygon (true) or only the mountains (false), draws, and returns the
    // surface.
    SDL_Surface* drawOnly(bool snow) {
        for (const auto& child : layer->getChildren()) {
            child->setVisible(child.get() == layer->get_siteLayer());
        }
        layer->get_sceneryNode()->setVisible(false);
        layer->get_siteNode()->setVisible(snow);
        // The snow is drawn by the site node itself, so hiding its children removes the flags and
        // other sprites and leaves the polygon.
        for (const auto& child : layer->get_siteNode()->getChildren()) {
            child->setVisible(false);
        }
        layer->get_backgroundNode()->setVisible(!snow);
        auto* view = dynamic_cast<kite::HeadlessView*>(kite::Director::instance().getView());
        // Switched off for just this one draw, so the many steps between the checks stay cheap.
        view->setDrawOnDemand(false);
        kite::Director::instance().draw();
        view->setDrawOnDemand(true);
        return view->getSurface();
    }

    // Pixel centres under the snow: the outline the hill drawing gives the polygon, in pixels,
    // crossed column by column.
    Coverage snowCoverage() {
        JumpSite* site = gm->get_jumpSite();
        // Starts at the lower left corner and follows the ground to the right. The polygon is
        // closed later by joining the last point to this first one.
        std::vector<kite::Vec2> outline = {{-600, -1500}, {-600, 60 * site->calculateGroundY(0)}};
        bool edge = false;
        for (float u = 0; u < site->drawLength; u += 0.05f) {
            // The sample that would step over the table edge is replaced by two points at the edge
            // itself, which form its vertical face. With the edge at 1.02, the sample at 1.00 is
            // dropped, both points go in at 1.02 and the next sample is 1.05.
            if (!edge && u + 0.05f >= site->takeoffX) {
                outline.push_back(
                    {600 * site->takeoffX, 60 * site->calculateGroundY(site->takeoffX - 0.01f)});
                outline.push_back(
                    {600 * site->takeoffX, 60 * site->calculateGroundY(site->takeoffX + 0.01f)});
                edge = true;
            } else {
                outline.push_back({600 * u, 60 * site->calculateGroundY(u)});
            }
        }
        const kite::Affine toWorld = layer->get_siteNode()->nodeToWorld();
        for (kite::Vec2& p : outline) {
            kite::Vec2 w = toWorld.apply(p);
            // World points count upwards and pixel rows downwards, so the height is flipped after
            // scaling: the point (240, 160) becomes pixel (576, 384).
            p = {w.x * kPointScale, kHeight - w.y * kPointScale};
        }
        Coverage c;
        std::vector<float> crossings;
        for (int x = 0; x < kWidth; ++x) {
            const float cx = x + 0.5f;
            crossings.clear();
            for (size_t i = 0; i < outline.size(); ++i) {
                kite::Vec2 a = outline[i];
                kite::Vec2 b = outline[(i + 1) % outline.size()];
                // Counting only one end as inclusive makes an outline point exactly on the column
                // centre count once, which keeps the crossings in pairs. It also skips vertical
                // edges, where the division below would be by zero.
                if ((a.x <= cx) != (b.x <= cx)) {
                    crossings.push_back(a.y + (cx - a.x) / (b.x - a.x) * (b.y - a.y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings alternate between entering and leaving the polygon, so each pair
            // bounds one covered run.
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                // Takes the rows whose centres lie inside the run: from 10.6 to 20.5 the first row
                // is 11, because the centre of row 10 is at 10.5, and the last is 19. Runs that
                // begin above the picture are cut to row 0.
                for (int y = std::max(0, static_cast<int>(crossings[k] + 0.5f));
                     y < kHeight && y + 0.5f < crossings[k + 1]; ++y) {
                    c.covered[y * kWidth + x] = 1;
                }
            }
        }
        return c;
    }

    // Pixel centres that fall on fully opaque texels of the mountains picture, away from its rim.
    Coverage mountainCoverage() {
        Coverage c;
        // Relies on the mountains being the first child of the background node.
        auto* mountains = dynamic_cast<kite::Sprite*>(layer->get_backgroundNode()->getChildren().at(0).get());
        const kite::SpriteFrame& f = *mountains->getFrame();
        SDL_Surface* picture = f.texture->getSurface();
        const float texelsPerPoint = f.w / f.size.width;
        auto opaque = [&](int tx, int ty) {
            // Texels beyond the frame count as not opaque, so other pictures in the same atlas
            // cannot extend the coverage.
            if (tx < f.x || ty < f.y || tx >= f.x + f.w || ty >= f.y + f.h) {
                return false;
            }
            return static_cast<const uint8_t*>(picture->pixels)[ty * picture->pitch + 4 * tx + 3] == 255;
        };
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Goes the opposite way to the drawing: from the pixel centre to world points,
                // then into the sprite's own space, so the sprite's current scale and position are
                // taken into account.
                kite::Vec2 local =
                    mountains->toNodeSpace({(x + 0.5f) / kPointScale, (kHeight - y - 0.5f) / kPointScale});
                int tx = f.x + static_cast<int>(std::floor(local.x * texelsPerPoint));
                // Texture rows run downwards while local y runs upwards, so local y 0 falls on the
                // frame's last row.
                int ty = f.y + f.h - 1 - static_cast<int>(std::floor(local.y * texelsPerPoint));
                bool all = true;
                // The texel and its eight neighbours must all be opaque. Near the rim, smoothing
                // between texels could let the background show through without there being a
                // crack.
                for (int dy = -1; dy <= 1 && all; ++dy) {
                    for (int dx = -1; dx <= 1 && all; ++dx) {
                        all = opaque(tx + dx, ty + dy);
                    }
                }
                c.covered[y * kWidth + x] = all ? 1 : 0;
            }
        }
        return c;
    }

    void expectSeamless(const char* where) {
        SCOPED_TRACE(where);
        Coverage snow = snowCoverage();
        SDL_Surface* picture = drawOnly(true);
        auto cracks = crackPixels(snow, picture);
        // The message is evaluated only when the check fails, and then the list has a first
        // element to read.
        EXPECT_TRUE(cracks.empty()) << cracks.size() << " background pixels inside the snow, first at "
                                    << cracks[0].first << "," << cracks[0].second;
        // The bottom row has no row below it to stand in the crack test.
        int openBottom = 0;
        int coveredBottom = 0;
        // Leaves out the first and last column, which lack a neighbour on one side.
        for (int x = 1; x + 1 < kWidth; ++x) {
            const int y = kHeight - 1;
            if (snow.at(x - 1, y) && snow.at(x, y) && snow.at(x + 1, y) && snow.at(x, y - 1)) {
                ++coveredBottom;
                openBottom += isBackground(picture, x, y) ? 1 : 0;
            }
        }
        // More than 576 columns must qualify, otherwise an empty bottom row would pass the next
        // check without testing anything.
        EXPECT_GT(coveredBottom, kWidth / 2);
        EXPECT_EQ(openBottom, 0) << "the snow reaches the bottom row";

        Coverage hills = mountainCoverage();
        // The snow picture must be fully examined by now, since this draws the view again.
        picture = drawOnly(false);
        cracks = crackPixels(hills, picture);
        EXPECT_TRUE(cracks.empty()) << cracks.size() << " background pixels inside the mountains, first at "
                                    << cracks[0].first << "," << cracks[0].second;
        size_t inside = std::count(hills.covered.begin(), hills.covered.end(), 1);
        // A twentieth of the picture is 44236 pixels. Without this, mountains outside the view
        // would pass as free of cracks.
        EXPECT_GT(inside, static_cast<size_t>(kWidth * kHeight / 20)) << "the mountains are in view";
    }

    std::filesystem::path folder;
    GameManager* gm = nullptr;
    std::shared_ptr<kite::Scene> scene;
    std::shared_ptr<GameLayer> layer;
};

} // namespace

TEST_F(HillSeamTest, SnowAndMountainsLeaveNoGapFromTheInRunToTheFlight) {
    expectSeamless("sitting at the start");
    const kite::Vec2 finger{240, 160};
    kite::EventDispatcher& input = kite::EventDispatcher::instance();
    input.touchBegan(finger);
    input.touchEnded(finger);
    // Runs up to 200 frames, about 3.3 seconds, into the in-run. Leaving phase 1 ends the loop
    // early and fails the assertion after it.
    for (int i = 0; i < 200 && jump()->get_phase() == 1; ++i) {
        step();
    }
    ASSERT_EQ(jump()->get_phase(), 1);
    expectSeamless("in the in-run");
    const float takeoff = gm->get_jumpSite()->takeoffX;
    // The frame limit keeps a jumper who never arrives from hanging the test. Stopping at 97
    // percent of the way leaves room to touch before the edge.
    for (int i = 0; i < 1000 && jump()->get_x() < 0.97f * takeoff; ++i) {
        step();
    }
    // This touch is not ended, so the finger stays down through the take-off and the flight.
    input.touchBegan(finger);
    for (int i = 0; i < 1000 && jump()->get_phase() == 1; ++i) {
        step();
    }
    ASSERT_EQ(jump()->get_phase(), 2);
    expectSeamless("at the take-off");
    // At most 90 frames, 1.5 seconds of flight, so that the view has moved on from the table while
    // the jumper is still in phase 2.
    for (int i = 0; i < 90 && jump()->get_phase() == 2; ++i) {
        step();
    }
    ASSERT_EQ(jump()->get_phase(), 2);
    expectSeamless("in flight");
}
