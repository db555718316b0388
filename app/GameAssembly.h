#pragma once
#include "game/GameParts.h"

// The game's parts above its manager as the application puts them together: the player's online
// account, the jump presenter over the game layer and the HUD, and the wardrobe's catalogue; and
// the online pages of the menus.
class GameAssembly : public GameParts {
public:
    /// Hands the one assembly to the game manager and the online pages to the menus; to be called
    /// before either is first used.
    static void install();

    std::unique_ptr<OnlineServices> makeOnline() override;
    std::unique_ptr<JumpView> makeView(GameManager& game) override;
    bool hasOutfit(int suitId) const override;
    bool hasHead(int id) const override;
    bool hasSkis(int id) const override;
};
