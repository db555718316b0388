/*
 * Builds the picture and the text for sharing the last jump. create lays everything out on a
 * rounded rectangle from the game manager's last-jump values, placing labels and pictures by
 * fractions of the card's size; render then draws that finished node off screen and saves it as a
 * PNG. shareText is independent of both and needs only the distance.
 */
#include "menus/ShareCard.h"

#include "engine/Label.h"
#include "engine/RenderTarget.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "scene/UtilsGui.h"
#include "wardrobe/Mannequin.h"

#include <cmath>
#include <cstdio>

namespace {
// The hashtags and the store links follow the distance; the whole text stays within 1000 bytes.
const char* const kShareFormat = "I flew %.1lf m in #Vorlo #SkiFlying\n\n"
                                 "App Store: https://vorlo.example.com/ios\n"
                                 "Google Play: https://vorlo.example.com/android";
constexpr kite::Color3 kBarGrey{128, 128, 128};
constexpr kite::Color3 kGreen{152, 197, 60};

void addLabel(kite::Node& card, const char* text, const char* font, float size, kite::Color3 color, float fx,
              float fy, int order) {
    auto label = kite::Label::create(text, font, size);
    label->setColor(color);
    // Reading the size from the card keeps the layout proportional: fx 0.8 on a card 480 wide puts
    // the label at 384.
    const kite::Size cardSize = card.getContentSize();
    label->setPosition(fx * cardSize.width, fy * cardSize.height);
    card.addChild(label, order);
}

void addPicture(kite::Node& card, const char* frame, float fx, float fy, int order) {
    auto sprite = kite::Sprite::createWithFrameName(frame);
    sprite->setScale(0.7f * GameManager::getInstance()->get_uiScale());
    const kite::Size cardSize = card.getContentSize();
    sprite->setPosition(fx * cardSize.width, fy * cardSize.height);
    card.addChild(sprite, order);
}
} // namespace

std::string ShareCard::shareText(float distance) {
    char text[1000];
    // snprintf cuts the text at 999 characters plus the terminator instead of overrunning the
    // buffer; a distance of -87.5 is written as 87.5.
    std::snprintf(text, sizeof text, kShareFormat, static_cast<double>(std::fabs(distance)));
    return text;
}

std::shared_ptr<kite::Node> ShareCard::create(float w, float h) {
    GameManager* game = GameManager::getInstance();
    auto card = UtilsGui::createRoundedRect(w, h, 10, {1, 1, 1, 1});
    card->addChild(Mannequin::createMannequin(game->get_lastJumpPlayer(), 0.7f * w, 0.5f * h),
                   Mannequin::kRootOrder);

    // A fall is stored as a negative distance; the card shows how far the jumper flew.
    char results[1000];
    // The three lines match the captions DIST, SCORE and STYLE of the second label line by line;
    // both use the same font, size and height on the card, so a change to one needs the other.
    std::snprintf(results, sizeof results, "%5.2f m\n%5.2f PTS\n%s", std::fabs(game->get_lastJumpDistance()),
                  game->get_lastJumpPoints(), game->get_judgesMarks().c_str());
    addLabel(*card, results, "Dosis-Regular.otf", 10, kBarGrey, 0.8f, 0.42f, 211);
    addLabel(*card, "DIST:\nSCORE:\nSTYLE:", "Dosis-Regular.otf", 10, kBarGrey, 0.62f, 0.42f, 211);
    addPicture(*card, "splash_kestran_logo.png", 0.3f, 0.89f, 207);
    addPicture(*card, "splash_game_logo.png", 0.3f, 0.52f, 207);
    addPicture(*card, "splash_qelm_logo.png", 0.3f, 0.28f, 208);
    addPicture(*card, "splash_partner_logo.png", 0.3f, 0.08f, 207);
    addPicture(*card, "splash_jumper.png", 0.3f, 0.67f, 212);
    addLabel(*card, kWebAddress, "Dosis-Bold.otf", 18, kGreen, 0.3f, 0.18f, 211);
    addPicture(*card, "share_qr_code.png", 0.65f, 0.18f, 212);
    addPicture(*card, "badge_app_store.png", 0.8f, 0.22f, 212);
    addPicture(*card, "badge_google_play.png", 0.8f, 0.14f, 212);
    return card;
}

std::string ShareCard::render(kite::Node& card, float w, float h) {
    // Rounds to whole pixels, so 479.6 becomes 480 where a plain cast would give 479.
    auto target =
        kite::RenderTarget::create(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    if (!target) {
        return "";
    }
    target->draw(card);
    return target->savePng(kFileName);
}
