#pragma once
// The journal of platform calls: from the moment it is opened, every sound
// and music call, host method call, service call, alert and scene change is
// written as one JSON line with the frame it happened in. Secrets passed to
// the host are written as "<secret>".

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

class Journal {
  public:
    // Subscribes to every seam; false when the file cannot be written.
    bool open(const std::string& path);
    // False when a line or the close did not reach the file.
    bool close();
    bool isOpen() const { return out_.is_open(); }
    // A line did not reach the file (a full disk); the journal is incomplete.
    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }

    void write(const std::string& kind, nlohmann::json fields);

  private:
    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
};
