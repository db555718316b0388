#pragma once
#include "game/JumpView.h"
#include "game/OnlineServices.h"

#include <memory>

class GameManager;

// The parts of the game that live above its manager: the online services, what shows the jump
// and the wardrobe's catalogue. The application puts them together at start-up
// (GameManager::set_parts); without them the manager plays the rules alone, shows nothing and
// keeps stored items unchecked.
class GameParts {
public:
    virtual ~GameParts() = default;

    /// Made with the manager, before its settings are read.
    virtual std::unique_ptr<OnlineServices> makeOnline() = 0;
    /// Made by GameManager::gameManagerInit.
    virtual std::unique_ptr<JumpView> makeView(GameManager& game) = 0;
    /// Whether the suit with that id has an outfit.
    virtual bool hasOutfit(int suitId) const = 0;
    /// Whether the catalogue has a head, or skis, with that id.
    virtual bool hasHead(int id) const = 0;
    virtual bool hasSkis(int id) const = 0;
};
