/*
 * Keeps the player's profile in memory, moves it to and from the settings store and turns it into
 * two JSON shapes. Construction loads the seven stored keys and draws a random id when none is
 * stored. Changes made through the setters stay in memory until saveToSettingsFile() writes them
 * out.
 */
#include "online/User.h"

#include "engine/Settings.h"
#include "online/JsonText.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {
constexpr const char* kId = "STORED_PROFILE_ID";
constexpr const char* kFirstName = "STORED_PROFILE_FIRST_NAME";
constexpr const char* kLastName = "STORED_PROFILE_LAST_NAME";
constexpr const char* kNickname = "STORED_PROFILE_NICKNAME";
constexpr const char* kEmail = "STORED_PROFILE_EMAIL";
constexpr const char* kCountry = "STORED_PROFILE_COUNTRY";
constexpr const char* kStatus = "STORED_PROFILE_LOGIN_STATUS";
// The server knows ids of this shape: the first 31 characters only, so never a 9.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPRSQWYZ0123456789";
constexpr unsigned kAlphabetUsed = 31;
constexpr int kIdLength = 32;

// The most one call of getentropy gives.
constexpr size_t kEntropyChunk = 256;

// Fills the buffer from the system's random source (the kernel's, or in a browser page the
// browser's cryptographic one); there is no weaker fallback for a credential.
void randomBytes(unsigned char* out, size_t size) {
    // A request above 256 bytes is split: 600 bytes are drawn as 256, 256 and 88. A size of 0
    // draws nothing.
    for (size_t filled = 0; filled < size;) {
        const size_t n = std::min(kEntropyChunk, size - filled);
        if (getentropy(out + filled, n) != 0) {
            // Ending the process keeps a partly filled buffer from ever becoming an id.
            std::abort();
        }
        filled += n;
    }
}
} // namespace

User::User() {
    loadFromSettingsFile();
}

void User::loadFromSettingsFile() {
    kite::Settings& store = kite::Settings::instance();
    _id = store.getString(kId, "");
    // An empty stored id would be one credential shared by every such player.
    if (_id.empty()) {
        // The new id is not written back here. It outlasts this run only if saveToSettingsFile()
        // is called later; otherwise the next load generates a different one.
        _id = generateId();
    }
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
    std::string id(kIdLength, '-');
    unsigned char bytes[64];
    // Starting at the full size marks the buffer as used up, so the first pass of the loop below
    // fills it.
    size_t used = sizeof bytes;
    for (int i = 0; i < kIdLength; ++i) {
        // Positions 11 and 22 keep the '-' the string was filled with, which leaves 30 random
        // characters.
        if (i == 11 || i == 22) {
            continue;
        }
        // Rejection sampling keeps the 31 characters equally likely.
        unsigned char byte = 0;
        // 256 % 31 is 8, so bytes 248 to 255 are drawn again and the other 248 values give each
        // character exactly 8 chances. Byte 35, for example, gives 35 % 31 = 4, an 'E'. A plain
        // remainder would favour the first 8 characters.
        do {
            if (used == sizeof bytes) {
                randomBytes(bytes, sizeof bytes);
                used = 0;
            }
            byte = bytes[used++];
        } while (byte >= 256 - 256 % kAlphabetUsed);
        id[static_cast<size_t>(i)] = kAlphabet[byte % kAlphabetUsed];
    }
    return id;
}

std::string User::toJsonString() const {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    doc.AddMember("user_secret", JsonText::string(_id, a), a);
    doc.AddMember("firstname", JsonText::string(_firstName, a), a);
    doc.AddMember("lastname", JsonText::string(_lastName, a), a);
    doc.AddMember("username", JsonText::string(_nickname, a), a);
    doc.AddMember("mail", JsonText::string(_email, a), a);
    doc.AddMember("country", JsonText::string(_country, a), a);
    return JsonText::write(doc);
}

void User::toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const {
    // SetObject() drops whatever the value held before. The members are allocated from the
    // caller's allocator, which must therefore outlive the value.
    value.SetObject();
    value.AddMember("id", JsonText::string(_id, allocator), allocator);
    value.AddMember("firstName", JsonText::string(_firstName, allocator), allocator);
    value.AddMember("lastName", JsonText::string(_lastName, allocator), allocator);
    value.AddMember("nickname", JsonText::string(_nickname, allocator), allocator);
    value.AddMember("email", JsonText::string(_email, allocator), allocator);
    value.AddMember("countryId", JsonText::string(_country, allocator), allocator);
    value.AddMember("signupStatus", _signupStatus, allocator);
}
