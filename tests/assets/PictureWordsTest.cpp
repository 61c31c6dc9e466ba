// What the pictures say, as the asset generator lists it in assets/README.md,
// read against what the game does.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "AssetFiles.h"

using namespace assets_test;

namespace {

// "| `name` | "a" · "b" |" rows of the README's table of words, by picture.
std::map<std::string, std::vector<std::string>> picturesWords() {
    std::istringstream readme(readBytes(assetsFolder() / "README.md"));
    std::map<std::string, std::vector<std::string>> words;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## ")) inTable = line == "## Words on the pictures";
        if (!inTable || !line.starts_with("| `")) continue;
        size_t nameEnd = line.find('`', 3);
        std::string name = line.substr(3, nameEnd - 3);
        std::vector<std::string>& said = words[name];
        for (size_t open = line.find('"', nameEnd); open != std::string::npos;) {
            size_t close = line.find('"', open + 1);
            said.push_back(line.substr(open + 1, close - open - 1));
            open = line.find('"', close + 1);
        }
    }
    return words;
}

std::string allWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined += word + " ";
    return joined;
}

TEST(PictureWordsTest, TheTableNamesPicturesTheGameAsksFor) {
    std::set<std::string> asked;
    for (const ManifestEntry& entry : readManifest()) asked.insert(entry.name);
    auto words = picturesWords();
    ASSERT_FALSE(words.empty()) << "assets/README.md lists no words; run ./x assets";
    for (const auto& [name, said] : words) {
        EXPECT_TRUE(asked.count(name)) << name;
        EXPECT_FALSE(said.empty()) << name;
    }
}

// Continues are counted from one game over to the next: a run retried from
// the pause screen goes on counting those its predecessor took.
TEST(PictureWordsTest, TheContinueOfferPromisesNoMoreThanTheGameGives) {
    auto words = picturesWords();
    ASSERT_TRUE(words.count("continue_bg.png"));
    std::string offer = allWords(words["continue_bg.png"]);
    EXPECT_EQ(offer.find("PER RUN"), std::string::npos) << offer;
    EXPECT_NE(offer.find("TWO CONTINUES"), std::string::npos) << offer;
    EXPECT_NE(offer.find("GAME OVER"), std::string::npos) << offer;
}

}  // namespace
