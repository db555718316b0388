#pragma once
#include <rapidjson/document.h>

class NavigationLayer;
class User;

// The service page: a code from the server restores an existing profile on this device.
class SinglePageService {
public:
    static constexpr int kCodeTag = 408;
    /// The notification of a code that restored a profile.
    static constexpr const char* kRestored = "EXISTING USER SUCCESSFULLY REGISTERED";

    static void show(NavigationLayer* layer);
    /// Sends the typed code and shows the outcome.
    static void sendCode(NavigationLayer* layer);
    /// Applies a service answer to the profile; returns the notification to show.
    static const char* applyAnswer(User& user, long code, int type, const rapidjson::Value& data);
};
