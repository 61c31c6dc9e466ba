#pragma once
// Watches the store's commits from outside it, for tools that must know what
// has reached the file: each commit of pending values is told about before
// it starts, with the rows it writes, and again once it has ended.

#include <span>

#include "platform/storage/StoreFile.h"

namespace platform {

class FlushObserver {
  public:
    virtual ~FlushObserver() = default;

    // Before the file sees any of `rows`.
    virtual void flushBegins(std::span<const StoreFile::Row> rows) = 0;
    // Committed: every row is in the file. HandedOver: the checkpoint worker
    // took the rows and may commit them at any moment; they stay pending and
    // go out with the next flush too. Failed: none of them reached the file.
    virtual void flushEnds(StoreFile::WriteResult result) = 0;
};

}  // namespace platform
