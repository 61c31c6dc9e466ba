#include "runner/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/ProgressTimer.h"
#include "shell/Booster.h"
#include "shell/Overlay.h"

using namespace platform;

namespace {

constexpr int kTouchId = 9000;
constexpr float kLanes[3] = {204, 384, 564};
constexpr float kLookAhead = 900;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A lane change costs a frame for the tap to arrive and three for the move.
constexpr float kFramesPerLaneChange = 5;
// Half the character's height plus half a brick's: closer than this in y
// and a brick in the lane is a hit.
constexpr float kBrickReach = 100;
constexpr int kFramesBetweenBoosters = 900;

int laneOf(float x) {
    int best = 0;
    for (int lane = 1; lane < 3; ++lane) {
        if (std::abs(kLanes[lane] - x) < std::abs(kLanes[best] - x)) best = lane;
    }
    return best;
}

// Where a wiper that has not swung yet shoves the character from a lane it
// reaches; lanes it does not reach are left alone.
int shovedFrom(int kind, int lane) {
    bool right = ObjectKind::shovesRight(kind);
    if (right && lane < 2) return lane + 1;
    if (!right && lane > 0) return lane - 1;
    return lane;
}

}  // namespace

// What lies ahead, in playfield units above the character's centre.
struct Autoplay::Threat {
    float ahead;
    int kind;    // brick, unsprung wiper, or a swept arm that stays out
    int lane;    // bricks
    float minX;  // swept arms: where the arm reaches across
    float maxX;
};

void Autoplay::tap(Vec2 designPoint) {
    Director& director = Director::instance();
    director.queueTouch(TouchPhase::Began, kTouchId, director.convertToUI(designPoint));
    touchDown_ = designPoint;
}

void Autoplay::frame() {
    Director& director = Director::instance();
    if (touchDown_) {
        director.queueTouch(TouchPhase::Ended, kTouchId, director.convertToUI(*touchDown_));
        touchDown_.reset();
        return;
    }
    PlayArea* area = runningScreen<PlayArea>();
    if (!area) {
        watched_ = nullptr;
        return;
    }
    if (area != watched_) {
        watched_ = area;
        lastTrackY_ = area->trackLayer->position().y;
        framesInRun_ = 0;
    }
    if (hasOverlay(*area)) return;
    playRun(*area);
}

void Autoplay::playRun(PlayArea& area) {
    ++framesInRun_;
    float trackY = area.trackLayer->position().y;
    float scrolled = lastTrackY_ - trackY;
    lastTrackY_ = trackY;
    if (scrolled > 0 && scrolled < 100) scrollPerFrame_ = scrolled;
    float perFrame = std::max(scrollPerFrame_, 8.0f);

    bool moving = area.character->numberOfRunningActions() > 0;
    int lane = area.laneIndex;
    int target = moving ? lane : chooseLane(area, perFrame);
    bool danger = target < 0;
    if (danger) target = lane;
    if (startBooster(area, danger)) return;
    if (moving || target == lane) return;
    tap({target < lane ? 192.0f : 576.0f, 600});
    ++laneTaps_;
}

int Autoplay::chooseLane(PlayArea& area, float perFrame) {
    AffineTransform trackToWorld = area.trackLayer->nodeToParentTransform();
    Vec2 hero = area.character->position();
    std::vector<Threat> threats;
    std::array<float, 3> coinsAhead{};
    for (const auto& child : area.trackLayer->children()) {
        int kind = child->tag();
        Vec2 at = trackToWorld.apply(child->position());
        float ahead = at.y - hero.y;
        if (ahead < -2 * kBrickReach || ahead > kLookAhead) continue;
        if (kind == ObjectKind::kBrick) {
            threats.push_back({ahead, kind, laneOf(at.x), 0, 0});
        } else if (ObjectKind::isWiperArm(kind)) {
            threats.push_back({ahead, kind, 0, 0, 0});
        } else if (kind == ObjectKind::kSweptFromLeft || kind == ObjectKind::kSweptFromRight) {
            float half = child->contentSize().width / 2;
            threats.push_back({ahead, kind, 0, at.x - half, at.x + half});
        } else if (ObjectKind::isCollectable(kind) && ahead > 0 && ahead < 500) {
            coinsAhead[laneOf(at.x)] += 1;
        }
    }
    std::sort(threats.begin(), threats.end(),
              [](const Threat& a, const Threat& b) { return a.ahead < b.ahead; });

    auto brickNear = [&](int lane, float ahead, float reach) {
        for (const Threat& t : threats) {
            if (t.kind == ObjectKind::kBrick && t.lane == lane &&
                std::abs(t.ahead - ahead) < reach) {
                return true;
            }
        }
        return false;
    };
    // How far ahead the first hit comes with the character in `lane`,
    // following the shoves of the wipers on the way.
    auto firstHit = [&](int lane) {
        Size size = area.character->contentSize();
        for (const Threat& t : threats) {
            if (t.kind == ObjectKind::kBrick) {
                if (t.ahead > -kBrickReach && t.lane == lane) return t.ahead;
            } else if (ObjectKind::isWiperArm(t.kind)) {
                int to = shovedFrom(t.kind, lane);
                if (to != lane && brickNear(to, t.ahead, 2 * kBrickReach)) return t.ahead;
                lane = to;
            } else {
                // A swept arm stays out until its row has passed.
                float x = kLanes[lane];
                bool across = x + size.width / 2 > t.minX && x - size.width / 2 < t.maxX;
                if (across && std::abs(t.ahead) < size.height / 2 + 30) return t.ahead;
            }
        }
        return kInfinity;
    };

    int current = area.laneIndex;
    std::array<float, 3> score{};
    for (int lane = 0; lane < 3; ++lane) {
        int changes = std::abs(lane - current);
        float transit = changes * kFramesPerLaneChange * perFrame;
        // Every lane on the way must stay clear while the character crosses it.
        bool passable = true;
        for (int step = 1; step < changes; ++step) {
            int between = current + (lane > current ? step : -step);
            if (firstHit(between) < transit + kBrickReach) passable = false;
        }
        float hit = firstHit(lane);
        if (changes > 0 && hit < transit + kBrickReach) passable = false;
        score[lane] = passable ? hit : -kInfinity;
    }

    float best = *std::max_element(score.begin(), score.end());
    if (best < kBrickReach + 4 * perFrame) return -1;  // nowhere to go in time
    if (score[current] == kInfinity) {
        // Nothing in the way: drift towards coins when the neighbour is clear too.
        for (int lane : {current - 1, current + 1}) {
            if (lane < 0 || lane > 2 || score[lane] != kInfinity) continue;
            if (coinsAhead[lane] > coinsAhead[current] + 1) return lane;
        }
        return current;
    }
    int choice = current;
    for (int lane = 0; lane < 3; ++lane) {
        bool better = score[lane] > score[choice] + 1;
        bool asGoodButNearer = std::abs(score[lane] - score[choice]) <= 1 &&
                               std::abs(lane - current) < std::abs(choice - current);
        if (better || asGoodButNearer) choice = lane;
    }
    if (choice == current) return current;
    return current + (choice > current ? 1 : -1);
}

bool Autoplay::startBooster(PlayArea& area, bool danger) {
    auto hasStock = [&](int b) {
        return std::atoi(area.boosterCountLabel[b - 1]->getString().c_str()) > 0 &&
               area.boosterTimer[b]->percentage() == 0;
    };
    int b = 0;
    if (danger && hasStock(Booster::Shield)) {
        b = Booster::Shield;
    } else if (framesInRun_ % kFramesBetweenBoosters == 0) {
        for (int i = 0; i < 4 && !b; ++i) {
            int candidate = (nextBooster_ + i - 1) % 4 + 1;
            if (hasStock(candidate)) b = candidate;
        }
        nextBooster_ = nextBooster_ % 4 + 1;
    }
    if (!b) return false;
    tap(area.boosterButton[b - 1]->position());
    ++boosterTaps_;
    return true;
}
