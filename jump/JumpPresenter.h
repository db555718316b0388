#pragma once
#include "engine/Types.h"
#include "game/JumpView.h"

#include <memory>
#include <optional>

class GameManager;

// Shows the rules' jump: the figure's poses and angles, the view that follows it over the hill,
// the jump's sounds and the tutorial arrow. It only reads the jump; the game manager hands it what
// the rules tell and asks for a picture once a frame, after the frame's steps. It owns the figure
// and draws on the game layer and the HUD the manager holds at the time.
class JumpPresenter : public JumpView {
public:
    /// Builds the figure, its sprites not placed in any scene.
    explicit JumpPresenter(GameManager& game);
    ~JumpPresenter() override;

    void onCoreEvent(const char* name) override;
    void onFigurePose(CoreListener::Pose pose, float angle) override;
    void onJumpPhase(int phase) override;
    /// The figure, the view and the arrow as the latest step left the jump.
    void showFrame() override;
    Jumper* get_jumper() const override { return rig.get(); }
    void dressFigure(int suitId) override;
    void clearHill() override;
    void drawHill(JumpSite* site) override;
    void showStartView(JumpSite* site) override;
    void keepView() override;
    void restoreView() override;
    void fillSponsorBoards(const std::vector<int>& ramp, const std::vector<int>& arena) override;
    void showNotification(const char* text, float heightFactor) override;

private:
    void followView();
    void turnFigure();

    GameManager& game;
    std::unique_ptr<Jumper> rig;
    unsigned flyingSound = 0;
    unsigned skiingSound = 0;
    unsigned initSound = 0;
    unsigned stoppingSound = 0;
    bool jumpSoundPlayed = false;
    struct Zoom {
        float scale;
        kite::Vec2 position;
    };
    std::optional<Zoom> keptView;
};
