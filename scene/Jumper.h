#pragma once
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "wardrobe/ItemDefs.h"

#include <memory>
#include <string>

class GameManager;

// The on-screen ski jumper: a root sprite with up to six tinted body layers (tags 60 to 65), a head
// and a pair of skis, dressed in the equipment of the player on turn, and the pose transitions of a
// jump.
//
// Timed effects (head sequences, look-around loops, frame animations) run as actions on the
// sprites and capture no pointer to this object, so they stay safe while the scene outlives it.
class Jumper {
public:
    static constexpr int kLayerCount = 6;
    static constexpr int kLayerTag = 60;

    /// The figure, sprites built but not placed in any scene.
    explicit Jumper(GameManager* gameManager);
    Jumper(const Jumper&) = default;
    Jumper& operator=(const Jumper&) = default;
    virtual ~Jumper() = default;

    /// The root of the rig.
    kite::Sprite* get_jumperSprite() const { return _jumperSprite.get(); }
    kite::Sprite* get_skiSprite() const { return _skiSprite.get(); }
    kite::Sprite* get_headSprite() const { return _headSprite.get(); }

    void setJumperPosition(float x, float y);
    /// Degrees, clockwise positive, like every rotation below.
    void setJumperRotation(float degrees);
    void setSkiRotation(float degrees);
    void setHeadRotation(float degrees);

    /// Places the head and pins the body layers for one body frame; all values but the rotation
    /// are fractions of the body frame from its top-left corner.
    void setHeadAndSkiPosition(float headX, float headY, float headRotation, float pivotX, float pivotY);
    /// Shows the worn head's frame with that suffix ("front_look", "camera_look").
    void setHeadSprite(const std::string& suffix);
    /// Frame name of an item: player -1 is the player on turn, item ITEM_WORN the item of that type
    /// the player wears; an id outside the catalogue uses its first record.
    std::string getTextureName(int player, itemType_Def type, itemId_Def item,
                               const std::string& suffix) const;
    /// Takes the layer names and tints of the suit's outfit. Only suit ids have one; any other id
    /// throws std::out_of_range.
    void initializePlayer(itemId_Def suitId);

    /// Shows one pose on every body layer, creating layer sprites as they are first needed.
    void updateJumperParts(kite::Sprite* root, const std::string& pose);
    /// Plays up to seven poses on every body layer, `delay` seconds per frame, once.
    void animateJumper(float delay, const std::string& p1, const std::string& p2 = "",
                       const std::string& p3 = "", const std::string& p4 = "", const std::string& p5 = "",
                       const std::string& p6 = "", const std::string& p7 = "");
    /// The same on one body layer.
    void animateJumperPart(int tag, const std::string& p1, const std::string& p2, const std::string& p3,
                           const std::string& p4, const std::string& p5, const std::string& p6,
                           const std::string& p7, const std::string& layerName, float delay);
    /// Stops every action of the skis, the root and the head and of all their descendants.
    void stopActions();
    void stopActions2(kite::Node* node);

    void goToSitting();
    void goFromSittingToInit();
    void goFromInitToFlying();
    /// Picks the body frame for the flight angle every tick; flickers between two frames at random.
    void updateFlying(float angle, bool landing);
    void goFromFlyingToSitFall();
    void goFromFlyingToFaceFall(float unused);
    void goFromFlyingToBackFall();
    void goFromFlyingToTelemark();
    void goFromFlyingToLand();
    void goFromLandToEnd();
    /// Head idle: looks ahead and now and then glances into the camera for one second.
    void lookToCameraSometimes();

    int get_pose() const { return _pose; }
    int get_flyingFrame() const { return _flyingFrame; }
    int get_faceFrame() const { return _faceFrame; }
    const std::string& get_layerName(int k) const { return _layerNames[k]; }
    kite::Color3 get_layerColor(int k) const { return _layerColors[k]; }

private:
    struct HeadPose;
    static const HeadPose& headPose(const std::string& pose);
    /// `updateJumperParts` of the pose, then its head pose.
    void show(const std::string& pose);
    void applyHeadPose(const std::string& pose);
    /// Applies the first head pose now and each further one 0.07 s after the previous, as one action
    /// on the head, followed by `then` when given.
    void headSequence(std::initializer_list<const char*> poses, std::shared_ptr<kite::Action> then = nullptr);
    /// Seven pause-and-turn steps of the head, repeated 999 times; the pauses are drawn now.
    std::shared_ptr<kite::Action> lookAround(const float (&angles)[7]) const;
    void setSkis(const std::string& suffix);
    int playerNumber() const;

    GameManager* gameManager;
    std::shared_ptr<kite::Sprite> _jumperSprite;
    std::shared_ptr<kite::Sprite> _skiSprite;
    std::shared_ptr<kite::Sprite> _headSprite;
    int _pose = 0;
    int _flyingFrame = 1;
    int _faceFrame = 0;
    std::string _layerNames[kLayerCount];
    kite::Color3 _layerColors[kLayerCount];
};
