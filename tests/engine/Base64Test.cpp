/*
 * Checks Base64 both ways: known pairs, a round trip over all byte values, and malformed texts
 * that must be refused without changing the output.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Test, RfcVectorsEncodeAndDecode) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(kite::base64Encode(plain), encoded);
        // Old content must be replaced, even when the decoded text is empty.
        std::string decoded = "stale";
        EXPECT_TRUE(kite::base64Decode(encoded, decoded)) << encoded;
        EXPECT_EQ(decoded, plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTripsWithoutLineBreaks) {
    std::string bytes;
    for (int i = 0; i < 256 * 3; ++i) {
        // 7 shares no factor with 256, so each stretch of 256 steps gives every byte value once.
        // The 768 bytes make 256 groups of 4 characters, 1024 without padding.
        bytes += static_cast<char>(i * 7 % 256);
    }
    std::string encoded = kite::base64Encode(bytes);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(encoded.size(), 1024u);
    std::string decoded;
    ASSERT_TRUE(kite::base64Decode(encoded, decoded));
    EXPECT_EQ(decoded, bytes);
    // The characters 62 and 63 of the alphabet.
    EXPECT_EQ(kite::base64Encode("\xfb\xff"), "+/8=");
}

TEST(Base64Test, MalformedTextIsRefused) {
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zm-v", "Zm9v\n", "=Zm9", "Zg==Zg==", "Zm 9"}) {
        // A refused text must leave the caller's string as it was.
        std::string out = "kept";
        EXPECT_FALSE(kite::base64Decode(bad, out)) << bad;
        EXPECT_EQ(out, "kept");
    }
}

} // namespace
