#pragma once
#include "engine/EditBox.h"
#include "engine/Node.h"

#include <memory>
#include <string>

// The wardrobe's field for the name of the player being dressed: it shows the name (or "PLAYER n"),
// a click lets the player type up to twelve characters, and the name is kept and saved when the
// typing ends; an emptied field gives the player back the default name.
class PlayerNameBox : public kite::Node, public kite::EditBoxDelegate {
public:
    static constexpr int kTag = 48;

    /// A field for player 0..3, `width` points wide.
    static std::shared_ptr<PlayerNameBox> create(int player, float width);
    PlayerNameBox(int player, float width);

    kite::EditBox* editBox() const { return _editBox.get(); }

    void editBoxEditingDidBegin(kite::EditBox* box) override;
    void editBoxEditingDidEnd(kite::EditBox* box) override;
    /// Kept as typed, so that leaving the page while typing loses nothing.
    void editBoxTextChanged(kite::EditBox* box, const std::string& text) override;

private:
    int _player;
    std::shared_ptr<kite::EditBox> _editBox;
};
