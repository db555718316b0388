#pragma once
#include "core/CoreListener.h"

class GameManager;

// Shows the rules' jump: the figure's poses and angles, the view that follows it over the hill,
// the jump's sounds and the tutorial arrow. It only reads the jump; the game manager hands it what
// the rules tell and asks for a picture once a frame, after the frame's steps.
class JumpPresenter {
public:
    explicit JumpPresenter(GameManager& game);

    void onCoreEvent(const char* name);
    void onFigurePose(CoreListener::Pose pose, float angle);
    void onJumpPhase(int phase);
    /// The figure, the view and the arrow as the latest step left the jump.
    void showFrame();

private:
    void followView();
    void turnFigure();

    GameManager& game;
    unsigned flyingSound = 0;
    unsigned skiingSound = 0;
    unsigned initSound = 0;
    unsigned stoppingSound = 0;
    bool jumpSoundPlayed = false;
};
