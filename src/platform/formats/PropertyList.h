#pragma once
// The top-level dictionary of an Apple XML property list, as the particle
// editors write it: keys mapped to numbers, strings or booleans. Nested
// containers are skipped; a file that is not such a plist is an error.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class PropertyList {
  public:
    using Value = std::variant<double, std::string, bool>;

    // The dictionary of `xml`, or nullopt with the reason in `error`.
    static std::optional<PropertyList> parse(const std::string& xml, std::string& error);

    bool contains(const std::string& key) const { return values_.count(key) > 0; }
    const Value* find(const std::string& key) const;

  private:
    std::map<std::string, Value> values_;
};

}  // namespace platform
