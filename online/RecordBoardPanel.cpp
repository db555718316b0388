/*
 * Draws one record board as a panel over the current page and fills it when the server's answer
 * arrives. show builds the fixed parts (close button, background, title) and an empty node for the
 * rows, then either fills that node at once when no server is set or asks WebApiBrain and leaves
 * the rest to a callback. fill works out the same frame again from the panel's size, clears the
 * rows node and lays out the answer from top to bottom. The callback holds the panel weakly, so a
 * panel that was closed in the meantime is not touched.
 */
#include "online/RecordBoardPanel.h"

#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/ServerConfig.h"
#include "online/User.h"
#include "online/WebApiBrain.h"
#include "platform/GameCenterData.h"
#include "scene/UtilsGui.h"

#include <memory>

namespace {
constexpr int kRowsTag = 602;
constexpr int kTextOrder = 2;

constexpr const char* kOffline = "NO CONNECTION TO THE GAME SERVER.\nTHE BOARD CANNOT BE SHOWN NOW.";
constexpr const char* kFailed = "THE GAME SERVER DID NOT ANSWER.\nPLEASE TRY AGAIN LATER.";

// The panel's size and place on the page, in design points: room for the title, the heading, ten
// rows, the player's own row below them and a note.
struct Frame {
    float left, top, width, height, line;
};

Frame frameOf(float w, float h) {
    return {0.2f * w, 0.82f * h, 0.6f * w, 0.78f * h, 0.04f * h};
}

kite::Label* text(kite::Node* parent, const std::string& s, float size, kite::Color3 color, kite::Vec2 at,
                  kite::Vec2 anchor = {0, 1}, const char* font = MenuStyle::kBold) {
    return MenuStyle::addLabel(parent, s, font, size, color, kTextOrder, at, anchor, kite::TextAlign::Left);
}

// Places are counted from zero and shown from one, so place 0 reads "1.". The value is anchored at
// its right edge, which keeps the numbers aligned whatever their length.
void row(kite::Node* rows, const Frame& f, float y, const BoardRow& r, int board, bool own) {
    const kite::Color3 color = own ? MenuStyle::kGreen : MenuStyle::kMidGrey;
    text(rows, MenuStyle::format("%i.", r.place + 1), 10, color, {f.left + 0.06f * f.width, y});
    text(rows, r.username, 10, color, {f.left + 0.18f * f.width, y});
    text(rows, RecordBoardPanel::valueText(board, r.value), 10, color, {f.left + 0.94f * f.width, y}, {1, 1});
}
} // namespace

// Values are whole numbers, in hundredths except for experience: 12345 reads "123.45 m" on the
// longest-jump board and "123.45 pts" on a points board, while experience stays "12345 XP".
std::string RecordBoardPanel::valueText(int board, int value) {
    if (board == GameCenterData::LONGEST_JUMP) {
        return MenuStyle::format("%.2f m", value / 100.0);
    }
    if (board == GameCenterData::EXPERIENCE) {
        return MenuStyle::format("%i XP", value);
    }
    return MenuStyle::format("%.2f pts", value / 100.0);
}

void RecordBoardPanel::show(PageNavigator* layer, int board, const std::string& title) {
    kite::Node* page = layer->_pageLayer.get();
    // Drops a panel that is still open, so that the tag finds one panel at most.
    page->removeChildByTag(kTag);
    const float w = layer->_width;
    const float h = layer->_height;
    const Frame f = frameOf(w, h);

    auto panel = kite::Node::create();
    // The panel spans the page; its answer is laid out by that size.
    panel->setContentSize({w, h});
    page->addChild(panel, kDrawOrder, kTag);
    // Above the page's buttons: the first tap anywhere closes the panel and reaches nothing below.
    auto close = kite::MenuItem::create({w, h}, [panel = std::weak_ptr<kite::Node>(panel)](kite::MenuItem*) {
        // The button belongs to the panel, so a strong pointer in its callback would make the
        // panel keep itself alive. The locked pointer also holds the panel until its own removal
        // has finished.
        if (auto shown = panel.lock()) {
            shown->removeFromParent();
        }
    });
    close->setPosition(w / 2, h / 2);
    panel->addChild(kite::Menu::create({close}), 0);
    auto back = UtilsGui::createRoundedRect(f.width, f.height, 10, {1, 1, 1, 1});
    back->setPosition(f.left, f.top - f.height);
    panel->addChild(back, 1);
    text(panel.get(), title, 14, MenuStyle::kGreen, {w / 2, f.top - 0.5f * f.line}, {0.5f, 1});
    text(panel.get(), "TAP TO CLOSE", 9, MenuStyle::kIconBlue, {w / 2, f.top - f.height + 0.4f * f.line},
         {0.5f, 0});
    auto rows = kite::Node::create();
    panel->addChild(rows, 2, kRowsTag);

    const User* user = GameManager::getInstance()->get_user();
    const bool registered = user != nullptr && user->isRegistered();
    if (ServerConfig::baseUrl().empty()) {
        BoardAnswer offline;
        fill(panel.get(), board, offline, registered);
        return;
    }
    // Goes into the rows node because fill empties that node first, which takes this line away
    // when the answer comes.
    text(rows.get(), "FETCHING THE BOARD ...", 10, MenuStyle::kDarkGrey, {w / 2, f.top - 3 * f.line},
         {0.5f, 1});
    // Only a registered profile has a place to be told; another's secret is nobody's business.
    const std::string secret = registered ? user->get_id() : "";
    std::weak_ptr<kite::Node> alive = panel;
    WebApiBrain::getInstance()->leaderboard(board, secret,
                                            [alive, board, registered](const BoardAnswer& answer) {
                                                if (auto shown = alive.lock()) {
                                                    fill(shown.get(), board, answer, registered);
                                                }
                                            });
}

void RecordBoardPanel::fill(kite::Node* panel, int board, const BoardAnswer& answer, bool registered) {
    // Only a successful answer is matched against the board; a failed one goes on to its message
    // below.
    if (answer.ok && answer.board != board) {
        return;
    }
    kite::Node* rows = panel->getChildByTag(kRowsTag);
    if (rows == nullptr) {
        return;
    }
    rows->removeAllChildren();
    const kite::Size screen = panel->getContentSize();
    const Frame f = frameOf(screen.width, screen.height);
    const float middle = f.left + f.width / 2;
    if (!answer.ok) {
        text(rows, answer.code == -1 ? kOffline : kFailed, 10, MenuStyle::kRed, {middle, f.top - 3 * f.line},
             {0.5f, 1});
        return;
    }
    // The frame is 19.5 lines high. The start, the heading, ten rows, the "..." and the player's
    // own row use 2.5 + 1.2 + 10 + 2 = 15.7 of them, so more rows would run into the closing hint.
    float y = f.top - 2.5f * f.line;
    if (answer.rows.empty()) {
        text(rows, "NOBODY IS ON THIS BOARD YET.", 10, MenuStyle::kDarkGrey, {middle, y}, {0.5f, 1});
        y -= f.line;
    } else {
        text(rows,
             MenuStyle::format("TOP %lu OUT OF %i", static_cast<unsigned long>(answer.rows.size()),
                               answer.total),
             9, MenuStyle::kDarkGrey, {f.left + 0.06f * f.width, y});
        y -= 1.2f * f.line;
    }
    bool ownShown = false;
    for (const BoardRow& r : answer.rows) {
        const bool own = r.place == answer.place;
        ownShown = ownShown || own;
        row(rows, f, y, r, board, own);
        y -= f.line;
    }
    // A negative place means there is no own row to add. With places 0 to 9 listed and the player
    // at 41, the loop marks nothing and "42." follows the dots.
    if (answer.place >= 0 && !ownShown) {
        const User* user = GameManager::getInstance()->get_user();
        text(rows, "...", 10, MenuStyle::kMidGrey, {f.left + 0.06f * f.width, y});
        y -= f.line;
        row(rows, f, y, {answer.place, user != nullptr ? user->get_nickname() : "", answer.value}, board,
            true);
        y -= f.line;
    }
    if (!registered) {
        text(rows, "REGISTER A PROFILE (TOURNAMENTS)\nTO BE ON THE BOARD.", 9, MenuStyle::kIconBlue,
             {middle, y - 0.5f * f.line}, {0.5f, 1});
    }
}
