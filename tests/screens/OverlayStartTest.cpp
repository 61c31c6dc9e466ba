// How each overlay starts: the name it reports to analytics, whether it
// switches the engine's dispatching back on, its dark backdrop under
// everything else, and its lift in a phone-shaped window.

#include <gtest/gtest.h>

#include <functional>

#include "ScreenFixture.h"
#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "screens/GameOver.h"
#include "screens/HelpScreen.h"
#include "screens/PauseScreen.h"
#include "screens/ShopScreen.h"
#include "screens/WatchVideo.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

template <class Screen>
Ref<Node> initialised() {
    auto screen = make<Screen>();
    return screen->init() ? screen : nullptr;
}

// The first sprite showing `picture` in the tree under `node`, depth first.
const Sprite* findPicture(const Node& node, const std::string& picture) {
    for (const Ref<Node>& child : node.children()) {
        auto* sprite = dynamic_cast<const Sprite*>(child.get());
        if (sprite && sprite->pictureFile() == picture) return sprite;
        if (const Sprite* below = findPicture(*child, picture)) return below;
    }
    return nullptr;
}

using OverlayStartTest = ScreenFixture;

TEST_F(OverlayStartTest, EachOverlayNamesItselfDimsTheScreenBeneathAndStandsHigherOnAPhone) {
    struct Case {
        const char* name;
        std::function<Ref<Node>()> build;
        bool switchesDispatchOn;
        bool backdrop;
        bool lifted;
    } cases[] = {
        {"PauseScreen", initialised<PauseScreen>, false, true, true},
        {"ShopScreen", initialised<ShopScreen>, false, true, true},
        {"GameOver", [] { return Ref<Node>(GameOver::create()); }, true, true, true},
        {"WatchVideo", [] { return Ref<Node>(WatchVideo::create()); }, false, true, true},
        {"HelpScreen", initialised<HelpScreen>, false, true, true},
        // The list is opaque and places its title and button higher itself.
        {"AchivementList", [] { return Ref<Node>(AchivementList::create()); }, true, false, false},
        {"AchivementPopup", [] { return Ref<Node>(AchivementPopup::create()); }, true, true, true},
    };
    isIphone = true;
    I5Height = 144;
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dispatcher.setEnabled(false);
        Ref<Node> overlay = c.build();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(lastScreenName(), std::string("Kelvara ANDROID : ") + c.name);
        EXPECT_EQ(dispatcher.isEnabled(), c.switchesDispatchOn);
        EXPECT_EQ(overlay->position(), Vec2(0, c.lifted ? 144 : 0));

        const Sprite* backdrop = findPicture(*overlay, "overlay.png");
        ASSERT_EQ(backdrop != nullptr, c.backdrop);
        if (!backdrop) continue;
        EXPECT_EQ(backdrop->position(), Vec2(384, 512));
        EXPECT_EQ(backdrop->scaleX(), 1.0f);
        EXPECT_EQ(backdrop->scaleY(), 2.0f);
        EXPECT_EQ(backdrop->parent()->children()[0].get(), backdrop) << "under everything";
    }
    dispatcher.setEnabled(true);
}

}  // namespace
