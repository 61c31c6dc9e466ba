#pragma once
// One value of the user-default store. The type it was written with travels
// with it, so that a read asking for another type can give the caller's
// default instead of a reinterpreted value.

#include <string>
#include <variant>

namespace platform {

using StoredValue = std::variant<bool, int, float, std::string>;

// "bool", "int", "float" or "string": the tag kept next to the value in the
// file and written by dumps of the store.
inline const char* typeName(const StoredValue& value) {
    static constexpr const char* names[] = {"bool", "int", "float", "string"};
    return names[value.index()];
}

}  // namespace platform
