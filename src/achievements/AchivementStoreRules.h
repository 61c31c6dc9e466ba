#pragma once
// The two achievements the store completes: id 24 (buy 10 boosters) and
// id 27 (upgrade 5 times). The store calls these on each purchase and each
// upgrade it makes.

namespace AchivementStoreRules {

// Every purchase of `count` boosters counts, whatever the state of id 24;
// id 24 completes at a purchase made while it is active and the count is
// at least 10, also when that count was reached before its pack opened.
void boostersBought(int count);
// Only upgrades made while id 27 is active count; the fifth completes it.
void boosterUpgraded();

}  // namespace AchivementStoreRules
