/*
 * Puts a one-line edit box over a player's name in the game manager, which holds the name; the box
 * only displays it. Each change of text goes straight to the manager, while the settings are
 * written to storage only when editing ends.
 */
#include "menus/PlayerNameBox.h"

#include "game/GameManager.h"
#include "game/PlayerName.h"
#include "menus/MenuStyle.h"

namespace {
constexpr float kHeight = 20;
} // namespace

std::shared_ptr<PlayerNameBox> PlayerNameBox::create(int player, float width) {
    return std::make_shared<PlayerNameBox>(player, width);
}

PlayerNameBox::PlayerNameBox(int player, float width) : _player(player) {
    const kite::Size size{width, kHeight};
    setContentSize(size);
    _editBox = kite::EditBox::create(size, "energy_bar.png");
    _editBox->setPosition(size.width / 2, size.height / 2);
    _editBox->setInputFlag(kite::EditBoxInputFlag::AllCapitals);
    _editBox->setFont(MenuStyle::kBold, 12);
    _editBox->setFontColor(MenuStyle::kDarkGrey);
    _editBox->setMaxLength(PlayerName::kMaxLength);
    _editBox->setText(GameManager::getInstance()->shownName(player));
    _editBox->setDelegate(this);
    addChild(_editBox, 203);
}

// The shown text may be the default name, so the stored name decides whether the box is emptied. A
// name the player chose stays in place for editing.
void PlayerNameBox::editBoxEditingDidBegin(kite::EditBox* box) {
    // The default name is no text of the player's own to edit.
    if (GameManager::getInstance()->get_playerName(_player).empty()) {
        box->setText("");
    }
}

void PlayerNameBox::editBoxEditingDidEnd(kite::EditBox* box) {
    GameManager* game = GameManager::getInstance();
    // Stored before shownName is asked, so an emptied box shows the default name again.
    game->set_playerName(_player, box->getText());
    game->saveSettings();
    box->setText(game->shownName(_player));
}

void PlayerNameBox::editBoxTextChanged(kite::EditBox*, const std::string& text) {
    GameManager::getInstance()->set_playerName(_player, text);
}
