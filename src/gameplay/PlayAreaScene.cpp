// Building the play scene: the playfield, the character, the HUD and the
// start state of a run.

#include <string>
#include <utility>
#include <vector>

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "gameplay/TrackMasks.h"
#include "gameplay/TrackSegments.h"
#include "gameplay/WallBall.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Move.h"
#include "platform/action/Repeat.h"
#include "platform/action/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/formats/TextureCache.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Menu.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsContact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/widgets/ProgressTimer.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/ImageChangeAction.h"
#include "shell/NativeInterface.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr const char* kHudFont = "SF TransRobotics.ttf";
constexpr Color3 kHudColor{253, 157, 4};
constexpr Color3 kHudOutline{34, 18, 0};
constexpr float kHudOutlineWidth = 2.5f;

// Booster buttons and their radial timers share these places, by booster.
constexpr Vec2 kBoosterPlaces[Booster::kArrayLength] = {
    {}, {50, 230}, {50, 140}, {718, 229.42f}, {718, 140}};
// Indexed by booster number; the empty entry 0 lets b be used without subtracting one.
constexpr const char* kBoosterButtonPictures[Booster::kArrayLength] = {
    "", "magnet_bg.png", "slowmo_bg.png", "bullet_bg.png", "shield_bg.png"};
constexpr const char* kBoosterIconPictures[Booster::kArrayLength] = {
    "", "btn_magnet_time.png", "btn_slowmo_time.png", "bullet_time.png", "btn_shield_time.png"};
// In the character picture's own coordinates, about 25.47 apart, since the icons are children of
// the character.
constexpr float kBoosterIconXs[Booster::kArrayLength] = {0, 14.299f, 39.766f, 65.234f, 90.701f};
constexpr float kBoosterIconY = 22.859f;

Vec2 scaled(Vec2 design) {
    return scaledDesignPosition(design.x, design.y);
}

// These globals outlive a scene, so a new run would otherwise start with the last one's score and
// counts. It has to run before buildHud, which prints totalScore.
void resetRunGlobals() {
    totalScore = 0;
    totalCoin = 0;
    for (int b : Booster::kAll) {
        boosterUsed[b] = 0;
        boosterCollect[b] = 0;
    }
    isCollectBooster = false;
    isCollectCoin = false;
    pushWiperCount = 0;
    pullWiperCount = 0;
    isCoinMiss = false;
}

}  // namespace

// Returns null when the layer's init fails. The layer gets its physicsWorld after init, so nothing
// called from init may use it; update is where it is stepped.
Ref<Scene> PlayArea::createScene() {
    auto scene = Scene::createWithPhysics();
    PhysicsWorld* world = scene->physicsWorld();
    // PlayArea::update steps the world itself by a fixed amount, so automatic steps on top would
    // move bodies further than intended in a frame.
    world->setAutoStep(false);
    world->setGravity({0, 0});
    world->setSpeed(1.0f);
    auto layer = make<PlayArea>();
    if (!layer->init()) return nullptr;
    layer->physicsWorld = world;
    auto contacts = ContactListener::create();
    // The listener holds a plain pointer, so it does not keep the layer alive.
    contacts->onContactBegin = [area = layer.get()](PhysicsContact& contact) {
        return area->onContactBegin(contact);
    };
    world->addContactListener(contacts, layer.get());
    scene->addChild(layer);
    return scene;
}

PlayArea::PlayArea() {
    touchLocation = {0, 0};
    // init lays the first segment with levels(stage), so this has to be set before it.
    stage = 0;
    // Starts above the 6 frames between bullets, so the first Bullet booster fires in its first
    // frame: 10 becomes 11, which passes the limit, and the count restarts at 0.
    bulletFrameCount = 10;
}

PlayArea::~PlayArea() = default;

namespace {

// Every picture a segment can lay.
std::vector<std::string> trackPictures() {
    std::vector<std::string> pictures;
    // The same segment numbers, 1 to 12, that buildSegmentOrder deals out; a new segment has to be
    // added in both places. A picture shared by several placements is listed once for each.
    for (int segment = 1; segment <= 12; ++segment) {
        for (const TrackPlacement& placement : trackSegment(segment)) {
            if (placement.picture) pictures.emplace_back(placement.picture);
        }
    }
    // Random pickups get their picture in levels, when the booster is drawn, and bullets get
    // theirs in shootBullet, so the walk over the segments cannot be relied on to find them.
    for (const char* pickup : {"game_magnet.png", "game_slowmo.png", "game_bullet.png",
                               "game_shield.png", "bullet.png"}) {
        pictures.emplace_back(pickup);
    }
    return pictures;
}

// The track's pictures, loaded while the run is built: decoding them when a
// stage first needs them made that frame several times slower than the others.
void loadTrackPictures() {
    TextureCache& cache = TextureCache::instance();
    for (const std::string& picture : trackPictures()) cache.load(picture);
}

}  // namespace

void PlayArea::preloadPictures() {
    std::vector<std::string> pictures = {"bg1.png", "lane_bg.png"};
    // The loop keeps the returned list alive until it ends, so its strings can be moved out
    // instead of copied.
    for (std::string& picture : trackPictures()) pictures.push_back(std::move(picture));
    TextureCache::instance().preload(pictures);
}

// The order of the build matters. scrollDuration is set before buildWorld, which starts the scroll
// with it; buildCharacter needs worldLayer; buildBoosterTimers hides the icons that buildCharacter
// made; levels needs trackLayer, the segment order and trackOffset.
bool PlayArea::init() {
    if (!Layer::init()) return false;
    buildSegmentOrder();

    AudioEngine& audio = Platform::audio();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("bg_game.mp3", true);

    isHit = false;
    for (int b : Booster::kAll) boosterActive[b] = false;
    highDistancePlayed = false;
    distanceFrameCount = 0;
    NativeInterface::GASetScreen("PlayArea");
    laneWrapCount = 0;
    scrollDuration = 0.21f;
    resetRunGlobals();
    // The middle of lanes 0 to 2. It has to agree with the character's start at x 384, because
    // stepLane moves by a relative 180 and never sets an absolute place.
    laneIndex = 1;

    listenForTouches();
    Touch_Enable();

    buildWorld();
    buildCharacter();
    buildBoosterTimers();

    // Drawn behind the playfield, so unseen; hit-tested by their boxes all the same.
    rightButton = createSprite(this, "btn_left.png", {576, 512}, 0, -1);
    leftButton = createSprite(this, "btn_right.png", {192, 512}, 0, -1);

    loadTrackPictures();
    // levels adds this to the height of what it places, so the first segment lies at its own
    // coordinates; advanceStage raises it by 6000 for the next.
    trackOffset = 0;
    Clock::seedRand48(Clock::seconds());
    levels(stage);

    buildHud();
    buildButtons();

    // One timer is enough: rotateScreen hands itself to rotationSequence as the callback that
    // starts the next turn.
    scheduleOnce([this](float) { rotateScreen(); }, 10, "rotateScreen");
    scheduleUpdate();
    return true;
}

void PlayArea::buildWorld() {
    auto world = LayerColor::create({255, 255, 255, 255}, 768, 1024);
    // rotateScreen turns this layer about its middle. The track and the character hang below it
    // and turn along, while the HUD, buttons and timers are children of the scene layer and stay
    // upright.
    world->setAnchorPoint({0.5f, 0.5f});
    addChild(world);
    worldLayer = world.get();

    AddParticle(worldLayer, "sparkel.plist", {384, 1024}, false, false, 100);
    createSprite(worldLayer, "bg1.png", scaled({384, 512}), 0, 0);

    auto track = Layer::create();
    worldLayer->addChild(track);
    trackLayer = track.get();
    trackLayer->runAction(
        RepeatForever::create(MoveBy::create(scrollDuration, {0, -120 * windowScale()})));

    float x = scaled({384, 0}).x;
    for (int tile = 1; tile <= 2; ++tile) {
        // The second tile stands on the top edge of the first. Both are anchored at the bottom, so
        // y is a tile's lower edge, which wrapLaneTiles counts on.
        float y = tile == 1 ? 0 : laneBg[1]->position().y + laneBg[1]->contentSize().height;
        Sprite* lane = createSprite(trackLayer, "lane_bg.png", {x, y}, 0, 0);
        lane->setAnchorPoint({0.5f, 0});
        float middle = lane->contentSize().height / 2;
        std::string number = std::to_string(tile);
        // Right before left: wrapLaneTiles finds these two as children 0 and 1 of the tile when it
        // changes their pictures.
        createSprite(lane, "side_line_Right_" + number + ".png", {-70, middle}, 0, 0);
        createSprite(lane, "side_line_Left_" + number + ".png", {610, middle}, 0, 0);
        laneBg[tile] = lane;
    }
}

void PlayArea::buildCharacter() {
    character =
        createSprite(worldLayer, "char_1.png", scaled({384, 300}), ObjectKind::kCharacter, 100);
    Size size = character->contentSize();
    Vec2 middle{size.width / 2, size.height / 2};

    Sprite* blink = createSprite(character, "char_1_1.png", middle, 0, 0);
    // Drawn once, outside the repeated sequence, so the pause between blinks is either 1 or 2
    // seconds for the whole run.
    double wait = Random::randomInt(1, 2);
    blink->runAction(RepeatForever::create(
        Sequence::create(ImageChangeAction::create("char_2.png", 0.1),
                         ImageChangeAction::create("char_1.png", 0.1), DelayTime::create(wait))));
    createSprite(character, "back.png", {size.width / 2, 0}, 0, -1);
    charOverlay = createSprite(character, "char_1_1.png", middle, 0, 0);
    // Hidden until runBooster makes it blink; StopToApplyBooster hides it again.
    charOverlay->setVisible(false);
    for (int b : Booster::kAll) {
        boosterIcon[b] = createSprite(character, kBoosterIconPictures[b],
                                      {kBoosterIconXs[b], kBoosterIconY}, 0, 0);
    }

    PhysicsBodyDef body = PhysicsBodyDef::box(size);
    // walkBodies skips the character by this tag on the body.
    body.tag = ObjectKind::kCharacter;
    body.material = {.density = 1, .restitution = 1, .friction = 0};
    body.gravityEnabled = false;
    body.masks = TrackMasks::kCharacter;
    // Contacts can push the character but not spin it.
    body.moment = PhysicsBodyDef::kInfiniteMoment;
    character->setPhysicsBody(PhysicsBody::create(body));
}

void PlayArea::buildBoosterTimers() {
    for (int b : Booster::kAll) {
        boosterIcon[b]->setVisible(false);
        auto timer = ProgressTimer::create(Sprite::create("timer.png"));
        timer->setType(ProgressTimer::Type::Radial);
        timer->setMidpoint({0.5f, 0.5f});
        timer->setReverseDirection(true);
        // Empty while no booster runs; runBooster fills it to 100 and lets it drain to 0.
        timer->setPercentage(0);
        // Above the button menu at 1000, so the timer draws over the button that shares its place.
        addChild(timer, 1010);
        boosterTimer[b] = timer.get();
    }
    for (int b : Booster::kAll) boosterTimer[b]->setPosition(scaled(kBoosterPlaces[b]));
}

void PlayArea::buildHud() {
    createSprite(this, "coin_bg.png", scaled({99.77f, 974}), 0, 200);
    coinLabel = createLabelWithTTF(this, std::to_string(NativeInterface::GetCoin()), kHudFont,
                                   scaled({127.403f, 973.119f}), 37, kHudColor, 10, 200);
    Label* caption = createLabelWithTTF(this, "DISTANCE", kHudFont, scaled({383.998f, 989.771f}),
                                        30, kHudColor, 10, 0);
    distanceLabel = createLabelWithTTF(this, std::to_string(totalScore) + "KM", kHudFont,
                                       scaled({384, 967.74f}), 30, kHudColor, 10, 0);
    // Coins, bullets and bricks pass under the distance: a dark rim keeps
    // it readable over all of them.
    for (Label* label : {caption, distanceLabel}) label->setOutline(kHudOutline, kHudOutlineWidth);
}

void PlayArea::buildButtons() {
    auto pressed = [this](Node* sender) { buttonAction(sender); };
    std::vector<MenuItem*> items;
    // The menu is given plain pointers, so these references keep the buttons alive after their
    // turn of the loop, until the menu has been created.
    std::vector<Ref<MenuItemImage>> kept;
    for (int b : Booster::kAll) {
        const char* picture = kBoosterButtonPictures[b];
        auto button = MenuItemImage::create(picture, picture, pressed);
        button->setPosition(scaled(kBoosterPlaces[b]));
        // buttonAction tells the buttons apart by this number and uses it directly as the
        // booster's index.
        button->setTag(b);
        boosterCountLabel[b - 1] =
            createLabelWithTTF(button.get(), std::to_string(NativeInterface::GetBooster(b)),
                               kHudFont, {40, 14}, 30, kHudColor, 10, 0);
        boosterButton[b - 1] = button.get();
        items.push_back(button.get());
        kept.push_back(button);
    }
    auto pause = MenuItemImage::create("btn_paused.png", "btn_paused.png", pressed);
    pause->setPosition(scaled({718, 974}));
    // Must equal kPauseTag in PlayAreaControls.cpp and stay outside the booster numbers, which
    // buttonAction tests first.
    pause->setTag(5);
    pauseButton = pause.get();
    items.push_back(pause.get());

    auto menu = Menu::create(items);
    // With the menu at the origin, the buttons' positions are positions in the scene layer.
    menu->setPosition({0, 0});
    addChild(menu, 1000);
    buttonMenu = menu.get();
}
