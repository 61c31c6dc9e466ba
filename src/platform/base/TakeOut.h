#pragma once
// Moves the elements that match out of a vector, keeping the order of both
// the rest and the taken, and hands the taken back. The engine's registries
// hold references to nodes: releasing one may destroy a node whose
// destructor reaches the same registry, so the elements are released only
// once the vector is whole again, when the caller drops what it was given.

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {

template <class T, class Match>
[[nodiscard]] std::vector<T> takeOut(std::vector<T>& items, Match match) {
    auto taken = std::stable_partition(items.begin(), items.end(),
                                       [&](const T& item) { return !match(item); });
    std::vector<T> out(std::make_move_iterator(taken), std::make_move_iterator(items.end()));
    items.erase(taken, items.end());
    return out;
}

}  // namespace platform
