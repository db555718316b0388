/*
 * Checks the short comments on a jump's timing, first as a plain table and then on the HUD. The
 * table test passes offsets to TimingComment::forOffset() and compares text and colour. The HUD
 * tests post the events and look for the resulting label in the message layer, where a fixed tag
 * marks the comment and lets a newer one replace it.
 */
#include "HudFixture.h"

#include "core/Jump.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "hud/TimingComment.h"
#include "platform/GameEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A negative offset means too late and a positive one too early.
struct OffsetCase {
    float offset;
    const char* text;
    kite::Color3 color;
};

// Single-precision offsets at the edges of the rows: compared in double precision, 0.04f and 0.09f
// fall on either side of the decimal constants.
const OffsetCase kOffsets[] = {
    {-0.3f, "YOU JUMPED WAY TOO LATE.", HudStyle::kRed},
    {-0.15f, "YOU JUMPED WAY TOO LATE.", HudStyle::kRed},
    {-0.149f, "YOU JUMPED TOO LATE.", HudStyle::kDarkGrey},
    {-0.09f, "YOU JUMPED TOO LATE.", HudStyle::kDarkGrey},
    {-0.089f, "YOU JUMPED A LITTLE TOO LATE.", HudStyle::kDarkGrey},
    {-0.041f, "YOU JUMPED A LITTLE TOO LATE.", HudStyle::kDarkGrey},
    {-0.04f, "PERFECT TIMING!", HudStyle::kGreen},
    {0.0f, "PERFECT TIMING!", HudStyle::kGreen},
    {0.04f, "PERFECT TIMING!", HudStyle::kGreen},
    {0.041f, "YOU JUMPED A LITTLE TOO EARLY.", HudStyle::kDarkGrey},
    {0.089f, "YOU JUMPED A LITTLE TOO EARLY.", HudStyle::kDarkGrey},
    {0.09f, "YOU JUMPED TOO EARLY.", HudStyle::kDarkGrey},
    {0.149f, "YOU JUMPED TOO EARLY.", HudStyle::kDarkGrey},
    {0.15f, "YOU JUMPED WAY TOO EARLY.", HudStyle::kRed},
    {0.3f, "YOU JUMPED WAY TOO EARLY.", HudStyle::kRed},
};

} // namespace

TEST(TimingCommentTable, OffsetsAtTheFloatEdgesPickTheirRow) {
    for (const OffsetCase& c : kOffsets) {
        // At 0.04 the inner row wins and at 0.09 the outer one. As floats, 0.04f is about
        // 0.0399999991, just under the decimal value, and 0.09f about 0.0900000036, just over it,
        // so a change of type or comparison in the lookup can move these edges.
        const TimingComment::Line line = TimingComment::forOffset(c.offset);
        EXPECT_STREQ(line.text, c.text) << c.offset;
        EXPECT_EQ(line.color, c.color) << c.offset;
    }
}

class TimingCommentHud : public HudFixture {
protected:
    // Null when no comment is shown.
    kite::Node* comment() const { return hud->get_messageLayer()->getChildByTag(TimingComment::kTag); }
    void postTiming(float offset) {
        // The first value picks the text. The pair may be local because listeners run inside
        // post().
        float pair[2] = {offset, 0.1f};
        post(GameEvents::EVENT_COMMENT_TIMING, pair);
    }
};

TEST_F(TimingCommentHud, CommentFadesInStaysAndIsGoneAfterOnePointFourSeconds) {
    postTiming(0.1f);
    kite::Label* label = findLabel("YOU JUMPED TOO EARLY.", hud->get_messageLayer());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTag(), TimingComment::kTag);
    EXPECT_EQ(label->getColor(), HudStyle::kDarkGrey);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_NEAR(label->getPosition().x, 240, 0.01);
    EXPECT_NEAR(label->getPosition().y, 0.935 * 320, 0.01);
    // Fully shown at 0.6 s, still there at 1.35 s and removed by 1.45 s.
    run(0.6);
    EXPECT_EQ(label->getOpacity(), 255);
    run(0.75);
    EXPECT_NE(comment(), nullptr);
    run(0.1);
    EXPECT_EQ(comment(), nullptr);
}

TEST_F(TimingCommentHud, ANewerCommentReplacesTheShownOneAtOnce) {
    postTiming(0.0f);
    // Half a second is well within the first comment's 1.4 s, so it can only vanish by being
    // replaced.
    run(0.5);
    post(GameEvents::EVENT_TOO_EARLY_FOR_LANDING);
    EXPECT_EQ(countLabels("PERFECT TIMING!"), 0);
    ASSERT_NE(findLabel("YOU LANDED TOO EARLY."), nullptr);
    post(GameEvents::EVENT_TOO_EARLY_FOR_JUMP);
    int tagged = 0;
    // Counted by hand, since a search by tag returns one child and would hide a second comment.
    for (const auto& child : hud->get_messageLayer()->getChildren()) {
        tagged += child->getTag() == TimingComment::kTag ? 1 : 0;
    }
    EXPECT_EQ(tagged, 1);
    kite::Label* label = findLabel("TOO EARLY FOR JUMP.");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), HudStyle::kRed);
}

TEST_F(TimingCommentHud, TutorialJumpsGetTheTooEarlyCommentsButNoTimingComment) {
    game->get_jump()->set_tutorial(true);
    // Offset 0 would earn "PERFECT TIMING!" in a normal jump, so the missing label is due to the
    // tutorial.
    postTiming(0.0f);
    EXPECT_EQ(comment(), nullptr);
    post(GameEvents::EVENT_TOO_EARLY_FOR_JUMP);
    EXPECT_NE(findLabel("TOO EARLY FOR JUMP."), nullptr);
    post(GameEvents::EVENT_TOO_EARLY_FOR_LANDING);
    EXPECT_NE(findLabel("YOU LANDED TOO EARLY."), nullptr);
}
