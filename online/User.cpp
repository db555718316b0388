#include "online/User.h"

#include "engine/Clock.h"
#include "engine/Settings.h"

#include <cstdlib>

namespace {
constexpr const char* kId = "STORED_PROFILE_ID";
constexpr const char* kFirstName = "STORED_PROFILE_FIRST_NAME";
constexpr const char* kLastName = "STORED_PROFILE_LAST_NAME";
constexpr const char* kNickname = "STORED_PROFILE_NICKNAME";
constexpr const char* kEmail = "STORED_PROFILE_EMAIL";
constexpr const char* kCountry = "STORED_PROFILE_COUNTRY";
constexpr const char* kStatus = "STORED_PROFILE_LOGIN_STATUS";
// lrand48() mod 31 never reaches the last character, so the id never holds a 9.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPRSQWYZ0123456789";
} // namespace

User::User() {
    loadFromSettingsFile();
}

void User::loadFromSettingsFile() {
    kite::Settings& store = kite::Settings::instance();
    _id = store.has(kId) ? store.getString(kId) : generateId();
    _firstName = store.getString(kFirstName, "");
    _lastName = store.getString(kLastName, "");
    _nickname = store.getString(kNickname, "");
    _email = store.getString(kEmail, "");
    _country = store.getString(kCountry, "");
    _signupStatus = store.getInt(kStatus, SIGNUP_NONE);
}

void User::saveToSettingsFile() const {
    kite::Settings& store = kite::Settings::instance();
    store.setString(kId, _id);
    store.setString(kFirstName, _firstName);
    store.setString(kLastName, _lastName);
    store.setString(kNickname, _nickname);
    store.setString(kEmail, _email);
    store.setString(kCountry, _country);
    store.setInt(kStatus, _signupStatus);
}

std::string User::generateId() {
    srand48(kite::Clock::now());
    std::string id(32, '-');
    for (int i = 0; i < 32; ++i) {
        if (i != 11 && i != 22) {
            id[i] = kAlphabet[lrand48() % 31];
        }
    }
    return id;
}
