#pragma once
#include <rapidjson/document.h>

class PageNavigator;
class User;

// The service page: a code from the server restores an existing profile on this device.
class SinglePageService {
public:
    static constexpr int kCodeTag = 408;
    /// The notification of a code that restored a profile.
    static constexpr const char* kRestored = "EXISTING USER SUCCESSFULLY REGISTERED";

    static void show(PageNavigator* layer);
    /// Sends the typed code and shows the outcome.
    static void sendCode(PageNavigator* layer);
    /// Applies a service answer to the profile; returns the notification to show.
    static const char* applyAnswer(User& user, long code, int type, const rapidjson::Value& data);
};
