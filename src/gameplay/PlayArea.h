#pragma once
// The layer of a run: a rotating playfield (the scrolling track with its lane
// tiles and objects, and the character) under an upright HUD. Its members
// are spread over one source file per concern: PlayAreaScene (building the
// scene and the HUD), PlayAreaTrack (segments), PlayAreaUpdate (the frame),
// PlayAreaCollisions (contacts, the hit, continuing), PlayAreaControls (lanes,
// boosters, pause, store, rotation) and PlayAreaOverlays (what a run puts on
// top of itself). Those overlays reach it as their RunControl. Every node it
// refers to is kept alive by the scene graph.

#include <map>

#include "shell/Booster.h"
#include "shell/RunControl.h"
#include "shell/ScreenLayer.h"

namespace platform {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class ProgressTimer;
class Sprite;
}  // namespace platform
class WallBall;

class PlayArea : public ScreenLayer, public RunControl {
  public:
    // The only scene with a physics world; null when the layer cannot be built.
    static platform::Ref<platform::Scene> createScene();
    // Decodes the run's pictures on the platform's worker (the background,
    // the lane tile, every track picture), so that the first run of a launch
    // does not decode them in its first frame.
    static void preloadPictures();
    PlayArea();
    ~PlayArea() override;

    bool init() override;
    void update(float dt) override;
    // Lane changes; moves and ends of a touch only record where it is.
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;

    // Track generation: segment `segmentOrder[slot]`, and one object of it
    // at a segment-local design position.
    void levels(int slot);
    void createBlock(const char* picture, int kind, platform::Vec2 position);

    // Collisions and the end of a run.
    bool onContactBegin(platform::PhysicsContact& contact);
    // After a watched video: the frozen run goes on under a short shield.
    void continueGame() override;

    // Controls and boosters.
    void buttonAction(platform::Node* sender);
    void StopToApplyBooster(int b);
    void shootBullet();
    void updateBoosterCounter() override;
    void openShop();
    void rotateScreen();

    // The screens a run puts over itself (tag and z 5000). After a hit they
    // show 0.3 s late; the pause screen and the store come with the run paused.
    void showContinueOffer();
    void showGameOver();
    void openPauseScreen();

    // Freezing and thawing the run: this layer, its children, theirs and
    // theirs (deeper nodes keep running).
    void pauseRun();
    void resumeRun() override;

    // What the run tells the achievements.
    void countAchivementCoin();
    void countAchivementCoinByMegnat();
    void countAchivementBooster(int type);
    void countAchivementUsedBooster(int type);
    void countAchivementBrickBreak();
    void countAchivementSafeFromPushWiper();
    void countAchivementSafeFromPullWiper();
    void countAchivementKilometer();
    void countAchivementKilometerWithoutCoin();
    void countAchivementKilometerWithoutBooster();
    void countAchivementKilometerWithCoin();

    // The run's state. Booster arrays are indexed by Booster::Type unless
    // they say otherwise.
    platform::PhysicsWorld* physicsWorld = nullptr;
    bool highDistancePlayed = false;
    bool isHit = false;
    int laneIndex = 1;  // 0 left (x 204), 1 middle (384), 2 right (564)
    platform::ProgressTimer* boosterTimer[Booster::kArrayLength] = {};
    platform::Sprite* charOverlay = nullptr;
    platform::Sprite* boosterIcon[Booster::kArrayLength] = {};
    platform::Sprite* laneBg[3] = {};  // tiles 1 and 2
    platform::Sprite* character = nullptr;
    platform::Layer* trackLayer = nullptr;
    platform::LayerColor* worldLayer = nullptr;
    int stage = 0;
    int segmentOrder[7] = {};
    int distanceFrameCount = 0;
    float scrollDuration = 0.21f;  // seconds per 120-unit scroll step
    int laneWrapCount = 0;
    float trackOffset = 0;
    platform::Sprite* rightButton = nullptr;
    platform::Sprite* leftButton = nullptr;
    int bulletFrameCount = 10;
    platform::Label* boosterCountLabel[Booster::kCount] = {};  // element b - 1
    platform::Menu* buttonMenu = nullptr;
    // Element b - 1, node tag b.
    platform::MenuItem* boosterButton[Booster::kCount] = {};
    platform::MenuItem* pauseButton = nullptr;  // node tag 5
    platform::Label* distanceLabel = nullptr;
    platform::Label* coinLabel = nullptr;
    int boosterDuration = 0;  // seconds, of the booster started last
    bool boosterActive[Booster::kArrayLength] = {};

  private:
    // An object laid far up the track, and the body it gets when it comes near.
    struct WaitingObject {
        platform::Ref<WallBall> object;
        platform::Ref<platform::PhysicsBody> body;
    };

    // Scene and HUD.
    void buildSegmentOrder();
    void buildWorld();
    void buildCharacter();
    void buildBoosterTimers();
    void buildHud();
    void buildButtons();

    // Track generation.
    float wakeLine() const;
    void wakeObjectsInReach();

    // Frame update.
    void walkBodies();
    // Bases have no body, so the walk over bodies never sees them leave.
    void dropPassedWiperBases();
    void walkTrackObject(WallBall& object, const platform::AffineTransform& trackToWorld);
    void triggerWiper(WallBall& wiper, int kind);
    void pullWithMagnet(WallBall& object, int kind, platform::Vec2 at);
    void wrapLaneTiles();
    void advanceStage();

    // Collisions.
    void hitBy(WallBall& brick);
    void takePickup(WallBall& pickup, int b);
    void shove(WallBall& wiper);

    // Controls and boosters.
    bool ignoresInput() const;
    void startBooster(int b);
    // Booster b on for its full time from now, with its timer and blinking.
    void runBooster(int b);
    // Booster b ends `after` seconds from now, instead of when it was due to.
    void scheduleBoosterEnd(int b, float after);
    void scrollAtDuration(float duration);
    // One lane aside (-1 left, +1 right), unless that leaves the track.
    void stepLane(int direction);

    // Overlays: adds `overlay` (tag and z 5000), hidden until 0.3 s later.
    void showAfterHit(platform::Node* overlay);

    // By height on the track, lowest first.
    std::multimap<float, WaitingObject> waitingObjects_;
    std::multimap<float, platform::Ref<platform::Node>> wiperBases_;
};
