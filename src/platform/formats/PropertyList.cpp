/*
 * Walks the children of the top <dict> in pairs, a <key> and the element after it, and stores the
 * supported kinds in a map of variants. The first malformed pair ends the parse with a reason and
 * no partial list. find then hands out pointers into that map.
 */
#include "platform/formats/PropertyList.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The whole text must be one number, blanks around it aside: "12px" leaves `end` on the "p" and is
// refused. strtod also accepts "inf" and "nan", which the isfinite test turns away.
std::optional<double> parseNumber(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    // Needed because strtod reads empty text as 0 with `end` on the terminator, which would pass
    // as a valid number.
    if (*text == '\0') return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(const std::string& xml, std::string& error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top";
        return std::nullopt;
    }
    PropertyList list;
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        if (std::strcmp(node.name(), "key") != 0) {
            error = std::string("<") + node.name() + "> where a <key> was expected";
            return std::nullopt;
        }
        std::string key = node.child_value();
        // The next element is the value whatever its name. In
        // <key>a</key><key>b</key><real>1</real> the second key is consumed as the value of "a",
        // and the parse then fails at <real>.
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            error = "key \"" + key + "\" has no value";
            return std::nullopt;
        }
        const char* kind = value.name();
        if (std::strcmp(kind, "real") == 0 || std::strcmp(kind, "integer") == 0) {
            std::optional<double> number = parseNumber(value.child_value());
            if (!number) {
                error = "key \"" + key + "\" holds <" + kind + ">" + value.child_value() + "</" +
                        kind + ">, which is not a finite number";
                return std::nullopt;
            }
            // Integers are stored as double too, so callers test for one numeric type. A repeated
            // key overwrites the earlier value.
            list.values_[key] = *number;
        } else if (std::strcmp(kind, "string") == 0) {
            list.values_[key] = std::string(value.child_value());
        } else if (std::strcmp(kind, "true") == 0 || std::strcmp(kind, "false") == 0) {
            list.values_[key] = std::strcmp(kind, "true") == 0;
        }
        // Arrays, dictionaries, dates and data are not used by any emitter key.
        node = value;
    }
    return list;
}

// The pointer is into the map, so it is good only while this list lives.
const PropertyList::Value* PropertyList::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace platform
