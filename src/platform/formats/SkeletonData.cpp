/*
 * Turns the text of a skeleton JSON file into vectors of bones, slots and animations and one skin.
 * parse builds the JSON tree and lets a Reader fill the result in a fixed order: bones, slots,
 * skins, animations. The order matters because later parts name bones and slots, which findBone
 * and findSlot resolve to indices among those already read. A malformed value throws FormatError
 * with its place in the file, and parse returns that as the error text. Content that is recognised
 * but not supported is gathered in a set and logged once at the end.
 */
#include "platform/formats/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/runtime/Log.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Thrown inside the reader only; `parse` turns it into its error text.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `where` is the path to the value, so a message reads like "bones[3].x: expected a number".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw FormatError(where + ": " + what);
}

// Absent and null both read as empty, so callers can loop over the result without a test. The
// empty object is static because a reference is returned, and a local one would dangle.
const Json& objectAt(const Json& parent, const char* key, const std::string& where) {
    static const Json empty = Json::object();
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return empty;
    if (!it->is_object()) fail(where + "." + key, "expected an object");
    return *it;
}

const Json& arrayAt(const Json& parent, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return empty;
    if (!it->is_array()) fail(where + "." + key, "expected an array");
    return *it;
}

// Unlike in textAt, an explicit null is an error here and not an absent value.
float numberAt(const Json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) fail(where + "." + key, "expected a number");
    double value = it->get<double>();
    if (!std::isfinite(value)) fail(where + "." + key, "not a finite number");
    return static_cast<float>(value);
}

// Absent, null and "" all come back as empty text, so callers that require a name test only for
// empty.
std::string textAt(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) fail(where + "." + key, "expected a string");
    return it->get<std::string>();
}

void requireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) fail(where, "expected an object");
}

// "rrggbbaa" (alpha optional) as four channels from 0 to 1.
void parseColor(const std::string& hex, float out[4], const std::string& where) {
    if (hex.size() != 8 && hex.size() != 6) fail(where, "expected a colour like \"ff8000ff\"");
    for (size_t i = 0; i < 4; ++i) {
        // With six digits the fourth pair would start at index 6, past the end, so alpha becomes
        // 1: "ff8000" reads as 1, about 0.502, 0 and 1.
        if (i * 2 >= hex.size()) {
            out[i] = 1;
            continue;
        }
        std::string pair = hex.substr(i * 2, 2);
        // Tested before stoi, which would accept a sign or leading space as in "+f", and would
        // throw its own exception type on "zz", which parse does not catch.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])))
            fail(where, "expected a colour like \"ff8000ff\"");
        out[i] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
    }
}

// Fills the SkeletonData it was given as it goes, so after a FormatError that object is half built
// and must be dropped, as parse does. The scale multiplies positions, lengths and sizes but not
// rotations or scale factors: with 0.5, an x of 100 becomes 50 and a scaleX of 2 stays 2.
class Reader {
  public:
    Reader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    void read(const Json& root) {
        requireObject(root, "file");
        readBones(arrayAt(root, "bones", "file"));
        readSlots(arrayAt(root, "slots", "file"));
        readSkins(root);
        // The JSON library keeps object members sorted by key, so animations are stored in name
        // order and not in file order.
        const Json& animations = objectAt(root, "animations", "file");
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            readAnimation(it.key(), it.value());
        }
        // "skeleton" is in the known set though nothing reads it, which keeps it out of the log
        // line.
        for (auto part = root.begin(); part != root.end(); ++part) {
            static const std::set<std::string> known = {"skeleton", "bones", "slots", "skins",
                                                        "animations"};
            if (!known.count(part.key())) skipped.insert("\"" + part.key() + "\"");
        }
    }

    // A set, so a hundred curved keys give one entry. parse reads it after read() has returned.
    std::set<std::string> skipped;

  private:
    void readBones(const Json& bones) {
        // A missing "bones" arrives here as an empty array and fails the same way.
        if (bones.empty()) fail("bones", "a skeleton needs at least one bone");
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            const Json& b = bones[i];
            requireObject(b, where);
            BoneData bone;
            bone.name = textAt(b, "name", where);
            if (bone.name.empty()) fail(where, "a bone needs a name");
            std::string parent = textAt(b, "parent", where);
            if (!parent.empty()) {
                // Only bones already pushed are searched, so a parent's index is lower than its
                // child's. That rules out cycles and self-parenting, and lets a single pass in
                // index order meet parents first. A bone without a parent keeps the default.
                bone.parent = data_.findBone(parent);
                if (bone.parent < 0)
                    fail(where, "parent \"" + parent + "\" is not an earlier bone");
            }
            bone.x = numberAt(b, "x", 0, where) * scale_;
            bone.y = numberAt(b, "y", 0, where) * scale_;
            bone.rotation = numberAt(b, "rotation", 0, where);
            bone.scaleX = numberAt(b, "scaleX", 1, where);
            bone.scaleY = numberAt(b, "scaleY", 1, where);
            bone.length = numberAt(b, "length", 0, where) * scale_;
            if (b.contains("shearX") || b.contains("shearY")) skipped.insert("bone shear");
            data_.bones.push_back(bone);
        }
    }

    void readSlots(const Json& slots) {
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const Json& s = slots[i];
            requireObject(s, where);
            SlotData slot;
            slot.name = textAt(s, "name", where);
            if (slot.name.empty()) fail(where, "a slot needs a name");
            std::string bone = textAt(s, "bone", where);
            // An absent bone name is looked up as empty text, which matches nothing because
            // readBones refuses unnamed bones, so it fails below.
            slot.bone = data_.findBone(bone);
            if (slot.bone < 0) fail(where, "bone \"" + bone + "\" does not exist");
            slot.attachment = textAt(s, "attachment", where);
            // The renderer blends one way only.
            std::string blend = textAt(s, "blend", where);
            if (!blend.empty() && blend != "normal") skipped.insert(blend + " blending");
            std::string color = textAt(s, "color", where);
            // Without a colour the slot keeps the default from SlotData.
            if (!color.empty()) parseColor(color, slot.color, where + ".color");
            data_.slots.push_back(slot);
        }
        // One entry per slot at the same index, even for slots without attachments or files
        // without skins. readSkin indexes this vector with the result of findSlot, so the resize
        // must come before it.
        data_.skin.resize(data_.slots.size());
    }

    // Skins are an array of {"name", "attachments"} in newer files and an
    // object of name to attachments in older ones.
    void readSkins(const Json& root) {
        auto it = root.find("skins");
        if (it == root.end() || it->is_null()) return;
        if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i) {
                std::string where = "skins[" + std::to_string(i) + "]";
                const Json& skin = (*it)[i];
                requireObject(skin, where);
                // Only the default skin is kept, because SkeletonData has room for one set of
                // attachments per slot.
                if (textAt(skin, "name", where) == "default") {
                    readSkin(objectAt(skin, "attachments", where), where + ".attachments");
                } else {
                    skipped.insert("skins other than \"default\"");
                }
            }
        } else if (it->is_object()) {
            for (auto skin = it->begin(); skin != it->end(); ++skin) {
                if (skin.key() == "default") {
                    requireObject(skin.value(), "skins.default");
                    readSkin(skin.value(), "skins.default");
                } else {
                    skipped.insert("skins other than \"default\"");
                }
            }
        } else {
            fail("skins", "expected an array or an object");
        }
    }

    // Takes both file layouts once the caller has reached the attachments: slot name, then
    // attachment name, then the attachment itself.
    void readSkin(const Json& slots, const std::string& where) {
        for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
            std::string slotWhere = where + "." + slot.key();
            int index = data_.findSlot(slot.key());
            if (index < 0) fail(slotWhere, "no such slot");
            requireObject(slot.value(), slotWhere);
            for (auto a = slot.value().begin(); a != slot.value().end(); ++a) {
                std::string at = slotWhere + "." + a.key();
                requireObject(a.value(), at);
                std::string type = textAt(a.value(), "type", at);
                // A missing type means a region. Other types are noted and left out, and the rest
                // of the slot is still read.
                if (!type.empty() && type != "region") {
                    skipped.insert(type + " attachments");
                    continue;
                }
                RegionAttachmentData region;
                // The picture is named by "path", failing that by "name", failing that by the
                // attachment's own key. A key "hand" with only the name "hand-open" gives the path
                // "hand-open".
                region.path = textAt(a.value(), "path", at);
                if (region.path.empty()) region.path = textAt(a.value(), "name", at);
                if (region.path.empty()) region.path = a.key();
                region.x = numberAt(a.value(), "x", 0, at) * scale_;
                region.y = numberAt(a.value(), "y", 0, at) * scale_;
                region.rotation = numberAt(a.value(), "rotation", 0, at);
                region.scaleX = numberAt(a.value(), "scaleX", 1, at);
                region.scaleY = numberAt(a.value(), "scaleY", 1, at);
                region.width = numberAt(a.value(), "width", 0, at) * scale_;
                region.height = numberAt(a.value(), "height", 0, at) * scale_;
                // Stored under the attachment's key, not under its path. A later entry for the
                // same slot and key replaces it.
                data_.skin[static_cast<size_t>(index)][a.key()] = region;
            }
        }
    }

    // Needs bones and slots to be complete, since the timelines are resolved to their indices. The
    // duration grows as each supported timeline is read.
    void readAnimation(const std::string& name, const Json& a) {
        std::string where = "animations." + name;
        requireObject(a, where);
        AnimationData animation;
        animation.name = name;
        const Json& bones = objectAt(a, "bones", where);
        for (auto bone = bones.begin(); bone != bones.end(); ++bone) {
            readBoneTimelines(animation, bone.key(), bone.value(), where + ".bones." + bone.key());
        }
        const Json& slots = objectAt(a, "slots", where);
        for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
            readSlotTimelines(animation, slot.key(), slot.value(), where + ".slots." + slot.key());
        }
        for (auto part = a.begin(); part != a.end(); ++part) {
            if (part.key() != "bones" && part.key() != "slots") {
                skipped.insert(part.key() + " timelines");
            }
        }
        data_.animations.push_back(std::move(animation));
    }

    // A timeline for an unknown bone is an error, while an unknown kind of timeline is only noted
    // and dropped, and then does not count towards the duration.
    void readBoneTimelines(AnimationData& animation, const std::string& boneName,
                           const Json& timelines, const std::string& where) {
        int bone = data_.findBone(boneName);
        if (bone < 0) fail(where, "no such bone");
        requireObject(timelines, where);
        for (auto it = timelines.begin(); it != timelines.end(); ++it) {
            BoneTimeline timeline;
            timeline.bone = bone;
            std::string at = where + "." + it.key();
            if (it.key() == "translate") {
                timeline.kind = BoneTimeline::Kind::Translate;
                timeline.keys = readKeys(it.value(), at,
                                         [&](const Json& k, const std::string& w, Keyframe& key) {
                                             key.values[0] = numberAt(k, "x", 0, w) * scale_;
                                             key.values[1] = numberAt(k, "y", 0, w) * scale_;
                                         });
            } else if (it.key() == "rotate") {
                timeline.kind = BoneTimeline::Kind::Rotate;
                // "angle" wins when a key has both names. The lookup of "value" is evaluated first
                // as its fallback, so a malformed "value" fails even when "angle" is present.
                timeline.keys = readKeys(
                    it.value(), at, [&](const Json& k, const std::string& w, Keyframe& key) {
                        // Older files call the value "angle", newer ones "value".
                        key.values[0] = numberAt(k, "angle", numberAt(k, "value", 0, w), w);
                    });
            } else if (it.key() == "scale") {
                timeline.kind = BoneTimeline::Kind::Scale;
                timeline.keys = readKeys(it.value(), at,
                                         [&](const Json& k, const std::string& w, Keyframe& key) {
                                             // A missing axis defaults to 1, which is no scaling,
                                             // where translate defaults to 0, which is no
                                             // movement.
                                             key.values[0] = numberAt(k, "x", 1, w);
                                             key.values[1] = numberAt(k, "y", 1, w);
                                         });
            } else {
                skipped.insert(it.key() + " timelines");
                continue;
            }
            // Must come before the push below, which moves the keys out of the timeline.
            extend(animation, timeline.keys);
            animation.bones.push_back(std::move(timeline));
        }
    }

    void readSlotTimelines(AnimationData& animation, const std::string& slotName,
                           const Json& timelines, const std::string& where) {
        int slot = data_.findSlot(slotName);
        if (slot < 0) fail(where, "no such slot");
        requireObject(timelines, where);
        for (auto it = timelines.begin(); it != timelines.end(); ++it) {
            std::string at = where + "." + it.key();
            if (it.key() == "attachment") {
                SlotAttachmentTimeline timeline;
                timeline.slot = slot;
                // Keyframe has no place for text, so the names are collected by the callback and
                // the times by readKeys. The callback runs once per key in order, so both lists
                // have equal length and the loop below joins them by index.
                std::vector<Keyframe> times =
                    readKeys(it.value(), at, [&](const Json& k, const std::string& w, Keyframe&) {
                        // The 0 is a placeholder until the times are copied in. A key with a null
                        // or absent name holds empty text.
                        timeline.keys.push_back({0, textAt(k, "name", w)});
                    });
                for (size_t i = 0; i < times.size(); ++i) timeline.keys[i].time = times[i].time;
                extend(animation, times);
                animation.attachments.push_back(std::move(timeline));
            } else if (it.key() == "color" || it.key() == "rgba") {
                SlotColorTimeline timeline;
                timeline.slot = slot;
                timeline.keys = readKeys(
                    it.value(), at, [&](const Json& k, const std::string& w, Keyframe& key) {
                        // A key without "color" gives empty text, which parseColor refuses, so the
                        // colour is required here though it is optional on a slot.
                        parseColor(textAt(k, "color", w), key.values, w + ".color");
                    });
                extend(animation, timeline.keys);
                animation.colors.push_back(std::move(timeline));
            } else {
                skipped.insert(it.key() + " timelines");
            }
        }
    }

    // Checks what the timelines have in common, time, order and curve, and leaves the payload to
    // `values`. A missing time is 0, so it is accepted at the start but fails after a key at 0.5.
    // Equal times are allowed. The result is in ascending time order, which extend relies on.
    template <class ReadValues>
    std::vector<Keyframe> readKeys(const Json& keys, const std::string& where, ReadValues values) {
        if (!keys.is_array()) fail(where, "expected an array of keys");
        std::vector<Keyframe> result;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const Json& k = keys[i];
            requireObject(k, at);
            Keyframe key;
            key.time = numberAt(k, "time", 0, at);
            if (key.time < 0) fail(at, "negative time");
            if (!result.empty() && key.time < result.back().time)
                fail(at, "keys out of time order");
            // "stepped" sets the flag and "linear" needs nothing. Numbers, arrays and other
            // strings are noted and play linearly, while null, booleans and objects are errors.
            // Without a curve the key is linear.
            if (auto curve = k.find("curve"); curve != k.end()) {
                // Bezier curves play as straight lines.
                if (curve->is_string() && *curve == "stepped") {
                    key.stepped = true;
                } else if (!curve->is_number() && !curve->is_array() && !curve->is_string()) {
                    fail(at + ".curve", "expected \"stepped\" or curve numbers");
                } else if (!curve->is_string() || *curve != "linear") {
                    skipped.insert("curved keys (played linearly)");
                }
            }
            // Runs last, before the key is copied into the result, so what the callback writes
            // into `key` is kept.
            values(k, at, key);
            result.push_back(key);
        }
        return result;
    }

    // The last key is the latest, as readKeys refuses unordered keys. Timelines ending at 0.8 and
    // 1.2 give a duration of 1.2; an empty one changes nothing.
    static void extend(AnimationData& animation, const std::vector<Keyframe>& keys) {
        if (!keys.empty()) animation.duration = std::max(animation.duration, keys.back().time);
    }

    SkeletonData& data_;
    float scale_;
};

}  // namespace

std::optional<SkeletonData> SkeletonData::parse(const std::string& json, float scale,
                                                const std::string& source, std::string& error) {
    // With exceptions off, bad syntax gives a discarded value, so the catch below has only
    // FormatError to deal with.
    Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    SkeletonData data;
    Reader reader(data, scale);
    try {
        reader.read(root);
    } catch (const FormatError& e) {
        error = e.what();
        return std::nullopt;
    }
    // Reached only on success, so a failed parse reports through `error` and logs nothing.
    if (!reader.skipped.empty()) {
        std::string list;
        for (const std::string& part : reader.skipped) list += (list.empty() ? "" : ", ") + part;
        log("skeleton %s: skipped %s", source.c_str(), list.c_str());
    }
    return data;
}

// A linear search that also serves while the bones are still being read, when it sees only those
// pushed so far. Where two share a name, the lower index wins.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer is into the animations vector and is good only until that vector grows or is
// destroyed; null when there is no such name.
const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const AnimationData& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

}  // namespace platform
