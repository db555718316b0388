#pragma once
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/PictureCache.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "render/HeadlessView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

// A pixel of an RGBA32 surface, origin top left.
inline SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// A director with a headless 1152 x 768 view, the game's design resolution and content scale, the
// built fonts as assets and the small test atlas loaded.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1152;
    static constexpr int kHeight = 768;

    void SetUp() override {
        kite::Director& director = kite::Director::instance();
        director.reset();
        kite::EventDispatcher::instance().reset();
        director.setView(kite::View::createHeadless(kWidth, kHeight));
        director.setDesignResolution({480, 320});
        director.setContentScaleFactor(2.4f);
        kite::Files::setAssetDir(VORLO_ASSET_DIR);
        kite::SpriteFrameCache::instance().clear();
        kite::PictureCache::instance().clear();
        ASSERT_TRUE(kite::SpriteFrameCache::instance().loadAtlas(VORLO_TEST_DATA "/test_atlas.plist"));
        scene = kite::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        kite::Director::instance().reset();
        kite::EventDispatcher::instance().reset();
        kite::SpriteFrameCache::instance().clear();
        kite::PictureCache::instance().clear();
    }
    /// Draws the running scene and returns the view's surface.
    SDL_Surface* drawFrame() {
        kite::Director::instance().draw();
        auto* view = dynamic_cast<kite::HeadlessView*>(kite::Director::instance().getView());
        return view->getSurface();
    }
    /// The pixel at a design point (origin bottom left) of the last frame.
    SDL_Color pixelAt(float x, float y) {
        auto* view = dynamic_cast<kite::HeadlessView*>(kite::Director::instance().getView());
        return pixelOf(view->getSurface(), static_cast<int>(x * 2.4f), static_cast<int>(kHeight - y * 2.4f));
    }
    std::shared_ptr<kite::Scene> scene;
};

// Whether each channel of a colour is within `tolerance` of the expected one.
inline bool near(SDL_Color got, SDL_Color want, int tolerance = 8) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const SDL_Color& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
