/*
 * Replays flush logs into a record per key of the last committed value and the newer values that
 * may have reached the file, then holds a store against that record. Logs have to be added in the
 * order of their sessions, because a committed end discards what was recorded for its keys before
 * it. Comparing and asking whether all is settled only read the record, so both can be done
 * between logs.
 */
#include "StoreExpectation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/storage/UserDefault.h"

using platform::StoredValue;

namespace {

// The type tag and the JSON kind must agree, or there is no value: an "int" of 1.5 is refused. A
// "float" takes any number, so a whole 3 passes as one.
std::optional<StoredValue> valueOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
        return std::nullopt;
    }
    const std::string type = entry["type"];
    const nlohmann::json& value = entry["value"];
    if (type == "bool" && value.is_boolean()) return StoredValue(value.get<bool>());
    if (type == "int" && value.is_number_integer()) return StoredValue(value.get<int>());
    if (type == "float" && value.is_number()) return StoredValue(value.get<float>());
    if (type == "string" && value.is_string()) return StoredValue(value.get<std::string>());
    return std::nullopt;
}

std::string describe(const StoredValue& value) {
    std::ostringstream text;
    text << platform::typeName(value) << " ";
    // A bool prints as 1 or 0 here, so the type name in front is what tells it from a number in a
    // message.
    std::visit([&](const auto& v) { text << v; }, value);
    return text.str();
}

}  // namespace

StoreExpectation::LogSummary StoreExpectation::addLog(const std::string& text) {
    LogSummary summary;
    // Begins waiting for their end, by number. They are kept for one log only, since a later
    // session may use the same numbers again.
    std::map<long long, std::map<std::string, StoredValue>> open;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        // With exceptions turned off, a line that does not parse gives a discarded value, which is
        // no object and so ends in the last branch as a failure.
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("begin") && entry.contains("values")) {
            ++summary.begun;
            // Set by each begin and cleared by each end, so after the loop it reflects the last of
            // these lines.
            summary.stopsInsideFlush = true;
            auto& values = open[entry["begin"].get<long long>()];
            for (const auto& [key, stored] : entry["values"].items()) {
                std::optional<StoredValue> value = valueOf(stored);
                if (!value) {
                    ADD_FAILURE() << "flush log: a value of another form: " << line;
                    continue;
                }
                values[key] = *value;
                // From its begin on, the value may be in the file, whatever its end says or if
                // none follows. The copy in values waits for a committed end.
                keys_[key].mayHold.push_back(*value);
            }
        } else if (entry.is_object() && entry.contains("end") && entry.contains("result")) {
            summary.stopsInsideFlush = false;
            const std::string result = entry["result"];
            auto begun = open.find(entry["end"].get<long long>());
            if (begun == open.end()) {
                ADD_FAILURE() << "flush log: an end without its begin: " << line;
                continue;
            }
            if (result == "committed") {
                ++summary.committed;
                for (const auto& [key, value] : begun->second) {
                    // Replacing the whole entry also drops the key's possible values: once 102 is
                    // committed, a 101 handed over earlier is no longer accepted.
                    keys_[key] = Key{value, {}};
                }
            } else if (result == "handed-over") {
                // Handed over and failed commits leave their values in mayHold, because either may
                // still have reached the file.
                ++summary.handedOver;
            } else {
                ++summary.failed;
            }
            open.erase(begun);
        } else {
            ADD_FAILURE() << "flush log: not a line of the log: " << line;
        }
    }
    return summary;
}

std::vector<std::string> StoreExpectation::mismatches(const platform::UserDefault& store) const {
    std::vector<std::string> found;
    // A copy of the store, so that it can be checked both ways: held values the logs do not allow,
    // then committed keys the store lacks.
    std::map<std::string, StoredValue> held;
    store.forEachValue(
        [&](const std::string& key, const StoredValue& value) { held.emplace(key, value); });
    for (const auto& [key, value] : held) {
        auto expected = keys_.find(key);
        if (expected == keys_.end()) {
            found.push_back(key + " holds " + describe(value) + ", which no flush wrote");
            continue;
        }
        const Key& allowed = expected->second;
        // An empty committed equals no value, so a key never committed is judged by mayHold alone.
        // The stored type counts too: an int 1 is not a bool true.
        bool known = allowed.committed == value ||
                     std::find(allowed.mayHold.begin(), allowed.mayHold.end(), value) !=
                         allowed.mayHold.end();
        if (!known) {
            found.push_back(key + " holds " + describe(value) + " instead of " +
                            (allowed.committed ? describe(*allowed.committed) : "nothing") +
                            " or one of " + std::to_string(allowed.mayHold.size()) +
                            " newer values");
        }
    }
    for (const auto& [key, allowed] : keys_) {
        // A key with only possible values may be absent, since none of its commits is known to
        // have landed.
        if (allowed.committed && !held.count(key)) {
            found.push_back(key + " is missing; a flush committed " + describe(*allowed.committed));
        }
    }
    return found;
}

bool StoreExpectation::settled() const {
    // An entry without possible values has a committed one, as entries are made only by a begin or
    // a committed end. With no keys at all this is true.
    return std::all_of(keys_.begin(), keys_.end(),
                       [](const auto& entry) { return entry.second.mayHold.empty(); });
}
