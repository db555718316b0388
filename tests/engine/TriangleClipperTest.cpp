#include "render/TriangleClipper.h"
#include "RenderFixture.h"
#include "engine/Sprite.h"
#include "render/RenderContext.h"
#include "render/Texture.h"

#include <cmath>
#include <random>

using namespace kite;

namespace {
RenderContext& viewContext() {
    return dynamic_cast<RenderView*>(Director::instance().getView())->getContext();
}

// Random textured triangles in pixels reaching up to `overhang` pixels past the edges, as world points for
// the render context (2.4 pixels a point, y up).
std::vector<RenderVertex> randomTriangles(int count, float overhang, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-overhang, 1152 + overhang), y(-overhang, 768 + overhang),
        uv(0, 1);
    std::uniform_int_distribution<int> c(0, 255);
    std::vector<RenderVertex> out;
    for (int i = 0; i < 3 * count; ++i) {
        Vec2 p{x(rng) / 2.4f, (768 - y(rng)) / 2.4f};
        Color4 color{static_cast<uint8_t>(c(rng)), static_cast<uint8_t>(c(rng)), static_cast<uint8_t>(c(rng)),
                     160};
        out.push_back({p, color, uv(rng), uv(rng)});
    }
    return out;
}
} // namespace

class TriangleClipperTest : public RenderFixture {};

TEST_F(TriangleClipperTest, SpritesOverTheEdgesLookAsIfUnclipped) {
    // Turned and enlarged sprites hanging over every edge, drawn through the scene as SDL's
    // triangles (cut to the output; the window draws them so) and as the same uncut quads straight
    // through SDL.
    const char* frames[] = {"checker.png", "soft.png", "bar.png", "arrow.png"};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-40, 520), y(-40, 360), turn(0, 360), scale(1, 2.5f);
    std::vector<SDL_Vertex> uncut;
    std::vector<int> indices;
    for (int i = 0; i < 40; ++i) {
        auto s = Sprite::createWithFrameName(frames[i % 4]);
        s->setPosition(x(rng), y(rng));
        s->setRotation(turn(rng));
        s->setScale(scale(rng));
        s->setOpacity(200);
        scene->addChild(s);
        const SpriteFrame& f = *s->getFrame();
        Affine toWorld = s->nodeToWorld();
        float tw = static_cast<float>(f.texture->getWidth()), th = static_cast<float>(f.texture->getHeight());
        float u0 = f.x / tw, u1 = (f.x + f.w) / tw, v0 = f.y / th, v1 = (f.y + f.h) / th;
        Vec2 corners[4] = {{0, 0}, {f.size.width, 0}, {f.size.width, f.size.height}, {0, f.size.height}};
        float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        int base = static_cast<int>(uncut.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 p = toWorld.apply(corners[k]);
            uncut.push_back({{p.x * 2.4f, kHeight - p.y * 2.4f}, {255, 255, 255, 200}, {uv[k][0], uv[k][1]}});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    {
        // Without its surface the context leaves turned sprites to SDL.
        RenderContext triangles(SDL_CreateSoftwareRenderer(cut));
        triangles.beginFrame(2.4f, kWidth, kHeight);
        triangles.clear({0, 0, 0, 255});
        scene->visit(triangles, Affine{}, 1.0f, Color3{});
        triangles.flush();
    }

    auto reference = HeadlessView::create(kWidth, kHeight);
    RenderContext& raw = reference->getContext();
    raw.beginFrame(2.4f, kWidth, kHeight);
    raw.clear({0, 0, 0, 255});
    raw.flush();
    SDL_RenderGeometry(
        raw.getRenderer(),
        SpriteFrameCache::instance().find("soft.png")->texture->get(raw.getRenderer(), raw.getId()),
        uncut.data(), static_cast<int>(uncut.size()), indices.data(), static_cast<int>(indices.size()));
    SDL_RenderFlush(raw.getRenderer());

    int misses = 0;
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            misses += near(pixelOf(cut, px, py), pixelOf(reference->getSurface(), px, py), 12) ? 0 : 1;
        }
    }
    // Only the cut sprites may differ, where SDL samples a texel next to the one it sampled uncut
    // (their hard edges move by a pixel); 0.4 % of the screen allows for that and nothing more.
    EXPECT_LT(misses, kWidth * kHeight / 250) << misses << " pixels differ";
    SDL_FreeSurface(cut);
}

TEST_F(TriangleClipperTest, FarOutsideGeometryDrawsOnlyItsVisiblePart) {
    // Textured triangles reaching thousands of pixels past the surface crash SDL's software
    // renderer when they are handed over uncut.
    std::vector<RenderVertex> world = randomTriangles(60, 6000, 7);
    RenderContext& ctx = viewContext();
    ctx.beginFrame(2.4f, kWidth, kHeight);
    ctx.clear({0, 0, 0, 255});
    ctx.addTriangles(SpriteFrameCache::instance().find("checker.png")->texture, world.data(), world.size());
    const RenderVertex cover[4] = {{{-5000, -5000}, {0, 255, 0, 255}},
                                   {{5000, -5000}, {0, 255, 0, 255}},
                                   {{5000, 5000}, {0, 255, 0, 255}},
                                   {{-5000, 5000}, {0, 255, 0, 255}}};
    ctx.addQuad(nullptr, cover);
    ctx.flush();
    SDL_RenderFlush(ctx.getRenderer());
    SDL_Surface* s = dynamic_cast<HeadlessView*>(Director::instance().getView())->getSurface();
    for (auto [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}, {576, 384}}) {
        EXPECT_TRUE(near(pixelOf(s, x, y), {0, 255, 0, 255})) << x << "," << y;
    }
}

TEST_F(TriangleClipperTest, BigSpritesOfABigAtlasSampleTheirOwnTexels) {
    // An atlas as large as the game's: red left of x = 2763, transparent from there on. A sprite of
    // the transparent part, enlarged to 613 x 325 pixels, once showed the red through SDL's 32-bit
    // texel maths.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4096, 1704, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect red{0, 0, 2763, 1704};
    SDL_FillRect(picture, &red, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    std::shared_ptr<Texture> atlas = Texture::fromSurface(picture);
    RenderContext& ctx = viewContext();
    for (float turn : {0.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        ctx.beginFrame(2.4f, kWidth, kHeight);
        ctx.clear({0, 0, 0, 255});
        Affine place{std::cos(turn / 57.3f),
                     -std::sin(turn / 57.3f),
                     std::sin(turn / 57.3f),
                     std::cos(turn / 57.3f),
                     20,
                     20};
        ctx.addImage(atlas, place, {0, 0, 613 / 2.4f, 325 / 2.4f}, {2766, 51, 355, 189},
                     {255, 255, 255, 255});
        ctx.flush();
        SDL_RenderFlush(ctx.getRenderer());
        SDL_Surface* s = dynamic_cast<HeadlessView*>(Director::instance().getView())->getSurface();
        int redPixels = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                redPixels += pixelOf(s, x, y).r > 100 ? 1 : 0;
            }
        }
        EXPECT_EQ(redPixels, 0);
    }
}

TEST(TriangleClipper, SplitsTrianglesTooBigForTheRasteriserIntoPiecesThatFit) {
    std::vector<SDL_Vertex> big = {{{0, 0}, {255, 255, 255, 255}, {0.5f, 0}},
                                   {{1152, 0}, {255, 255, 255, 255}, {1, 0}},
                                   {{0, 768}, {255, 255, 255, 255}, {0.5f, 1}}};
    EXPECT_FALSE(TriangleClipper::fitsRasteriser(big.data(), 4096, 4096));
    EXPECT_TRUE(TriangleClipper::fitsRasteriser(big.data(), 16, 16))
        << "a small texture has small texel numbers";
    std::vector<SDL_Vertex> pieces;
    TriangleClipper::splitToFit(big.data(), 4096, 4096, pieces);
    ASSERT_EQ(pieces.size() % 3, 0u);
    EXPECT_GT(pieces.size(), 3u);
    double area = 0;
    for (size_t i = 0; i < pieces.size(); i += 3) {
        EXPECT_TRUE(TriangleClipper::fitsRasteriser(&pieces[i], 4096, 4096));
        const SDL_FPoint &a = pieces[i].position, &b = pieces[i + 1].position, &c = pieces[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 1152.0 * 768 / 2, 1) << "the pieces tile the triangle";
}

TEST(TriangleClipper, SortsAndCutsAgainstTheOutput) {
    TriangleClipper clipper(100, 50);
    auto tri = [](float x0, float y0, float x1, float y1, float x2, float y2) {
        return std::vector<SDL_Vertex>{{{x0, y0}, {255, 0, 0, 255}, {0, 0}},
                                       {{x1, y1}, {0, 255, 0, 255}, {1, 0}},
                                       {{x2, y2}, {0, 0, 255, 255}, {0, 1}}};
    };
    EXPECT_EQ(clipper.classify(tri(0, 0, 100, 0, 0, 50).data(), 3), TriangleClipper::Result::Inside);
    EXPECT_EQ(clipper.classify(tri(-10, 0, -1, 0, -5, 50).data(), 3), TriangleClipper::Result::Outside);
    EXPECT_EQ(clipper.classify(tri(0, 60, 100, 70, 50, 51).data(), 3), TriangleClipper::Result::Outside);

    // A right triangle over the left edge: the part right of x = 0 is a smaller triangle.
    std::vector<SDL_Vertex> input = tri(-50, 0, 50, 0, -50, 40);
    std::vector<SDL_Vertex> polygon;
    clipper.clip(input.data(), polygon);
    ASSERT_EQ(polygon.size(), 3u);
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_FPoint& a = polygon[i].position;
        const SDL_FPoint& b = polygon[(i + 1) % polygon.size()].position;
        area += a.x * b.y - b.x * a.y;
        EXPECT_GE(a.x, 0);
    }
    EXPECT_NEAR(std::abs(area) / 2, 0.5 * 50 * 20, 1e-3);
    // The cut on the bottom edge lies halfway between the first two corners, colour and uv alike.
    auto cut = std::find_if(polygon.begin(), polygon.end(),
                            [](const SDL_Vertex& v) { return v.position.x == 0 && v.position.y == 0; });
    ASSERT_NE(cut, polygon.end());
    EXPECT_NEAR(cut->tex_coord.x, 0.5f, 1e-5);
    EXPECT_NEAR(cut->color.r, 128, 1);
    EXPECT_NEAR(cut->color.g, 128, 1);

    input = tri(-50, -50, -10, -50, -50, 200);
    clipper.clip(input.data(), polygon);
    EXPECT_TRUE(polygon.empty()) << "a triangle wholly left of the output vanishes";
}
