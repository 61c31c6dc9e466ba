#pragma once
// The twelve hand-made track segments as data: each an ordered list of
// placements in segment-local design units (x across the track, y up from
// the segment's start), listed as they are created: random booster pickups,
// pull wipers, push wipers each followed by its base, coins, bricks.

#include <span>

struct TrackPlacement {
    // Null for a random booster pickup, whose kind and picture are drawn when
    // the segment is created.
    const char* picture;
    int kind;
    float x;
    float y;

    constexpr bool isRandomPickup() const { return picture == nullptr; }
};

constexpr int kTrackSegmentCount = 12;

// Segment 1..12; empty for any other number.
std::span<const TrackPlacement> trackSegment(int number);
