/*
 * Measures and draws text labels with real fonts. Most tests compare the content size of related
 * labels, since exact sizes depend on the font. The drawing test adds a label to the fixture's
 * scene, renders frames and looks for coloured pixels.
 */
#include "engine/Label.h"
#include "RenderFixture.h"
#include "engine/Log.h"

using namespace kite;

class LabelTest : public RenderFixture {};

TEST_F(LabelTest, SizeIsInPointsAndGrowsWithLinesAndFontSize) {
    auto one = Label::create("GAIN 50 \xC2\xA9", "Dosis-Regular.otf", 12);
    Size size = one->getContentSize();
    // 12-point type is rendered at 29 pixels (12 x 2.4) and measured back in points.
    EXPECT_GT(size.height, 10);
    EXPECT_LT(size.height, 20);
    EXPECT_GT(size.width, 30);
    auto two = Label::create("GAIN 50 \xC2\xA9\nGAIN 50 \xC2\xA9", "Dosis-Regular.otf", 12);
    EXPECT_FLOAT_EQ(two->getContentSize().width, size.width);
    EXPECT_GT(two->getContentSize().height, 1.8f * size.height);
    auto big = Label::create("GAIN 50 \xC2\xA9", "Dosis-Regular.otf", 24);
    // Doubling the font size need not double the width exactly once glyphs are laid out in pixels,
    // hence the tolerance of a tenth of the width.
    EXPECT_NEAR(big->getContentSize().width, 2 * size.width, 0.1f * size.width);
    auto bold = Label::create("GAIN 50 \xC2\xA9", "Dosis-Bold.otf", 12);
    EXPECT_NE(bold->getContentSize().width, size.width);
}

TEST_F(LabelTest, WrapWidthBreaksBetweenWords) {
    const std::string text = "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT";
    auto flat = Label::create(text, "Dosis-Regular.otf", 12);
    auto wrapped = Label::create(text, "Dosis-Regular.otf", 12, 60);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 60) << "the wrap width is the text box";
    // More than 2.5 times the height of one line means that the text broke into at least three
    // lines, not just two.
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * flat->getContentSize().height);
    // A word wider than the wrap width keeps a line of its own rather than being cut.
    auto longWord = Label::create("SUPERCALIFRAGILISTIC", "Dosis-Regular.otf", 12, 20);
    EXPECT_GT(longWord->getContentSize().width, 20);
    // The height of a single line shows that the long word was not broken.
    EXPECT_FLOAT_EQ(longWord->getContentSize().height, flat->getContentSize().height);
    // A wrap width of 0 turns wrapping off, and the size must fall back to that of the label made
    // without one.
    wrapped->setWrapWidth(0);
    EXPECT_EQ(wrapped->getContentSize(), flat->getContentSize());
}

TEST_F(LabelTest, ChangingTheTextResizesAndEmptyTextHasNoSize) {
    auto label = Label::create("", "Dosis-Bold.otf", 12);
    EXPECT_EQ(label->getContentSize(), Size{});
    label->setString("12.5 M");
    float shortWidth = label->getContentSize().width;
    EXPECT_GT(shortWidth, 0);
    label->setString("123.5 M");
    EXPECT_GT(label->getContentSize().width, shortWidth);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size{});
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelTest, DrawsInItsColourWithAlignmentWithinTheBox) {
    // Two lines of different length: left alignment starts both at the box's left edge, right
    // alignment ends both at its right edge.
    auto label = Label::create("WWWWWWWW\nI", "Dosis-Bold.otf", 24, 0, TextAlign::Left);
    label->setColor({255, 0, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    Size size = label->getContentSize();
    // Draws a new frame on each call, so it sees the label's current alignment, then counts red
    // samples in a box given in points. Points run upward from the bottom and pixel rows downward
    // from the top, so y is flipped: point (100, 100) is read at column 240, row kHeight - 240.
    // Samples lie half a point, or 1.2 pixels, apart.
    auto redIn = [&](float x0, float x1, float y0, float y1) {
        SDL_Surface* s = drawFrame();
        int hits = 0;
        for (float y = y0; y < y1; y += 0.5f) {
            for (float x = x0; x < x1; x += 0.5f) {
                SDL_Color c = pixelOf(s, static_cast<int>(x * 2.4f), static_cast<int>(kHeight - y * 2.4f));
                // The thresholds accept nearly pure red only, so faint blended pixels at the edge
                // of a glyph do not count.
                hits += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;
            }
        }
        return hits;
    };
    float lower = 100;
    // With y pointing up, the second line of text, the lone I, fills the lower half of the box.
    float lowerTop = 100 + size.height / 2;
    EXPECT_GT(redIn(100, 100 + size.width * 0.2f, lower, lowerTop), 0) << "the I is on the left";
    EXPECT_EQ(redIn(100 + size.width * 0.5f, 100 + size.width, lower, lowerTop), 0);
    label->setAlignment(TextAlign::Right);
    EXPECT_EQ(redIn(100, 100 + size.width * 0.5f, lower, lowerTop), 0);
    EXPECT_GT(redIn(100 + size.width * 0.8f, 100 + size.width, lower, lowerTop), 0)
        << "the I is on the right";
}

TEST_F(LabelTest, MissingFontIsLoggedOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto a = Label::create("HELLO", "NoSuchFont.otf", 12);
    auto b = Label::create("HELLO", "NoSuchFont.otf", 12);
    // The sink refers to the local list, so it has to be removed before the test returns.
    setLogSink(nullptr);
    // Two labels ask for the same missing font, and the second must not log again.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(a->getContentSize(), Size{});
    scene->addChild(a);
    // There is nothing to compare here; the frame only has to be drawn without crashing.
    drawFrame();
}
