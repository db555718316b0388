/*
 * Converts between UTF-8 and the UTF-16 that Java strings use, and checks that well-formed text
 * survives both directions while malformed input turns into U+FFFD without losing the valid text
 * around it.
 */
#include "platform/JavaText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(JavaTextTest, WellFormedTextsGoBothWaysUnchanged) {
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "Jump 123.5 m", u"Jump 123.5 m"},
        {"two and three bytes", "\xC5\xBB\xC3\xB3\xC5\x82w \xC2\xA9 \xE2\x80\x93 \xE2\x84\x96",
         u"Żółw © – №"},
        {"outside the 16-bit range",
         "a\xF0\x9F\x8E\xBF"
         "b\xF4\x8F\xBF\xBF",
         u"a\U0001F3BFb\U0010FFFF"},
        {"last of each length", "\x7F\xDF\xBF\xEF\xBF\xBF", u"\u007F\u07FF\uFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.utf16, JavaText::fromUtf8(c.utf8));
        EXPECT_EQ(c.utf8, JavaText::toUtf8(c.utf16));
    }
}

// Each bad byte gives its own replacement: the three bytes of the encoded surrogate become three.
// A lead byte does not swallow what follows it, so the bracket after \xC3 is kept.
TEST(JavaTextTest, MalformedUtf8BecomesReplacementAndKeepsTheRest) {
    const Case cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"invalid lead",
         "a\xFF\xFE"
         "b",
         u"a\uFFFD\uFFFDb"},
        {"cut at the end", "a\xE2\x80", u"a\uFFFD\uFFFD"},
        {"lead without continuation", "\xC3(", u"\uFFFD("},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate",
         "\xED\xA0\x80"
         "z",
         u"\uFFFD\uFFFD\uFFFDz"},
        {"past the last plane", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.utf16, JavaText::fromUtf8(c.utf8));
    }
}

TEST(JavaTextTest, UnpairedSurrogatesFromJavaBecomeReplacement) {
    // 0xDF3F followed by 0xD83C is a pair in the wrong order and must not be joined. With the lone
    // one before b that makes three replacements, each written as EF BF BD.
    const std::u16string lone = {u'a', 0xD83C, u'b', 0xDF3F, 0xD83C};
    EXPECT_EQ("a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD",
              JavaText::toUtf8(lone));
}

} // namespace
