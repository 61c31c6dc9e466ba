// The desktop's fingers: the mouse, each key and the wheel reach the
// director as inputs of their own, so a mouse on one button and a key on
// another press both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopInput.h"
#include "platform/nodes/Menu.h"
#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

using namespace platform;

namespace {

// Positions are window pixels counted from the top left, as SDL reports them. The braces zero the
// fields that are not set here.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

// Sets preciseY and leaves the whole-step field y at zero, so the steps a test sees must have come
// from preciseY.
SDL_Event wheel(int x, int y, float steps, bool flipped) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = steps;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

}  // namespace

// A 768 x 1024 window shown at half size, with a menu of two buttons: the
// mouse goes to "left" at (100, 900), the Escape key stands for "pause" at
// (700, 900).
class DesktopInputTest : public testing_support::HeadlessTest {
  protected:
    // Window pixels per design point: the 768 x 1024 design fills a 384 x 512 window.
    static constexpr float kZoom = 0.5f;

    void SetUp() override {
        HeadlessTest::SetUp();
        Scene* scene = startScene();
        std::string picture = makePicture("button.png", 100, 100);
        left = addItem(picture, "left", {100, 900});
        pause = addItem(picture, "pause", {700, 900});
        auto menu = Menu::create({left, pause});
        scene->addChild(menu);
        // Writes each input the director reports as one line of text, so a test can compare kinds,
        // fingers, places and order in a single check. The view point is converted first, which
        // makes the lines show design points with y going up, such as "began 0 at 100,900".
        Director::instance().setInputObserver([this](const InputEvent& input) {
            Vec2 at = Director::instance().convertToGL(input.viewPoint);
            std::string where = std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
            if (input.kind == InputEvent::Kind::Wheel) {
                inputs.push_back("wheel " + std::to_string(int(input.wheelSteps)) + " at " + where);
            } else {
                inputs.push_back(std::string(touchPhaseName(input.phase)) + " " +
                                 std::to_string(input.finger) + " at " + where);
            }
        });
    }

    // Makes a button that adds its name to activated when it is pressed. The returned pointer does
    // not own the item; the Ref kept in items holds it for the life of the fixture. The name is
    // captured by copy because the argument is gone by the time the button runs.
    MenuItem* addItem(const std::string& picture, const std::string& name, Vec2 at) {
        auto item =
            MenuItemImage::create(picture, "", [this, name](Node*) { activated.push_back(name); });
        item->setPosition(at);
        items.push_back(item);
        return item.get();
    }

    // Window pixels of a design point at this zoom.
    static int windowX(float designX) { return int(designX * kZoom); }
    // Design y goes up and window y goes down, so the height is flipped before scaling: 900
    // becomes (1024 - 900) * 0.5 = 62.
    static int windowY(float designY) { return int((1024 - designY) * kZoom); }

    // Undoes the zoom but not the flip: window (50, 62) becomes (100, 124), still measured from
    // the top. The observer's convertToGL then brings y back to 900.
    static Vec2 atZoom(int x, int y) { return {x / kZoom, y / kZoom}; }

    // The key lookup reads pause when a key arrives, not when this member is built, so it may be
    // declared ahead of pause and before SetUp fills it in.
    DesktopInput input{
        atZoom, [this](SDL_Keycode code) -> Node* { return code == SDLK_ESCAPE ? pause : nullptr; },
        [](Vec2) { return false; }};
    MenuItem* left = nullptr;
    MenuItem* pause = nullptr;
    std::vector<Ref<MenuItem>> items;
    std::vector<std::string> inputs;
    std::vector<std::string> activated;
};

// The key goes down and up while the mouse is still held. Pause is activated first because a
// button acts on its release, and the key's release must leave the mouse's press on "left" alive.
TEST_F(DesktopInputTest, AMouseHeldOnOneButtonAndAKeyOnAnotherPressBoth) {
    int escape = DesktopInput::fingerOfKey(SDLK_ESCAPE);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, windowX(100), windowY(900)));
    stepFrames(1);
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    stepFrames(1);
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    stepFrames(1);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, windowX(100), windowY(900)));
    stepFrames(1);
    std::string e = std::to_string(escape);
    EXPECT_EQ(inputs,
              (std::vector<std::string>{"began 0 at 100,900", "began " + e + " at 700,900",
                                        "ended " + e + " at 700,900", "ended 0 at 100,900"}));
    EXPECT_EQ(activated, (std::vector<std::string>{"pause", "left"}));
}

TEST_F(DesktopInputTest, EveryKeyIsAFingerOfItsOwn) {
    std::vector<int> fingers;
    for (SDL_Keycode code : {SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d, SDLK_ESCAPE, SDLK_p}) {
        fingers.push_back(DesktopInput::fingerOfKey(code));
    }
    // The numbering starts at 1 because the mouse is finger 0. Left and A have numbers of their
    // own, so letting go of one cannot end the press of the other.
    EXPECT_EQ(fingers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(DesktopInput::fingerOfKey(SDLK_SPACE), -1);
    // A key that stands for no button now, or is held already, touches nothing.
    input.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    stepFrames(1);
    EXPECT_EQ(inputs, (std::vector<std::string>{"began 5 at 700,900"}));
}

// A cancelled touch must not activate its button, which is why activated stays empty. The cancels
// also make the input forget what was held, so the two late releases add no "ended" lines.
TEST_F(DesktopInputTest, LosingFocusCancelsEveryFingerAndLaterReleasesTouchNothing) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, windowX(100), windowY(900)));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    stepFrames(1);
    input.loseFocus();
    stepFrames(1);
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, windowX(100), windowY(900)));
    stepFrames(1);
    EXPECT_EQ(inputs,
              (std::vector<std::string>{"began 0 at 100,900", "began 5 at 700,900",
                                        "cancelled 0 at 100,900", "cancelled 5 at 700,900"}));
    EXPECT_TRUE(activated.empty());
}

// A flipped wheel changes the sign, so 3 steps arrive as -3, and zero steps produce no input. The
// two turns come in the same frame and are still reported one by one, not summed to -1.
TEST_F(DesktopInputTest, TheWheelTurnsWhereTheMouseIs) {
    input.handle(wheel(windowX(300), windowY(400), 2, false));
    input.handle(wheel(windowX(300), windowY(400), 3, true));
    input.handle(wheel(windowX(300), windowY(400), 0, false));
    stepFrames(1);
    EXPECT_EQ(inputs, (std::vector<std::string>{"wheel 2 at 300,400", "wheel -3 at 300,400"}));
}

TEST_F(DesktopInputTest, EnterAndEscapeCloseTheHostsAlertBeforeTheGameSeesThem) {
    int alertsUp = 2;
    // The fourth callback is asked to close an alert and returns true if it did, which uses up the
    // key. With two alerts up, Enter takes one and Escape the other. The counter is captured by
    // reference and is declared first, so it outlives the input.
    DesktopInput withAlerts{
        atZoom, [this](SDL_Keycode code) -> Node* { return code == SDLK_ESCAPE ? pause : nullptr; },
        [](Vec2) { return false; },
        [&alertsUp] {
            // False lets the key go on to the button lookup.
            if (alertsUp == 0) return false;
            --alertsUp;
            return true;
        }};
    withAlerts.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    withAlerts.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    // The release of a key that closed an alert has no finger down to end, so it must be ignored
    // as well.
    withAlerts.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    stepFrames(1);
    EXPECT_EQ(alertsUp, 0);
    EXPECT_TRUE(inputs.empty()) << "the key that closed an alert touches nothing";
    withAlerts.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    withAlerts.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    stepFrames(1);
    EXPECT_EQ(activated, (std::vector<std::string>{"pause"})) << "no alert: the game's again";
}

TEST_F(DesktopInputTest, LosingFocusCanTapAButtonAfterTheCancels) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, windowX(100), windowY(900)));
    stepFrames(1);
    // The cancel comes first, so "left" is not activated, and then pause gets a whole tap. The tap
    // borrows the finger of Escape, although that key was never pressed, and both its halves
    // arrive within the one frame stepped below.
    input.loseFocus(pause);
    stepFrames(1);
    std::string e = std::to_string(DesktopInput::fingerOfKey(SDLK_ESCAPE));
    EXPECT_EQ(inputs, (std::vector<std::string>{"began 0 at 100,900", "cancelled 0 at 100,900",
                                                "began " + e + " at 700,900",
                                                "ended " + e + " at 700,900"}));
    EXPECT_EQ(activated, (std::vector<std::string>{"pause"})) << "in the same frame";
}
