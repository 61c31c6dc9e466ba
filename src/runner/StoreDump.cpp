/*
 * Wraps each stored value in a JSON object with its type name and its plain value, then files
 * these objects under their store keys.
 */
#include "runner/StoreDump.h"

using namespace platform;

nlohmann::json dumpStore(const UserDefault& store) {
    // Made as an object from the start, so an empty store gives {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    store.forEachValue(
        [&](const std::string& key, const StoredValue& value) { out[key] = dumpValue(value); });
    return out;
}

nlohmann::json dumpValue(const StoredValue& value) {
    nlohmann::json entry;
    entry["type"] = typeName(value);
    std::visit([&](const auto& v) { entry["value"] = v; }, value);
    return entry;
}
