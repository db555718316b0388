/*
 * Checks the player's profile: the shape and randomness of generated ids, the way from setters
 * through the settings store into a new User and out as JSON, and the rules for e-mail addresses
 * and names. A User reads the store when it is built and writes to it in saveToSettingsFile.
 */
#include "online/User.h"
#include "OnlineFixture.h"
#include "engine/Settings.h"
#include "online/ProfileValidator.h"

#include <cstdlib>
#include <set>

namespace {

class UserTest : public OnlineFixture {};

TEST_F(UserTest, GeneratedIdsHaveTheServersShapeAndDoNotRepeat) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPRSQWYZ012345678";
    std::set<std::string> seen;
    std::set<char> used;
    // The game's own random sequence must not be disturbed by making an id.
    srand48(42);
    // Takes the first number after seed 42 and then seeds again. If generateId drew from or
    // reseeded this generator, the number read after the loop would differ.
    const long before = lrand48();
    srand48(42);
    for (int n = 0; n < 200; ++n) {
        const std::string id = User::generateId();
        ASSERT_EQ(id.size(), 32u);
        for (size_t i = 0; i < id.size(); ++i) {
            // The hyphens split the id into groups of 11, 10 and 9 characters, so 30 of the 32 are
            // drawn.
            if (i == 11 || i == 22) {
                EXPECT_EQ(id[i], '-') << id;
            } else {
                EXPECT_NE(alphabet.find(id[i]), std::string::npos) << id;
                used.insert(id[i]);
            }
        }
        seen.insert(id);
    }
    EXPECT_EQ(lrand48(), before);
    EXPECT_EQ(seen.size(), 200u);
    // 6000 draws reach every one of the 31 characters.
    EXPECT_EQ(used.size(), alphabet.size());
}

TEST_F(UserTest, ProfileIsStoredKeyByKeyAndAnEmptyStoredIdIsReplaced) {
    kite::Settings& store = kite::Settings::instance();
    User first;
    const std::string id = first.get_id();
    first.set_firstName("Ana");
    first.set_nickname("ANA_7");
    first.set_countryId("SLOVENIA");
    first.setSignupStatus(User::SIGNUP_REGISTERED);
    first.saveToSettingsFile();
    EXPECT_EQ(store.getString("STORED_PROFILE_ID"), id);
    EXPECT_EQ(store.getInt("STORED_PROFILE_LOGIN_STATUS"), 1);
    // Built after the save, so its values come from the store and not from first.
    const User second;
    EXPECT_EQ(second.get_id(), id);
    EXPECT_EQ(second.get_nickname(), "ANA_7");
    EXPECT_EQ(second.get_country(), "SLOVENIA");
    EXPECT_TRUE(second.isRegistered());
    // The exact text fixes the order of the keys and shows that unset fields are sent as empty
    // strings.
    EXPECT_EQ(second.toJsonString(), "{\"user_secret\":\"" + id +
                                         "\",\"firstname\":\"Ana\",\"lastname\":\"\",\"username\":\"ANA_7\","
                                         "\"mail\":\"\",\"country\":\"SLOVENIA\"}");

    // An empty id counts as no id, and a new one of full length takes its place.
    store.setString("STORED_PROFILE_ID", "");
    EXPECT_EQ(User().get_id().size(), 32u);
}

TEST_F(UserTest, OnlyRegisteredCountsAsRegistered) {
    User user;
    for (int status : {User::SIGNUP_NONE, User::SIGNUP_FAILED, User::SIGNUP_REGISTERED}) {
        user.setSignupStatus(status);
        EXPECT_EQ(user.isRegistered(), status == User::SIGNUP_REGISTERED) << status;
    }
}

TEST_F(UserTest, EmailAndNameChecks) {
    struct Case {
        const char* text;
        bool email;
        bool name;
    };
    // Names may hold ASCII letters, digits, the underscore and Č, Š and Ž in both cases, matched
    // as whole two-byte letters; a lead byte without its second byte is refused. Length is counted
    // in letters: the accepted row of Ž takes more bytes than the refused 26-letter alphabet. The
    // ending of an address may have four letters but not five.
    const Case cases[] = {
        {"ana@kranj.si", true, false},
        {"ANA.NOVAK+CUP@MAIL.INFO", true, false},
        {"ana@kranj.museu", false, false},
        {"ana@kranj", false, false},
        {"ana kranj.si", false, false},
        {"", false, false},
        {"ANA_7", false, true},
        {"ŽAN_99", false, true},
        {"ŠČŽšžč", false, true},
        {"ANA NOVAK", false, false},
        {"ANA-NOVAK", false, false},
        {"ANĆ", false, false},
        // Ľ is C4 BD: the first byte of Č and the second of Ž, a letter the server refuses.
        {"ĽUBO", false, false},
        {"\xC5", false, false},
        {"ANA\xC5", false, false},
        {"\xC5\xBD\xC4", false, false},
        {"ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ", false, true},
        {"ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ", false, false},
        {"abcdefghijklmnopqrstuvwxyz", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileValidator::isValidEmail(c.text), c.email) << c.text;
        EXPECT_EQ(ProfileValidator::isValidName(c.text), c.name) << c.text;
    }
}

} // namespace
