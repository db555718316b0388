#pragma once
#include "core/CoreListener.h"

#include <vector>

class Jumper;
class JumpSite;

// What shows the game to the player: the figure, the hill with its sponsor boards, the HUD's
// notices and the jump as the rules tell it. The game manager drives it; it is built above the
// game (GameParts) and reads the manager's layers, which may come and go while it lives.
class JumpView {
public:
    virtual ~JumpView() = default;

    virtual void onCoreEvent(const char* name) = 0;
    virtual void onFigurePose(CoreListener::Pose pose, float angle) = 0;
    virtual void onJumpPhase(int phase) = 0;
    /// The figure, the view and the HUD as the latest step left the jump.
    virtual void showFrame() = 0;

    /// The figure it shows (it owns it).
    virtual Jumper* get_jumper() const = 0;
    /// The figure in the suit with that id.
    virtual void dressFigure(int suitId) = 0;
    /// Takes the drawn hill off the game layer, if there is one.
    virtual void clearHill() = 0;
    /// Draws `site` on the game layer, if there is one.
    virtual void drawHill(JumpSite* site) = 0;
    /// Frames the start of a jump on `site` again, as its drawing did (a replay begins there).
    virtual void showStartView(JumpSite* site) = 0;
    /// Keeps the zoom of the view now (the live jump's, before a replay takes the view over).
    virtual void keepView() = 0;
    /// Puts back the zoom kept last, if any.
    virtual void restoreView() = 0;
    /// Puts logos on the ramp's and the arena's boards of the game layer, if there is one.
    virtual void fillSponsorBoards(const std::vector<int>& ramp, const std::vector<int>& arena) = 0;
    /// A notice on the HUD, if there is one.
    virtual void showNotification(const char* text, float heightFactor) = 0;
};
