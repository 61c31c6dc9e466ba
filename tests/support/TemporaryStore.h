#pragma once
// The process's progress store on a file of its own for one test, in the
// temporary folder and named after the test, removed with its log when the
// test is done.

#include <string>

namespace testing_support {

class TemporaryStore {
  public:
    // `prefix` tells the test folders apart in the file name.
    explicit TemporaryStore(const std::string& prefix);
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    // Opens UserDefault::instance() on the file (closing what it had open).
    [[nodiscard]] bool open();
    // Closes the store and removes the file and its log.
    void erase();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace testing_support
