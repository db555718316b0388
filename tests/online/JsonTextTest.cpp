/*
 * Checks JsonText on texts around its nesting limit, and then its typed lookups, its narrowing of
 * doubles to float and its writing.
 */
#include "online/JsonText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// nested(2) gives "[[]]": the depth is the number of arrays inside one another, and 0 gives an
// empty text.
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonTextTest, NestingBeyondTheLimitIsRefusedWithoutRecursion) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The object counts as a level too, so with one around them the arrays may go only to
    // kMaxDepth - 1.
    const Case cases[] = {
        {nested(JsonText::kMaxDepth), true},
        {nested(JsonText::kMaxDepth + 1), false},
        {"{\"a\":" + nested(JsonText::kMaxDepth - 1) + "}", true},
        {"{\"a\":" + nested(JsonText::kMaxDepth) + "}", false},
        // Deep enough to exhaust the stack of a recursive parser.
        {nested(2'000'000), false},
        {std::string(2'000'000, '['), false},
        {"", false},
        {"{\"a\":1", false},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc;
        EXPECT_EQ(JsonText::parse(c.text, doc), c.accepted) << c.text.substr(0, 80);
        if (!c.accepted) {
            EXPECT_TRUE(doc.IsNull());
        }
    }
}

TEST(JsonTextTest, TypedLookupsAndFloatNarrowing) {
    rapidjson::Document doc;
    ASSERT_TRUE(JsonText::parse(R"({"i":7,"big":4294967296,"s":"x\u0000y","d":1e300,"f":2.5})", doc));
    EXPECT_EQ(JsonText::getInt(doc, "i"), 7);
    // 4294967296 is 2^32, more than a 32-bit int holds, so the lookup gives no value rather than a
    // cut-off 0.
    EXPECT_FALSE(JsonText::getInt(doc, "big").has_value());
    EXPECT_FALSE(JsonText::getInt(doc, "s").has_value());
    EXPECT_EQ(JsonText::getString(doc, "s"), std::string("x\0y", 3));
    // 1e300 is beyond float's range of about 3.4e38 and becomes the largest float, whereas an
    // infinity passed to toFloat becomes 0.
    EXPECT_EQ(JsonText::getFloat(doc, "d"), std::numeric_limits<float>::max());
    EXPECT_EQ(JsonText::getFloat(doc, "f"), 2.5f);
    EXPECT_EQ(JsonText::getFloat(doc, "i"), 7.0f);
    EXPECT_FALSE(JsonText::member(doc["i"], "x"));
    EXPECT_EQ(JsonText::toFloat(std::numeric_limits<double>::quiet_NaN()), 0.0f);
    EXPECT_EQ(JsonText::toFloat(-std::numeric_limits<double>::infinity()), 0.0f);
    // Texts keep every byte when written back.
    EXPECT_EQ(JsonText::write(doc["s"]), "\"x\\u0000y\"");
}

} // namespace
