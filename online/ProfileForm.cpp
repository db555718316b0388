/*
 * Checks the fields of the profile page, sends them as a sign-up and turns the answer into changes
 * of the player's profile and feedback on the page. submit validates, fills a copy of the user
 * from the fields and hands it to the web client; the answer then goes through applySignupAnswer,
 * and only code 200 takes over the submitted texts. The shared flag `sending` bars a second
 * request and decides the caption of the submit button.
 */
#include "online/ProfileForm.h"

#include "engine/Actions.h"
#include "engine/Browser.h"
#include "engine/Label.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "hud/ScoreLayer.h"
#include "menus/PageNavigator.h"
#include "online/CountryEditBox.h"
#include "online/InputField.h"
#include "online/ProfileValidator.h"
#include "online/SinglePageEditProfile.h"
#include "online/User.h"
#include "online/WebAddress.h"
#include "online/WebApiBrain.h"
#include "scene/UtilsGui.h"

namespace {
constexpr const char* kInvalidInput = "Invalid input format";
constexpr const char* kNoConnection = "No internet connection. Check your settings.";
constexpr const char* kServerFailed = "Server failed. Please try later.";

// Without a score layer the text is dropped silently.
void notify(const std::string& text) {
    if (ScoreLayer* hud = GameManager::getInstance()->get_scoreLayer()) {
        hud->showNotification(text.c_str(), 0.5f);
    }
}
} // namespace

// Text fields and the country field are different widgets, so both types are tried. A missing tag
// gives a null node, fails both casts and reads as empty text.
std::string ProfileForm::fieldText(PageNavigator* layer, int tag) {
    kite::Node* node = layer->_pageLayer->getChildByTag(tag);
    if (auto* input = dynamic_cast<InputField*>(node)) {
        return input->getText();
    }
    if (auto* country = dynamic_cast<CountryEditBox*>(node)) {
        return country->editBox()->getText();
    }
    return "";
}

void ProfileForm::flash(PageNavigator* layer, int tag) {
    kite::Node* field = layer->_pageLayer->getChildByTag(tag);
    if (field == nullptr) {
        return;
    }
    const kite::Size size = field->getContentSize();
    auto flash =
        UtilsGui::createRoundedRect(size.width, size.height, 10, {225 / 255.0f, 57 / 255.0f, 82 / 255.0f, 1});
    // The shift is a share of the field's height: a field 20 high has its flash moved up by 6, the
    // country field down by 3.
    const float shift = tag == SinglePageEditProfile::kCountryTag ? -0.15f : 0.3f;
    flash->setAnchorPoint(field->getAnchorPoint());
    flash->setPosition(field->getPosition().x, field->getPosition().y + shift * size.height);
    flash->setScale(1.1f, 2.0f);
    // Starts invisible so that the fade-in has something to do; after 0.7 seconds in all the
    // rectangle removes itself.
    flash->setOpacity(0);
    layer->_pageLayer->addChild(flash, 200);
    flash->runAction(kite::act::sequence({kite::act::fadeIn(0.3f), kite::act::delay(0.1f),
                                          kite::act::fadeOut(0.3f), kite::act::removeSelf()}));
}

bool ProfileForm::validate(PageNavigator* layer) {
    struct Check {
        int tag;
        bool email;
    };
    static const Check kChecks[] = {{SinglePageEditProfile::kFirstNameTag, false},
                                    {SinglePageEditProfile::kLastNameTag, false},
                                    {SinglePageEditProfile::kEmailTag, true},
                                    {SinglePageEditProfile::kNicknameTag, false}};
    // The loop does not stop at the first bad field, so all of them flash in one go, while the
    // player gets a single notification whichever way the method ends.
    bool ok = true;
    for (const Check& c : kChecks) {
        const std::string text = fieldText(layer, c.tag);
        if (!(c.email ? ProfileValidator::isValidEmail(text) : ProfileValidator::isValidName(text))) {
            flash(layer, c.tag);
            ok = false;
        }
    }
    if (fieldText(layer, SinglePageEditProfile::kCountryTag).empty()) {
        flash(layer, SinglePageEditProfile::kCountryTag);
        notify(kInvalidInput);
        return false;
    }
    if (!ok) {
        notify(kInvalidInput);
    }
    return ok;
}

// Sends the page's fields as a sign-up, for a new player and for a change of profile alike.
void ProfileForm::submit(PageNavigator* layer) {
    // One sign-up at a time: a second tap would send the same profile again.
    if (sending || !validate(layer)) {
        return;
    }
    User* user = GameManager::getInstance()->get_user();
    if (user == nullptr) {
        return;
    }
    // Works on a copy, so the real profile stays untouched until the server has accepted it.
    User submitted = *user;
    submitted.set_firstName(fieldText(layer, SinglePageEditProfile::kFirstNameTag));
    submitted.set_lastName(fieldText(layer, SinglePageEditProfile::kLastNameTag));
    submitted.set_email(fieldText(layer, SinglePageEditProfile::kEmailTag));
    submitted.set_countryId(fieldText(layer, SinglePageEditProfile::kCountryTag));
    // A registered nickname cannot change.
    if (!user->isRegistered()) {
        submitted.set_nickname(fieldText(layer, SinglePageEditProfile::kNicknameTag));
    }
    // The answer may come after the page is gone. `layer` is a raw pointer and may be used in the
    // callback only once this has been found unexpired.
    std::weak_ptr<kite::Node> alive = layer->asNode()->ptr();
    // Set before the call: if the answer came at once, setting it afterwards would leave the flag
    // on and block later sign-ups.
    sending = true;
    WebApiBrain::getInstance()->signUp(
        submitted, [layer, alive, submitted](long code, const std::string& refusal) {
            // Cleared ahead of every return below, so that no answer can leave the form locked.
            sending = false;
            // Fetched anew instead of captured, as the user may have gone while the request was
            // under way.
            User* player = GameManager::getInstance()->get_user();
            if (player == nullptr) {
                return;
            }
            // Applied before the test for a living page, so an accepted profile is taken over and
            // saved even when the player has left.
            const Reaction reaction = applySignupAnswer(*player, submitted, code, refusal);
            if (!reaction.notification.empty()) {
                notify(reaction.notification);
            }
            // True only for code 200, so this saves accepted profiles and no refused ones.
            if (reaction.showTournaments) {
                player->saveToSettingsFile();
                kite::Settings::instance().flush();
            }
            if (alive.expired()) {
                return;
            }
            if (reaction.flashNickname) {
                flash(layer, SinglePageEditProfile::kNicknameTag);
            }
            showSending(layer);
            if (reaction.showTournaments) {
                layer->onShowNavigation(pageTournaments, false, false);
            }
        });
    showSending(layer);
}

// Sets the caption from the flag, so it has to be called after each change of `sending`. A page
// without that label is left alone.
void ProfileForm::showSending(PageNavigator* layer) {
    auto* caption =
        dynamic_cast<kite::Label*>(layer->_pageLayer->getChildByTag(SinglePageEditProfile::kSubmitTag));
    if (caption != nullptr) {
        caption->setString(sending ? "SENDING ..." : "SUBMIT");
    }
}

// Changes `user` and reports what the page should do, without touching the page itself. A first
// sign-up answered with 200 gives no notification, only the move to the tournaments.
ProfileForm::Reaction ProfileForm::applySignupAnswer(User& user, const User& submitted, long code,
                                                     const std::string& refusal) {
    Reaction reaction;
    // Read before anything is changed, because the status set below may alter the answer.
    const bool registered = user.isRegistered();
    if (code == 200) {
        user.set_firstName(submitted.get_firstName());
        user.set_lastName(submitted.get_lastName());
        user.set_email(submitted.get_email());
        user.set_nickname(submitted.get_nickname());
        user.set_countryId(submitted.get_country());
        if (registered) {
            reaction.notification = "Profile successfully updated";
        } else {
            user.setSignupStatus(User::SIGNUP_REGISTERED);
        }
        reaction.showTournaments = true;
        return reaction;
    }
    // A player already registered stays so when an update is refused; only a first sign-up is
    // marked as failed.
    if (!registered) {
        user.setSignupStatus(User::SIGNUP_FAILED);
    }
    // Tested on its own, or it would fall through to the general server failure. Code 404 with an
    // empty refusal reads "The server refused the profile: no reason given.", code -1 gives
    // kNoConnection and 500 gives kServerFailed.
    if (code == 505) {
        reaction.flashNickname = true;
        reaction.notification = "Username already taken";
    } else if (code >= 400 && code <= 499) {
        reaction.notification =
            "The server refused the profile: " + (refusal.empty() ? "no reason given" : refusal) + ".";
    } else {
        reaction.notification = code == -1 ? kNoConnection : kServerFailed;
    }
    return reaction;
}

// An empty address is reported to the player as a missing connection, and no browser is opened.
void ProfileForm::openLostProfile() {
    const std::string url = WebAddress::lostProfile();
    if (url.empty()) {
        notify(kNoConnection);
        return;
    }
    kite::Browser::open(url);
}
