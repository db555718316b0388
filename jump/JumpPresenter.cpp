/*
 * Turns what the rules report about a jump into picture and sound. Events, phases and poses change
 * the sounds or the figure's pose as they arrive, while showFrame reads the jump's current state
 * and places the hill, the figure and its angles. The sound ids and the played flag carry over
 * from one event to the next until the idle event resets them. The game layer and the HUD are
 * fetched from the manager at each use, and work that needs an absent one is skipped.
 */
#include "jump/JumpPresenter.h"

#include "core/Jump.h"
#include "core/JumpSite.h"
#include "engine/Director.h"
#include "game/GameManager.h"
#include "hud/ScoreLayer.h"
#include "jump/ViewFollowing.h"
#include "platform/GameEvents.h"
#include "scene/GameLayer.h"
#include "scene/Jumper.h"

#include <string_view>

JumpPresenter::JumpPresenter(GameManager& manager) : game(manager), rig(std::make_unique<Jumper>(&manager)) {}

// Defined here because deleting the figure through its unique_ptr needs the complete Jumper type.
JumpPresenter::~JumpPresenter() = default;

void JumpPresenter::dressFigure(int suitId) {
    rig->initializePlayer(static_cast<itemId_Def>(suitId));
}

void JumpPresenter::clearHill() {
    if (GameLayer* layer = game.get_gameLayer()) {
        layer->_resetSiteNode();
    }
}

void JumpPresenter::drawHill(JumpSite* site) {
    if (GameLayer* layer = game.get_gameLayer()) {
        layer->drawSite(site);
    }
}

void JumpPresenter::showStartView(JumpSite* site) {
    if (GameLayer* layer = game.get_gameLayer()) {
        layer->showStartView(site);
    }
}

void JumpPresenter::keepView() {
    if (GameLayer* layer = game.get_gameLayer()) {
        // Scale and position are kept as a pair; a second call replaces the view kept before.
        keptView = Zoom{layer->getScale(), layer->getPosition()};
    }
}

void JumpPresenter::restoreView() {
    GameLayer* layer = game.get_gameLayer();
    if (layer && keptView) {
        // An action still running on the layer could move or scale it away from the restored view.
        layer->stopAllActions();
        layer->setScale(keptView->scale);
        layer->setPosition(keptView->position);
    }
    // Dropped even when there was no layer to restore, so a kept view is used at most once and a
    // further call changes nothing.
    keptView.reset();
}

void JumpPresenter::fillSponsorBoards(const std::vector<int>& ramp, const std::vector<int>& arena) {
    if (GameLayer* layer = game.get_gameLayer()) {
        layer->fillSponsorBoards(ramp, arena);
    }
}

void JumpPresenter::showNotification(const char* text, float heightFactor) {
    if (ScoreLayer* hud = game.get_scoreLayer()) {
        hud->showNotification(text, heightFactor);
    }
}

void JumpPresenter::onCoreEvent(const char* name) {
    // As a string_view the name is compared by its characters; comparing the bare pointers would
    // depend on where the text is stored.
    const std::string_view n = name;
    if (n == GameEvents::EVENT_JUMP_PHASE_IDLE) {
        if (Jumper* jumper = rig.get()) {
            jumper->setHeadSprite("front_look");
        }
        game.stopSound(skiingSound);
        game.stopSound(stoppingSound);
        game.stopSound(initSound);
        // Zero stands for "no sound". Clearing stoppingSound lets onJumpPhase play the stopping
        // sound again, and clearing the flag below does the same for the jump sound in showFrame.
        flyingSound = skiingSound = initSound = stoppingSound = 0;
        jumpSoundPlayed = false;
    } else if (n == GameEvents::EVENT_JUMP_PHASE_INIT) {
        game.playSound("audio/22_start.mp3", false, 0.5f, 0);
        initSound = game.playSound("audio/22_init.mp3", false, 0.15f, 0);
    } else if (n == GameEvents::EVENT_JUMP_PHASE_FLYING) {
        flyingSound = game.playSound("audio/22_flying.mp3", false, 0.8f, 0);
        game.playRandomAirSound(0.5f, 0);
        game.stopSound(initSound);
    } else if (n == GameEvents::EVENT_JUMP_PHASE_LANDING || n == GameEvents::EVENT_JUMP_TOUCHDOWN) {
        // Both events end the need for the arrow, but only the touchdown swaps the flying sound
        // for the skiing sound.
        if (ScoreLayer* hud = game.get_scoreLayer()) {
            hud->hideTutorialArrow();
        }
        if (n == GameEvents::EVENT_JUMP_TOUCHDOWN) {
            game.playSound("audio/22_landing.mp3", false, 0.5f, 0);
            skiingSound = game.playSound("audio/22_skiing.mp3", false, 0.15f, 0);
            game.stopSound(flyingSound);
        }
    }
}

void JumpPresenter::onJumpPhase(int phase) {
    // The id doubles as a guard: once the stopping sound has started, further reports of phase 5
    // do not start it again before the next idle event.
    if (phase == 5 && stoppingSound == 0) {
        game.stopSound(skiingSound);
        stoppingSound = game.playSound("audio/22_stopping.mp3", false, 0.15f, 0);
    }
}

void JumpPresenter::onFigurePose(CoreListener::Pose pose, float angle) {
    Jumper* jumper = rig.get();
    if (!jumper) {
        return;
    }
    using Pose = CoreListener::Pose;
    switch (pose) {
    case Pose::Sitting:
        jumper->goToSitting();
        break;
    case Pose::Start:
        jumper->goFromSittingToInit();
        break;
    case Pose::Flying:
        jumper->goFromInitToFlying();
        break;
    case Pose::Land:
        jumper->goFromFlyingToLand();
        break;
    case Pose::Telemark:
        jumper->goFromFlyingToTelemark();
        break;
    case Pose::SitFall:
        jumper->goFromFlyingToSitFall();
        break;
    case Pose::BackFall:
        jumper->goFromFlyingToBackFall();
        break;
    case Pose::FaceFall:
        // The only pose that uses the angle; the others ignore it.
        jumper->goFromFlyingToFaceFall(angle);
        break;
    case Pose::End:
        jumper->goFromLandToEnd();
        break;
    }
}

void JumpPresenter::showFrame() {
    // The manager must have a jump and a site to show by now, as both are used here without a
    // check.
    const Jump* jump = game.shownJump();
    const JumpSite* site = game.get_jumpSite();
    const Jump::Figure& figure = jump->get_figure();
    if (Jumper* jumper = rig.get()) {
        if (figure.flying) {
            jumper->updateFlying(jump->get_flightAngle(), false);
        }
        if (figure.landing) {
            jumper->updateFlying(jump->get_flightAngle(), true);
        }
    }
    followView();
    turnFigure();
    // Starts the sound shortly before the take-off point: with takeoffX at 100, in the first frame
    // past 90. The flag keeps later frames from repeating it.
    if (!jumpSoundPlayed && jump->get_x() > 0.9f * site->takeoffX) {
        jumpSoundPlayed = true;
        game.playSound("audio/22_jump.mp3", false, 0.4f, 0);
    }
    // A replay shows no tutorial: its texts are the live game's.
    if (jump->get_tutorial() && !game.isReplaying() && jump->get_airState() == 1 && jump->get_phase() == 2) {
        if (ScoreLayer* hud = game.get_scoreLayer()) {
            hud->updateTutorialArrow();
        }
    }
}

void JumpPresenter::followView() {
    const Jump* jump = game.shownJump();
    GameLayer* layer = game.get_gameLayer();
    const float x = jump->get_x();
    const float y = jump->get_y();
    if (layer) {
        layer->updateParallax(x, y);
    }
    // One calculation yields both places, so the layer and the figure must be set from the same
    // result, or the figure would drift off the hill.
    const ViewFollowing view = ViewFollowing::place(x, y, game.get_jumpSite()->landingEndX,
                                                    kite::Director::instance().getVisibleSize());
    if (layer) {
        layer->placeSiteLayer(view.siteLayer);
    }
    if (Jumper* jumper = rig.get()) {
        jumper->setJumperPosition(view.figure.x, view.figure.y);
    }
}

void JumpPresenter::turnFigure() {
    Jumper* jumper = rig.get();
    if (!jumper) {
        return;
    }
    const Jump::Figure& figure = game.shownJump()->get_figure();
    jumper->setJumperRotation(figure.body);
    jumper->setSkiRotation(figure.skis);
    // Otherwise the head keeps the rotation it has, while body and skis are set on every call.
    if (figure.headTurned) {
        jumper->setHeadRotation(figure.head);
    }
}
