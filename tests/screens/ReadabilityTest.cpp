// Texts stand out from what is behind them as drawn, at 4.5:1 or more
// (WCAG's contrast of relative luminances), on a tablet and on a phone:
// the HUD's distance over a coin passing under it, the achievement counts
// over their bars.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ScreenFixture.h"
#include "achievements/AchivementList.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/runtime/Director.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

double luminance(Color4 c) {
    auto linear = [](uint8_t v) {
        double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Color4 a, Color4 b) {
    double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

int distance(Color4 a, Color4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The label's letters against what surrounds them: the frame is drawn with
// and without the label; of the pixels it changes, those nearest its colour
// are its letters, and the pixels two off a letter (its rim, or what shows
// behind it; the blend of the smoothed edge lies between) are what it is
// read against. The contrast that half of those reach.
double labelContrast(Label& label, Size frame) {
    auto renderer = OffscreenRenderer::create(int(frame.width), int(frame.height));
    EXPECT_TRUE(renderer);
    if (!renderer) return 0;
    Scene& scene = *Director::instance().runningScene();
    renderer->drawFrame(scene);
    std::vector<Color4> with(size_t(frame.width * frame.height));
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            with[y * size_t(frame.width) + x] = renderer->pixel(x, y);
    label.setVisible(false);
    renderer->drawFrame(scene);
    label.setVisible(true);

    const int width = int(frame.width), height = int(frame.height);
    Color4 ink{label.color().r, label.color().g, label.color().b, 255};
    std::vector<bool> letter(with.size(), false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color4 drawn = with[y * size_t(width) + x];
            if (distance(drawn, renderer->pixel(x, y)) > 30 && distance(drawn, ink) < 60) {
                letter[y * size_t(width) + x] = true;
            }
        }
    }
    std::vector<double> around;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (letter[y * size_t(width) + x]) continue;
            // Two pixels off a letter, past the blend of its smoothed edge.
            auto within = [&](int reach) {
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        int u = x + dx, v = y + dy;
                        if (u >= 0 && v >= 0 && u < width && v < height &&
                            letter[v * size_t(width) + u]) {
                            return true;
                        }
                    }
                }
                return false;
            };
            if (within(2) && !within(1))
                around.push_back(contrast(ink, with[y * size_t(width) + x]));
        }
    }
    EXPECT_GT(around.size(), 50u) << "the label was drawn";
    if (around.empty()) return 0;
    std::sort(around.begin(), around.end());
    return around[around.size() / 2];
}

Label* labelWithText(Node& root, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(&root); label && label->getString() == text)
        return label;
    for (const auto& child : root.children()) {
        if (Label* found = labelWithText(*child, text)) return found;
    }
    return nullptr;
}

struct Window {
    int width, height;
};
constexpr Window kWindows[] = {{768, 1024}, {1080, 1920}};

class ReadabilityTest : public ScreenFixture {
  protected:
    void useWindow(const Window& window) {
        bool phone = window.height * 768 > window.width * 1024 * 1.2;
        isIphone = phone;
        I5Height = phone ? 144 : 0;
        setWindow(window.width, window.height, ResolutionPolicy::FixedWidth);
    }
};

TEST_F(ReadabilityTest, TheDistanceReadsOverACoinPassingUnderIt) {
    for (const Window& window : kWindows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        useWindow(window);
        PlayArea* run = startRun();
        ASSERT_NE(run, nullptr);
        totalScore = 1234;
        stepFrames(1);
        // A coin right under the number, in the playfield beneath the HUD.
        auto coin = Sprite::create("coin.png");
        coin->setPosition(run->worldLayer->convertToNodeSpace(
            run->convertToWorldSpace(run->distanceLabel->position())));
        run->worldLayer->addChild(coin, 100);
        run->pauseRun();
        stepFrames(1);
        EXPECT_GE(labelContrast(*run->distanceLabel, {float(window.width), float(window.height)}),
                  4.5);
    }
}

TEST_F(ReadabilityTest, AchievementCountsReadOverTheirBars) {
    NativeInterface::addAchivementCoin(25);
    NativeInterface::unlockAchivement(2);
    for (const Window& window : kWindows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        useWindow(window);
        auto list = AchivementList::create();
        ASSERT_TRUE(list);
        AchivementList* shown = show(list);
        seconds(1.5);
        for (const char* text : {"25/50", "500/500"}) {
            SCOPED_TRACE(text);
            Label* count = labelWithText(*shown, text);
            ASSERT_NE(count, nullptr);
            EXPECT_GE(labelContrast(*count, {float(window.width), float(window.height)}), 4.5);
        }
    }
}

}  // namespace
