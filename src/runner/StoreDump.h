#pragma once
// The progress store as JSON: {"key": {"type": "int", "value": 100}, ...}.

#include <nlohmann/json.hpp>

#include "platform/storage/UserDefault.h"

nlohmann::json dumpStore(const platform::UserDefault& store);
// One value in the same form: {"type": "int", "value": 100}.
nlohmann::json dumpValue(const platform::StoredValue& value);
