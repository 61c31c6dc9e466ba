/*
 * Looks up the scroll duration for a stage in one of two parallel tables, clamping the stage
 * first.
 */
#include "gameplay/ScrollSpeed.h"

#include <algorithm>

namespace {

constexpr float kDurations[] = {0.21f, 0.20f, 0.19f, 0.18f, 0.17f, 0.16f,
                                0.15f, 0.14f, 0.13f, 0.12f, 0.11f};
constexpr float kSlowmoDurations[] = {0.42f, 0.40f, 0.38f, 0.36f, 0.34f, 0.32f,
                                      0.30f, 0.28f, 0.26f, 0.24f, 0.22f};
// Last index of both tables: stage 12 reads entry 10, 0.11 s.
constexpr int kLastStage = 10;

}  // namespace

float scrollDurationForStage(int stage) {
    return kDurations[std::clamp(stage, 0, kLastStage)];
}

float slowmoScrollDurationForStage(int stage) {
    return kSlowmoDurations[std::clamp(stage, 0, kLastStage)];
}
