/*
 * Keeps, for each target row, a short sorted list of disjoint covered pieces. Subtracting walks
 * that list to emit the gaps, and adding merges new spans into it, so a draw must be subtracted
 * before it is added or it would hide itself.
 */
#include "platform/render/CoveredSpans.h"

#include <algorithm>

namespace platform {

void CoveredSpans::reset(int32_t height) {
    rows_.assign(static_cast<size_t>(std::max(height, 0)), Row{});
}

// With [10, 20) and [30, 40) covered, a span [5, 35) yields [5, 10) and [20, 30). A span on a row
// outside the target is passed on whole.
void CoveredSpans::subtract(const std::vector<pixman_box32_t>& rows,
                            std::vector<pixman_box32_t>& visible) const {
    for (const pixman_box32_t& span : rows) {
        int32_t from = span.x1;
        if (span.y1 >= 0 && static_cast<size_t>(span.y1) < rows_.size()) {
            const Row& row = rows_[static_cast<size_t>(span.y1)];
            for (size_t i = 0; i < row.count && from < span.x2; ++i) {
                auto [coveredFrom, coveredTo] = row.pieces[i];
                if (coveredTo <= from) continue;
                if (coveredFrom >= span.x2) break;
                if (coveredFrom > from) visible.push_back({from, span.y1, coveredFrom, span.y2});
                from = std::max(from, coveredTo);
            }
        }
        if (from < span.x2) visible.push_back({from, span.y1, span.x2, span.y2});
    }
}

void CoveredSpans::add(const std::vector<pixman_box32_t>& rows) {
    for (const pixman_box32_t& span : rows) {
        if (span.y1 < 0 || static_cast<size_t>(span.y1) >= rows_.size()) continue;
        if (span.x1 < span.x2) addTo(rows_[static_cast<size_t>(span.y1)], span.x1, span.x2);
    }
}

// Adding [10, 20) to [0, 10) and [20, 30) leaves the single piece [0, 30), because touching ends
// merge too.
void CoveredSpans::addTo(Row& row, int32_t from, int32_t to) {
    // The pieces it touches or meets merge with it into one.
    size_t first = 0;
    while (first < row.count && row.pieces[first].second < from) ++first;
    size_t last = first;
    while (last < row.count && row.pieces[last].first <= to) {
        from = std::min(from, row.pieces[last].first);
        to = std::max(to, row.pieces[last].second);
        ++last;
    }
    const size_t merged = last - first;
    // A full row can still take a span that merges; one that would need a fifth piece is left out
    // and merely gets drawn over.
    if (merged == 0 && row.count == kMostPieces) return;
    auto* pieces = row.pieces.data();
    if (merged == 0) {
        std::move_backward(pieces + first, pieces + row.count, pieces + row.count + 1);
    } else {
        std::move(pieces + last, pieces + row.count, pieces + first + 1);
    }
    row.pieces[first] = {from, to};
    row.count = row.count + 1 - merged;
}

}  // namespace platform
