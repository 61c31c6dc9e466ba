// The whole game played by the real executable, headless, from scripts in
// scripts/: what it wrote (the journal of platform calls, store and scene
// dumps) is checked step by step.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class GameFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kelvara-flow-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs from the output folder, so the script's file names land there.
    void play(const std::string& script) {
        std::string source = std::string(KELVARA_SOURCE_DIR) + "/tests/e2e/scripts/" + script;
        std::string command = "cd '" + folder_.string() + "' && '" + KELVARA_BINARY_DIR +
                              "/src/kelvara' --headless --data-dir '" + path("data") +
                              "' --cache-dir '" + path("cache") +
                              "' --seed 7 --clock 1798000000 --script '" + source + "' 2>'" +
                              path("stderr.txt") + "'";
        int raw = std::system(command.c_str());
        int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream errors(path("stderr.txt"));
        std::ostringstream text;
        text << errors.rdbuf();
        ASSERT_EQ(status, 0) << text.str();
        std::ifstream in(path("journal.jsonl"));
        for (std::string line; std::getline(in, line);) journal_.push_back(json::parse(line));
        ASSERT_FALSE(journal_.empty());
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    json read(const std::string& name) const {
        std::ifstream in(path(name));
        return json::parse(in);
    }
    int stored(const std::string& dump, const std::string& key) const {
        json store = read(dump);
        return store.contains(key) ? store[key]["value"].get<int>() : 0;
    }

    // The screens as analytics saw them, and the scenes that ran.
    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const json& line : journal_) {
            if (line["kind"] == "service" && line["method"] == "logScreen") {
                std::string name = line["args"][0];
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
            bool mine = service == "host" ? line["kind"] == "host"
                                          : line["kind"] == "service" && line["service"] == service;
            if (!mine || line["method"] == "init") continue;
            std::string call = line["method"].get<std::string>() + "(";
            for (size_t i = 0; i < line["args"].size(); ++i) {
                call.append(i ? ", " : "").append(line["args"][i].get<std::string>());
            }
            call += ")";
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
            if (line["kind"] == "alert") out.push_back({line["message"], line["title"]});
        }
        return out;
    }

    // The running screen of a scene dump and its overlay (tag 5000), if any.
    static const json& screenOf(const json& scene) { return scene["children"][0]; }
    static const json* overlayOf(const json& node) {
        for (const json& child : node["children"]) {
            if (child["tag"] == 5000) return &child;
        }
        return nullptr;
    }
    static std::string overlayType(const json& node) {
        const json* overlay = overlayOf(node);
        return overlay ? (*overlay)["type"].get<std::string>() : "";
    }

    fs::path folder_;
    std::vector<json> journal_;
};

TEST_F(GameFlowTest, TheWholeGameFromTheSplashOn) {
    play("whole-game.txt");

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
    json offer = read("3-offer.json");
    EXPECT_EQ(overlayType(screenOf(offer)), "WatchVideo");
    EXPECT_TRUE(screenOf(offer)["paused"]);
    json continued = read("4-continued.json");
    EXPECT_EQ(overlayOf(screenOf(continued)), nullptr);
    EXPECT_FALSE(screenOf(continued)["paused"]);
    EXPECT_EQ(calls("AdMob"),
              (std::vector<std::string>{"setListener()", "isAvailable(rewarded)=true",
                                        "show(rewarded)", "removeListener()", "setListener()",
                                        "removeListener()", "removeListener()"}));

    // Game over: the best distance is stored and submitted.
    int best = stored("5-game-over.json", "BestScore");
    EXPECT_GT(best, 0);
    EXPECT_EQ(calls("Leaderboards"),
              (std::vector<std::string>{"submitScore(" + std::to_string(best) + ", ldb1)"}));

    // One slowmo bought in the store over the game-over screen.
    EXPECT_EQ(stored("6-bought.json", "SlowBooster"),
              stored("5-game-over.json", "SlowBooster") + 1);
    EXPECT_EQ(stored("6-bought.json", "TotaleCoin"),
              stored("5-game-over.json", "TotaleCoin") - 100);
    EXPECT_EQ(stored("6-bought.json", "boosterBuyCounter"), 1);
    EXPECT_TRUE(alerts().empty());
    json closed = read("7-store-closed.json");
    EXPECT_EQ(overlayType(screenOf(closed)), "GameOver");
    EXPECT_EQ(overlayType(*overlayOf(screenOf(closed))), "") << "the store is gone";

    // Retry brings the popup first; the new run is paused, then left for home.
    json retry = read("8-retry-popup.json");
    EXPECT_EQ(overlayType(*overlayOf(screenOf(retry))), "AchivementPopup");
    json paused = read("9-paused.json");
    EXPECT_EQ(screenOf(paused)["type"], "PlayArea");
    EXPECT_EQ(overlayType(screenOf(paused)), "PauseScreen");
    EXPECT_TRUE(screenOf(paused)["paused"]);
    EXPECT_EQ(stored("10-home.json", "SlowBooster"), stored("6-bought.json", "SlowBooster"));
}

TEST_F(GameFlowTest, TheContinueOfferWithEachAdOutcome) {
    play("continue-offer.txt");

    EXPECT_EQ(alerts(), (std::vector<json>{{"No ads try after some time ", "No ads"}}));
    EXPECT_EQ(overlayType(screenOf(read("1-no-video.json"))), "WatchVideo") << "the offer stays";
    EXPECT_EQ(overlayOf(screenOf(read("2-unity-continued.json"))), nullptr);
    EXPECT_EQ(calls("UnityAds"), (std::vector<std::string>{
                                     "setListener()", "isReady()=false", "isReady()=true", "show()",
                                     "removeListener()", "setListener()", "removeListener()"}));

    EXPECT_EQ(overlayType(screenOf(read("3-closed-early.json"))), "WatchVideo")
        << "closed before its end: no continue";
    EXPECT_EQ(overlayOf(screenOf(read("4-admob-continued.json"))), nullptr);
    EXPECT_EQ(
        calls("AdMob"),
        (std::vector<std::string>{
            "setListener()", "isAvailable(rewarded)=false", "isAvailable(rewarded)=false",
            "removeListener()", "setListener()", "isAvailable(rewarded)=true", "show(rewarded)",
            "isAvailable(rewarded)=true", "show(rewarded)", "removeListener()"}));

    // Two continues taken: the third hit ends the run without an offer.
    EXPECT_EQ(effectsPlayed("game_over_"), 3);
    std::vector<std::string> shown = screens();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "WatchVideo"), 2);
    EXPECT_EQ(shown.back(), "GameOver");
    EXPECT_EQ(overlayType(screenOf(read("5-game-over.json"))), "GameOver");
}

}  // namespace
