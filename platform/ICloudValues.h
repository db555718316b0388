#pragma once
#include <optional>
#include <string>

// The progress values shared with the platform's cloud key-value store, in their store order.
// Texts the cloud does not have are empty optionals.
struct ICloudValues {
    /// Whether the cloud returned anything at all.
    bool present = false;
    int lastDay = 0;
    int experience = 0;
    int money = 0;
    float maxDistance = 0;
    std::optional<std::string> shopItems;
    std::optional<std::string> scores1;
    std::optional<std::string> scores2;
    std::optional<std::string> scores5;
    std::optional<std::string> scores10;
    std::optional<std::string> profileId;
    std::optional<std::string> profileFirstName;
    std::optional<std::string> profileLastName;
    int profileLoginStatus = 0;
    std::optional<std::string> profileNickname;
    std::optional<std::string> profileCountry;
    std::optional<std::string> profileEmail;
};
