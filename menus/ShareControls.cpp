/*
 * Adds the share button, the reward caption and the distance badge to a page, and carries out the
 * share. A press draws the result card to a file, hands that file to the platform bridge, then
 * copies it to the pictures folder and tells the player the outcome. The reward is not paid on the
 * press: it waits in the game manager until the platform reports success through
 * onShareSocialSuccess, which pays it and sets it to zero.
 */
#include "menus/ShareControls.h"

#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Download.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/FlyingCoins.h"
#include "menus/MenuStyle.h"
#include "menus/PageMessage.h"
#include "menus/PageNavigator.h"
#include "menus/PicturesFolder.h"
#include "menus/ShareCard.h"
#include "platform/MyGameBridge.h"
#include "platform/PlatformTexts.h"

#include <cstdlib>

namespace act = kite::act;

namespace {
// Where a saved card went is worth reading: the message stays longer than the page's others.
constexpr float kSavedMessageHeight = 0.6f;
constexpr float kSavedMessageStay = 6.0f;

// Two dips to opacity 100 and back, 0.6 seconds in all. It ends at 255, so the text stays fully
// visible between pulses.
kite::Action::Ptr pulse() {
    return act::sequence(
        {act::fadeTo(0.15f, 100), act::fadeTo(0.15f, 255), act::fadeTo(0.15f, 100), act::fadeTo(0.15f, 255)});
}

// The home folder written as "~", so that the message stays short.
std::string shortPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    // The slash at the end keeps a sibling folder from matching: with HOME as /home/me, the path
    // /home/me/Pictures/a.png becomes ~/Pictures/a.png, while /home/me2/a.png stays whole. An
    // unset or empty HOME leaves the path as it is.
    const std::string prefix = home != nullptr ? std::string(home) + "/" : "";
    return !prefix.empty() && prefix != "/" && path.rfind(prefix, 0) == 0 ? "~/" + path.substr(prefix.size())
                                                                          : path;
}
} // namespace

void ShareControls::add(PageNavigator* layer, kite::Menu* pageMenu) {
    GameManager* game = GameManager::getInstance();
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float u = layer->_unit;

    auto share = layer->createMenuItem(page, "menu_share.png", w - u, 0.5f * h);
    share->setCallback([layer](kite::MenuItem* item) { callbackShareSocial(layer, item); });
    pageMenu->addItem(share);

    const float distance = game->get_lastJumpDistance();
    // Only a jump beyond 200 m gets the bold green caption; exactly 200 m keeps the regular grey
    // one.
    const bool long200 = distance > 200;
    kite::Label* reward = MenuStyle::addLabel(page, PlatformTexts::shareCaption(game->get_shareReward()),
                                              long200 ? MenuStyle::kBold : MenuStyle::kRegular, 12,
                                              long200 ? MenuStyle::kGreen : MenuStyle::kDarkGrey, 202,
                                              {w - 2 * u, 0.5f * h}, {1, 0.5f}, kite::TextAlign::Right);
    reward->setTag(kTagRewardText);
    // One cycle takes 0.5 + 0.6 + 2 = 3.1 seconds, so 999 of them last about 51 minutes.
    reward->runAction(act::repeat(act::sequence({act::delay(0.5f), pulse(), act::delay(2)}), 999));

    if (distance > 1) {
        // Anchored at its right edge, the badge starts with that edge 15% of the width beyond the
        // page and slides until it is 1% inside.
        kite::Label* badge = MenuStyle::addLabel(page, MenuStyle::format("DISTANCE\n%5.2f M", distance),
                                                 MenuStyle::kBold, 12, MenuStyle::kGreen, 202,
                                                 {1.15f * w, 0.63f * h}, {1, 0.5f}, kite::TextAlign::Right);
        badge->runAction(act::sequence({act::moveTo(0.3f, {0.99f * w, 0.63f * h}), act::delay(1), pulse()}));
    }
}

void ShareControls::callbackShareSocial(PageNavigator* layer, kite::MenuItem*) {
    GameManager* game = GameManager::getInstance();
    const float distance = game->get_lastJumpDistance();
    const std::string text = ShareCard::shareText(distance);
    auto card = ShareCard::create(layer->_width, layer->_height);
    const std::string written = ShareCard::render(*card, layer->_width, layer->_height);
    // The card's nodes are needed only for drawing; from here on the work is done with the written
    // file.
    card.reset();
    // The share starts whatever the save reports, with the path the card was asked to go to.
    MyGameBridge* bridge = MyGameBridge::shared();
    const std::string path = written.empty() ? bridge->screenshotPath : written;
    bridge->shareSocial(text.c_str(), path.c_str());

    // A desktop has no share sheet: the card also goes where the player keeps pictures.
    std::string error;
    // Copied from the same path the platform was given. An empty result means failure, with the
    // reason in error for the log; the player sees only the short message.
    const std::string saved =
        PicturesFolder::saveCard(path, static_cast<std::time_t>(kite::Clock::now()), distance, error);
    const kite::Size window{layer->_width, layer->_height};
    if (saved.empty()) {
        kite::log("share: the result card was not saved: %s", error.c_str());
        PageMessage::show(layer->_pageLayer.get(), "RESULT CARD NOT SAVED", window, kSavedMessageHeight,
                          kSavedMessageStay);
    } else {
        // In a browser page the folder is the page's own: the card is handed over as a download.
        const std::string where = kite::Download::offer(saved) ? "RESULT CARD DOWNLOADED"
                                                               : "RESULT CARD SAVED TO\n" + shortPath(saved);
        PageMessage::show(layer->_pageLayer.get(), where, window, kSavedMessageHeight, kSavedMessageStay);
        // The jump itself beside its card, for `vorlo --replay` (or a friend's game) to play.
        if (game->get_hasReplay()) {
            // Cut at the last dot, since the distance has one too:
            // "2024-10-05_12-00-00_212.5m.png" gives "2024-10-05_12-00-00_212.5m.replay". A failed
            // write here is only logged, as the card itself is already saved.
            const std::string record = saved.substr(0, saved.rfind('.')) + ".replay";
            if (!kite::Files::writeFileAtomically(record, game->get_lastRecord().encode(), error)) {
                kite::log("share: the jump's record was not saved: %s", error.c_str());
            }
        }
    }
}

void ShareControls::onShareSocialSuccess(PageNavigator* layer) {
    // The report can come after the player has moved to another page. In that case nothing is paid
    // and the reward stays on offer.
    if (layer->_currentPage != pageNextJump) {
        return;
    }
    kite::log("onShareSocialSuccess");
    GameManager* game = GameManager::getInstance();
    const int reward = game->get_shareReward();
    if (reward <= 0) {
        return;
    }
    game->add_money(reward);
    // Cleared together with the payment, so a second report for the same jump stops at the check
    // above.
    game->set_shareReward(0);
    FlyingCoins::showMoneyAdded(layer->asNode(), reward, {layer->_width, layer->_height}, layer->_unit);
    // The caption is looked up by tag because the page may have been built again since the press.
    // The money is paid even when no caption is found.
    if (auto* text = dynamic_cast<kite::Label*>(layer->_pageLayer->getChildByTag(kTagRewardText))) {
        text->setString("SHARE");
    }
}
