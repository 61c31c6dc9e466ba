#pragma once
// The pixels of each row that later opaque copies replace outright, so that
// an earlier copy leaves them out: the turned background under the turned
// track is drawn only beside it. Draws are walked from the last one back;
// each one's rows are cut by what is covered so far, then added to it. A
// row keeps a few merged pieces; what does not fit is simply not skipped.

#include <pixman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class CoveredSpans {
  public:
    // Nothing covered, for a target `height` rows high.
    void reset(int32_t height);
    // Appends to `visible` the parts of `rows` (one-row boxes, top row
    // first, left to right within a row) that nothing covers yet.
    void subtract(const std::vector<pixman_box32_t>& rows,
                  std::vector<pixman_box32_t>& visible) const;
    // Marks the pixels of `rows` covered.
    void add(const std::vector<pixman_box32_t>& rows);

  private:
    static constexpr size_t kMostPieces = 4;
    struct Row {
        std::array<std::pair<int32_t, int32_t>, kMostPieces> pieces{};  // [from, to), left first
        size_t count = 0;
    };

    void addTo(Row& row, int32_t from, int32_t to);

    std::vector<Row> rows_;
};

}  // namespace platform
