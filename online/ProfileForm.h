#pragma once
#include <string>

class PageNavigator;
class User;

// The profile page's work: the checks before a sign-up, the red flash on a field that fails, the
// sign-up itself with the reactions to the server's answer, and the lost-profile link.
class ProfileForm {
public:
    /// What the page does after a sign-up answer.
    struct Reaction {
        /// Notification to show, or empty.
        std::string notification;
        bool flashNickname = false;
        bool showTournaments = false;
    };

    /// Every check, even after a failure; true when all pass. Failing fields flash.
    static bool validate(PageNavigator* layer);
    /// The red flash over the field with that tag (none if the field is not on the page).
    static void flash(PageNavigator* layer, int tag);
    /// Validates and sends the profile made from the fields.
    static void submit(PageNavigator* layer);
    /// Applies a sign-up answer to the player's profile: the answer code for the `submitted` one,
    /// with the server's reason when it refused the request.
    static Reaction applySignupAnswer(User& user, const User& submitted, long code,
                                      const std::string& refusal = "");
    /// Whether a sign-up was sent and its answer has not come yet.
    static bool isSending() { return sending; }
    /// Opens the lost-profile page in the browser.
    static void openLostProfile();
    /// The text of the field with that tag, or empty.
    static std::string fieldText(PageNavigator* layer, int tag);

    /// The SUBMIT caption of the page says whether a sign-up is under way.
    static void showSending(PageNavigator* layer);

private:
    // Pages are rebuilt each time they show: the state of the one sign-up lives here.
    static inline bool sending = false;
};
