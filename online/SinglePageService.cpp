/*
 * Lets the player enter a service code and takes over the profile the server returns for it. show
 * builds the page, sendCode reads the field by its tag and sends the text, and applyAnswer checks
 * the reply, changes the user and returns the words to show. The reply handler uses the game
 * manager's user and score layer instead of the page, so it does not depend on the page still
 * being open. A restored profile is written to the settings before the player is told.
 */
#include "online/SinglePageService.h"

#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "hud/ScoreLayer.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/InputField.h"
#include "online/JsonText.h"
#include "online/User.h"
#include "online/WebApiBrain.h"
#include "platform/GameEvents.h"

#include <cstring>
#include <optional>

void SinglePageService::show(PageNavigator* layer) {
    layer->_previousPage = layer->_currentPage;
    layer->_currentPage = pageService;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    const float scale = GameManager::getInstance()->get_uiScale();
    MenuStyle::addLabel(page, "SERVICE PAGE", MenuStyle::kBold, 22, MenuStyle::kGreen, 201,
                        {0.5f * w, h - m});

    auto field = InputField::create();
    field->setAnchorPoint({0.5f, 0.3f});
    field->setPosition(0.5f * w, 0.75f * h);
    field->setMaxLength(255);
    page->addChild(field, 999999, kCodeTag);
    MenuStyle::addLabel(page, "Enter service code: ", MenuStyle::kRegular, 12, MenuStyle::kMidGrey, 201,
                        {0.5f * w, 0.75f * h + 0.7f * field->getContentSize().height + 8});

    auto menu = kite::Menu::create();
    page->addChild(menu, 200);
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    exit->setCallback(
        [](kite::MenuItem*) { kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_ABOUT); });
    menu->addItem(exit);
    const kite::Vec2 processAt{0.5f * w, 0.6f * h};
    auto process = layer->createMenuItemWide();
    process->setScale(scale);
    process->setPosition(processAt);
    process->setCallback([layer](kite::MenuItem* item) { layer->callbackServiceCode(item); });
    menu->addItem(process);
    layer->setMainButton(process);
    MenuStyle::addLabel(page, "PROCESS", MenuStyle::kBold, 14, MenuStyle::kIconBlue,
                        PageNavigator::kIconOrder, processAt);
}

void SinglePageService::sendCode(PageNavigator* layer) {
    // The cast gives null both when no child has the tag and when the child is of another type;
    // nothing is sent then.
    auto* field = dynamic_cast<InputField*>(layer->_pageLayer->getChildByTag(kCodeTag));
    if (field == nullptr) {
        return;
    }
    WebApiBrain::getInstance()->processServiceCode(
        field->getText(), [](long code, int type, const rapidjson::Value& data) {
            // Everything is looked up when the answer arrives, as the user or the score layer may
            // have changed since the code was sent. Without a user the answer is dropped.
            GameManager* manager = GameManager::getInstance();
            User* user = manager->get_user();
            if (user == nullptr) {
                return;
            }
            const char* notification = applyAnswer(*user, code, type, data);
            // The server takes a code once: the profile it gave is stored at once, not at some later save.
            if (std::strcmp(notification, kRestored) == 0) {
                user->saveToSettingsFile();
                kite::Settings::instance().flush();
            }
            // The profile is already stored by now, so a missing score layer costs only the
            // message.
            if (ScoreLayer* hud = manager->get_scoreLayer()) {
                hud->showNotification(notification, 0.5f);
            }
        });
}

// Returns the message for the player and changes the user only on full success. The caller
// compares the message with kRestored to decide whether to save, so no other outcome may return
// that text.
const char* SinglePageService::applyAnswer(User& user, long code, int type, const rapidjson::Value& data) {
    // Has to come before the general check, since -1 also differs from 200 and would otherwise be
    // reported as a server failure.
    if (code == -1) {
        return "No internet connection. Check your settings.";
    }
    if (code != 200) {
        return "Server failed. Please try later.";
    }
    // All six texts are read before the first setter runs, so a reply lacking just the country,
    // for example, leaves the old profile whole instead of half replaced.
    const std::optional<std::string> secret = JsonText::getString(data, "user_secret");
    const std::optional<std::string> email = JsonText::getString(data, "email");
    const std::optional<std::string> first = JsonText::getString(data, "firstname");
    const std::optional<std::string> last = JsonText::getString(data, "lastname");
    const std::optional<std::string> nickname = JsonText::getString(data, "username");
    const std::optional<std::string> country = JsonText::getString(data, "country");
    // An empty id would be no credential at all.
    if (type != 1 || !secret || secret->empty() || !email || !first || !last || !nickname || !country) {
        // Apart from the id, the texts may be empty; they only have to be present.
        return "INVALID SERVICE CODE";
    }
    user.set_id(*secret);
    user.set_email(*email);
    user.set_firstName(*first);
    user.set_lastName(*last);
    user.set_nickname(*nickname);
    user.set_countryId(*country);
    // Marks the profile as registered only once the new id and names are in place.
    user.setSignupStatus(User::SIGNUP_REGISTERED);
    return kRestored;
}
