// The whole game played by the real executable, headless, from scripts in
// scripts/: what it wrote (the journal of platform calls, store and scene
// dumps) is checked step by step.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameProcessTest.h"

using nlohmann::json;

namespace {

// Each test calls play() first: it runs the script and loads the journal that the queries below
// filter. Store and scene dumps are read straight from the output folder by name.
class GameFlowTest : public testing_support::GameProcessTest {
  protected:
    GameFlowTest() : GameProcessTest("kelvara-flow") {}

    // Runs from the output folder, so the script's file names land there.
    void play(const std::string& script) {
        GameExit exit = runGame("--seed 7 --clock 1798000000",
                                std::string(KELVARA_SOURCE_DIR) + "/tests/e2e/scripts/" + script);
        ASSERT_EQ(exit.status, 0) << exit.errors;
        journal_ = readJsonLines("journal.jsonl");
        ASSERT_FALSE(journal_.empty());
    }

    // A key the store has not written yet counts as 0, so a test that needs a real value must also
    // check that it is above 0.
    int stored(const std::string& dump, const std::string& key) const {
        json store = readJson(dump);
        return store.contains(key) ? store[key]["value"].get<int>() : 0;
    }

    // The screens as analytics saw them, and the scenes that ran.
    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const json& line : journal_) {
            if (line["kind"] == "service" && line["method"] == "logScreen") {
                std::string name = line["args"][0];
                // Keeps what follows the separator: in "Game : PlayArea" it is found at 4, and the
                // name starts at 7.
                names.push_back(name.substr(name.find(" : ") + 3));
            }
        }
        return names;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (const json& line : journal_) {
            if (line["kind"] == "scene") names.push_back(line["screen"]);
        }
        return names;
    }
    // "method(arg, ...)=result" of one service, or "method(...)" of the host.
    std::vector<std::string> calls(const std::string& service) const {
        std::vector<std::string> out;
        for (const json& line : journal_) {
            // Host calls have a journal kind of their own; the others share the kind "service" and
            // are told apart by the service's name.
            bool mine = service == "host" ? line["kind"] == "host"
                                          : line["kind"] == "service" && line["service"] == service;
            // Set-up calls are left out, so an expected list holds just what the play caused.
            if (!mine || line["method"] == "init") continue;
            std::string call = line["method"].get<std::string>() + "(";
            for (size_t i = 0; i < line["args"].size(); ++i) {
                call.append(i ? ", " : "").append(line["args"][i].get<std::string>());
            }
            call += ")";
            // A call without a result, or with an empty one, gets no "=" part: "show()" beside
            // "isReady()=true".
            if (line.contains("result") && line["result"] != "") {
                call.append("=").append(line["result"].get<std::string>());
            }
            out.push_back(call);
        }
        return out;
    }
    int effectsPlayed(const std::string& prefix) const {
        int count = 0;
        for (const json& line : journal_) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the file name begins with the prefix.
            if (line["kind"] == "audio" && line["method"] == "playEffect" &&
                line["args"][0].get<std::string>().rfind(prefix, 0) == 0) {
                ++count;
            }
        }
        return count;
    }
    std::vector<json> alerts() const {
        std::vector<json> out;
        for (const json& line : journal_) {
            // Message first, then title, as the expected lists have them.
            if (line["kind"] == "alert") out.push_back({line["message"], line["title"]});
        }
        return out;
    }

    // The running screen of a scene dump and its overlay (tag 5000), if any.
    static const json& screenOf(const json& scene) { return scene["children"][0]; }
    // Looks at direct children only. An overlay lying over another overlay is found by asking
    // again from the first one. The pointer leads into the caller's dump, which must outlive it.
    static const json* overlayOf(const json& node) {
        for (const json& child : node["children"]) {
            if (child["tag"] == 5000) return &child;
        }
        return nullptr;
    }
    // Empty when nothing lies over the node, so "no overlay" can be compared like a type.
    static std::string overlayType(const json& node) {
        const json* overlay = overlayOf(node);
        return overlay ? (*overlay)["type"].get<std::string>() : "";
    }
    // The first node with that tag, depth first.
    static const json* withTag(const json& node, int tag) {
        if (node["tag"] == tag) return &node;
        for (const json& child : node["children"]) {
            if (const json* found = withTag(child, tag)) return found;
        }
        return nullptr;
    }

    // One entry for each journal line, in the order written; the lists above rely on that order.
    std::vector<json> journal_;
};

// One long play, with a dump at each stop. Later steps are compared with earlier dumps rather than
// fixed amounts where the run itself may change the numbers.
TEST_F(GameFlowTest, TheWholeGameFromTheSplashOn) {
    play("whole-game.txt");

    // The second PlayArea is the retry. Offers, popups, the shop and the pause screen lie over a
    // running scene, so they appear in the list of screens below but not here.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"testSplash", "MainScreen", "PlayArea",
                                                  "PlayArea", "MainScreen"}));
    EXPECT_EQ(screens(),
              (std::vector<std::string>{"MainScreen", "AchivementPopup", "PlayArea", "WatchVideo",
                                        "WatchVideo", "GameOver", "ShopScreen", "AchivementPopup",
                                        "PlayArea", "PauseScreen", "MainScreen"}));
    EXPECT_EQ(effectsPlayed("game_over_"), 2) << "two hits";

    // The menu on a fresh install; play hides the host's button.
    EXPECT_EQ(stored("1-menu.json", "TotaleCoin"), 100);
    std::vector<std::string> host = calls("host");
    // The cache path and unpacking calls are dropped, which leaves the button: shown on the menu,
    // hidden by play, shown again at home.
    host.erase(std::remove_if(host.begin(), host.end(),
                              [](const std::string& c) {
                                  return c.rfind("getCashPath", 0) == 0 ||
                                         c.rfind("unzipResources", 0) == 0;
                              }),
               host.end());
    EXPECT_EQ(host, (std::vector<std::string>{"showMoreButton(1)", "hideMoreButton()",
                                              "showMoreButton(1)"}));

    // The first offer, continued by a watched AdMob video; the second skipped;
    // retry lets go of the networks once more.
    json offer = readJson("3-offer.json");
    EXPECT_EQ(overlayType(screenOf(offer)), "WatchVideo");
    // The offer must hold the run still, and taking it must both remove the overlay and let the
    // run move again; either alone would leave the player stuck or covered.
    EXPECT_TRUE(screenOf(offer)["paused"]);
    json continued = readJson("4-continued.json");
    EXPECT_EQ(overlayOf(screenOf(continued)), nullptr);
    EXPECT_FALSE(screenOf(continued)["paused"]);
    // Only the first offer asks for a video and shows it. The second sets its listener and lets go
    // without asking.
    EXPECT_EQ(calls("AdMob"),
              (std::vector<std::string>{"setListener()", "isAvailable(rewarded)=true",
                                        "show(rewarded)", "removeListener()", "setListener()",
                                        "removeListener()", "removeListener()"}));

    // Game over: the best distance is stored and submitted.
    int best = stored("5-game-over.json", "BestScore");
    // Guards the comparison below, since a missing score would read as 0.
    EXPECT_GT(best, 0);
    // Two hits but a single submission, because the first hit was continued.
    EXPECT_EQ(calls("Leaderboards"),
              (std::vector<std::string>{"submitScore(" + std::to_string(best) + ", ldb1)"}));

    // One slowmo bought in the store over the game-over screen.
    EXPECT_EQ(stored("6-bought.json", "SlowBooster"),
              stored("5-game-over.json", "SlowBooster") + 1);
    EXPECT_EQ(stored("6-bought.json", "TotaleCoin"),
              stored("5-game-over.json", "TotaleCoin") - 100);
    EXPECT_EQ(stored("6-bought.json", "boosterBuyCounter"), 1);
    EXPECT_TRUE(alerts().empty());
    json closed = readJson("7-store-closed.json");
    EXPECT_EQ(overlayType(screenOf(closed)), "GameOver");
    // The store was an overlay of the game-over overlay, so its absence is checked one level
    // further down.
    EXPECT_EQ(overlayType(*overlayOf(screenOf(closed))), "") << "the store is gone";

    // Retry brings the popup first; the new run is paused, then left for home.
    json retry = readJson("8-retry-popup.json");
    EXPECT_EQ(overlayType(*overlayOf(screenOf(retry))), "AchivementPopup");
    json paused = readJson("9-paused.json");
    EXPECT_EQ(screenOf(paused)["type"], "PlayArea");
    EXPECT_EQ(overlayType(screenOf(paused)), "PauseScreen");
    EXPECT_TRUE(screenOf(paused)["paused"]);
    // Leaving the run for home must neither use up nor lose the booster just bought.
    EXPECT_EQ(stored("10-home.json", "SlowBooster"), stored("6-bought.json", "SlowBooster"));
}

// Four tries over two offers: no video anywhere, a Unity video, an AdMob video closed early, and
// an AdMob video watched to its end.
TEST_F(GameFlowTest, TheContinueOfferWithEachAdOutcome) {
    play("continue-offer.txt");

    // Exactly one alert, from the first try, when neither network had a video.
    EXPECT_EQ(alerts(), (std::vector<json>{{"No ads try after some time ", "No ads"}}));
    EXPECT_EQ(overlayType(screenOf(readJson("1-no-video.json"))), "WatchVideo")
        << "the offer stays";
    EXPECT_EQ(overlayOf(screenOf(readJson("2-unity-continued.json"))), nullptr);
    // Unity is asked twice, both times in the first offer, where AdMob had nothing. In the second
    // offer AdMob has a video each time, so Unity only sets and removes its listener.
    EXPECT_EQ(calls("UnityAds"), (std::vector<std::string>{
                                     "setListener()", "isReady()=false", "isReady()=true", "show()",
                                     "removeListener()", "setListener()", "removeListener()"}));

    EXPECT_EQ(overlayType(screenOf(readJson("3-closed-early.json"))), "WatchVideo")
        << "closed before its end: no continue";
    EXPECT_EQ(overlayOf(screenOf(readJson("4-admob-continued.json"))), nullptr);
    // The first offer's two refusals match Unity's two questions. After the video closed early,
    // the same listener serves the next try: no second setListener() stands between the two shows.
    EXPECT_EQ(
        calls("AdMob"),
        (std::vector<std::string>{
            "setListener()", "isAvailable(rewarded)=false", "isAvailable(rewarded)=false",
            "removeListener()", "setListener()", "isAvailable(rewarded)=true", "show(rewarded)",
            "isAvailable(rewarded)=true", "show(rewarded)", "removeListener()"}));

    // Two continues taken: the third hit ends the run without an offer.
    EXPECT_EQ(effectsPlayed("game_over_"), 3);
    std::vector<std::string> shown = screens();
    // Three hits were heard above but only two offers shown.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "WatchVideo"), 2);
    EXPECT_EQ(shown.back(), "GameOver");
    EXPECT_EQ(overlayType(screenOf(readJson("5-game-over.json"))), "GameOver");
}

// The presses overlap, so each finger must be followed on its own: one finger's press may not
// swallow the other's or fall through to the track.
TEST_F(GameFlowTest, TwoFingersOnTwoHudButtonsStartBothBoosters) {
    play("two-fingers.txt");

    EXPECT_EQ(effectsPlayed("booster_magnet"), 1);
    EXPECT_EQ(effectsPlayed("booster_bullet"), 1);
    for (const char* stock : {"MegnetBooster", "BulletBooster"}) {
        SCOPED_TRACE(stock);
        // Each stock falls by exactly one, so neither press was lost or counted twice.
        EXPECT_EQ(stored("2-boosters.json", stock), stored("1-run.json", stock) - 1);
    }
    // Neither finger reached the lane halves behind the buttons.
    json scene = readJson("2-boosters-scene.json");
    const json* character = withTag(screenOf(scene), 1000);
    ASSERT_NE(character, nullptr);
    // A tap that reached a lane half would have moved the character away from 384.
    EXPECT_FLOAT_EQ((*character)["position"][0].get<float>(), 384) << "the middle lane";
    EXPECT_EQ(overlayOf(screenOf(scene)), nullptr) << "the run goes on";
}

}  // namespace
