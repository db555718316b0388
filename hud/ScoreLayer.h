#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"
#include "hud/EnergyMeter.h"
#include "hud/ScreenFollower.h"
#include "hud/TutorialController.h"

#include <memory>
#include <vector>

// What lies over the hill during play: energy bar, exit and help buttons, experience and money,
// player and round, the distance in flight, marks and score after the landing, the tutorial texts,
// the one-line comments and the notifications. It follows the jump through events and never drives
// the game; its own buttons post events or call the game manager.
class ScoreLayer : public kite::Layer {
public:
    /// Tags of the overlay's own nodes.
    static constexpr int kTagMenu = 25;
    static constexpr int kTagHelpButton = 26;
    static constexpr int kTagHelpIcon = 27;
    /// Draw order of the message layer that holds every transient text.
    static constexpr int kMessageLayerOrder = 45;

    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<ScoreLayer> createLayer();
    /// Same as createLayer.
    static std::shared_ptr<ScoreLayer> create();
    ~ScoreLayer() override;

    /// Builds the nodes and registers the listeners; false if the layer cannot be set up.
    bool init();

    /// Gets the overlay ready for the coming jump: energy, player and round, tutorial, recording.
    void showPlayerAndRound();
    /// Shows the distance flown so far.
    void updateDistance();
    /// Shows the marks and the score of the jump just landed.
    void showStandings();
    /// Clears every transient text and hides the distance and experience.
    void hideStandings();
    /// Lays the overlay out again for the visible area now (the window was resized).
    void relayout();
    /// Sets the energy fill from the game manager's energy.
    void updateEnergyBar();
    /// A tap on the energy bar: the first shows the price, a second within the prompt refills.
    void energyBarTap(kite::CustomEvent& event);
    /// Ends the refill prompt.
    void energyBarRefillDisable();
    /// Shows "XP   ©" from the game manager; nothing before the label exists.
    void updateExperience();
    /// Same as updateExperience.
    void onMoneyChanged();
    /// A floating "XP" after experience was added.
    void showExperienceAdded();
    /// A floating "©" after money was added.
    void showMoneyAdded();

    /// The exit button, its icon added to `parent`.
    std::shared_ptr<kite::MenuItem> createExitMenuItem(kite::Node* parent);
    /// The help button, its icon added to `parent`.
    std::shared_ptr<kite::MenuItem> createHelpMenuItem(kite::Node* parent);
    /// A blue round button without icon.
    std::shared_ptr<kite::MenuItem> createMenuItem();
    /// Exit button: back to the tournament or classic page.
    void menuCallbackEndGame(kite::MenuItem* item);
    /// Help button: the tutorial again.
    void menuCallbackTutorial(kite::MenuItem* item);
    /// Energy tap area: posts the tap event.
    void menuCallbackAddEnergy(kite::MenuItem* item);
    /// Starts a replay recording unless one runs.
    void startRecordingCallback();

    // Tutorial and comments.
    void showTutorial1();
    void showTutorial2();
    void showTutorial3();
    void showTutorial4();
    void showTutorial5();
    void hideTutorial();
    /// Places and turns the angle arrow beside the jumper; the jump calls it every flight tick.
    void updateTutorialArrow();
    void hideTutorialArrow();
    void showTooEarlyForJump();
    void showTooEarlyForLanding();
    /// The timing comment for the take-off offset in the payload (two floats); none in tutorials.
    void showTimingComment(kite::CustomEvent& event);

    // Notifications.
    /// A short message at a height given as a fraction of the window height, above every layer.
    void showNotification(const char* text, float heightFactor);
    void showDailyReward(kite::CustomEvent& event);
    void showItemUnlocked(kite::CustomEvent& event);
    void showCheatingPenalty();

    kite::Label* get_distanceLabel() const { return _distanceLabel.get(); }
    kite::Label* get_experienceLabel() const { return _experienceLabel.get(); }
    kite::Sprite* get_tutorialArrow() const { return _tutorialArrow.get(); }
    kite::Node* get_messageLayer() const { return _messageLayer.get(); }
    EnergyMeter* get_energyMeter() const { return _energy.get(); }

private:
    void registerListeners();
    void listen(const char* event, std::function<void(kite::CustomEvent&)> handler);
    std::shared_ptr<kite::MenuItem> createIconButton(kite::Node* parent, const char* icon, float xFromRight,
                                                     int buttonTag, int iconTag);
    std::vector<std::string> roundInfoLines() const;
    void floatAway(const char* text, kite::Color3 color);
    void setHelpVisible(bool visible);
    void followEnergyMeter(kite::Node* tapArea);

    std::shared_ptr<kite::Label> _distanceLabel;
    std::shared_ptr<kite::NineSlice> _distancePlate;
    std::shared_ptr<kite::Sprite> _tutorialArrow;
    std::shared_ptr<kite::Label> _experienceLabel;
    std::unique_ptr<EnergyMeter> _energy;
    std::shared_ptr<kite::Node> _messageLayer;
    std::unique_ptr<TutorialController> _tutorial;
    std::vector<kite::ListenerId> _listeners;
    ScreenFollower _follower;
    // The visible area the overlay is laid out for.
    kite::Size _laidOut;
};
