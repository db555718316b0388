#pragma once

class PageNavigator;

// The profile page: register a profile, or edit it once registered (the nickname then stays).
class SinglePageEditProfile {
public:
    static constexpr int kFirstNameTag = 402;
    static constexpr int kLastNameTag = 403;
    static constexpr int kNicknameTag = 404;
    static constexpr int kCountryTag = 405;
    static constexpr int kEmailTag = 406;
    /// The SUBMIT button's caption.
    static constexpr int kSubmitTag = 420;

    static void show(PageNavigator* layer);
};
