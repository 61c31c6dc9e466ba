#pragma once
// Where an achievement stands, read from the progress store and the run's
// globals: whether it is being counted, the value its completion test
// measures, and the progress the list and the popup show for it.

#include <string>

#include "achievements/AchivementCatalogue.h"

// The pack in progress: the most recently opened, 1..16 (16 once every pack is done).
int currentAchivement();
// Its pack is open and it is not completed yet.
bool isAchivementActive(int id);
// All three of its ids completed, asked in row order; false outside packs 1..15.
bool isAchivementPackComplete(int pack);

// The value the completion test compares with the target.
int measuredAchivementValue(const Achivement& achivement);
// The completion test: the measured value has reached the target.
bool isAchivementReached(const Achivement& achivement);
// Outside the run only lifetime values are shown; single-run ones show 0.
int shownAchivementValue(const Achivement& achivement);
// "%d/<target>" of the shown value, or the target twice once completed.
std::string achivementProgressLabel(const Achivement& achivement);
// Shown value against the target in whole percent, at most 100; 100 once completed.
int achivementProgressPercent(const Achivement& achivement);
