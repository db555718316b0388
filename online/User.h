#pragma once
#include "online/StorableAbstract.h"

#include <string>

// The player's tournament profile and the random id that identifies the player to the server.
// The id is a credential: it lives only in the settings store and in requests, and is never
// logged or shown.
class User : public StorableAbstract {
public:
    enum SignupStatus { SIGNUP_NONE = 0, SIGNUP_REGISTERED = 1, SIGNUP_FAILED = 3 };

    /// Loads the stored profile; a missing id is generated.
    User();
    virtual ~User() = default;
    void loadFromSettingsFile();
    /// Writes the seven profile keys.
    void saveToSettingsFile() const;
    /// A new id from the system's random source: 32 characters, "-" at positions 11 and 22, the
    /// others from "ABCDEFGHIJKLMNOPRSQWYZ012345678". The game's own random draws are untouched.
    static std::string generateId();
    bool isRegistered() const { return _signupStatus == SIGNUP_REGISTERED; }
    void setSignupStatus(int status) { _signupStatus = status; }
    /// The sign-up body: "user_secret", "firstname", "lastname", "username", "mail", "country".
    std::string toJsonString() const;
    /// "id", "firstName", "lastName", "nickname", "email", "countryId", "signupStatus".
    void toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;

    const std::string& get_id() const { return _id; }
    void set_id(const std::string& id) { _id = id; }
    const std::string& get_firstName() const { return _firstName; }
    void set_firstName(const std::string& v) { _firstName = v; }
    const std::string& get_lastName() const { return _lastName; }
    void set_lastName(const std::string& v) { _lastName = v; }
    const std::string& get_nickname() const { return _nickname; }
    void set_nickname(const std::string& v) { _nickname = v; }
    const std::string& get_email() const { return _email; }
    void set_email(const std::string& v) { _email = v; }
    const std::string& get_country() const { return _country; }
    void set_countryId(const std::string& v) { _country = v; }
    int get__signupStatus() const { return _signupStatus; }

private:
    std::string _id;
    std::string _firstName;
    std::string _lastName;
    std::string _nickname;
    std::string _email;
    std::string _country;
    int _signupStatus = SIGNUP_NONE;
};
