/*
 * Settings are kept as finished XML elements under their key, and xml() wraps them in a plist
 * dictionary. The setters return the builder itself, so calls can be chained even on a temporary,
 * and a later call for the same key replaces the earlier one.
 */
#pragma once
// Builds particle plists for the tests: a still, single-coloured emitter
// whose settings a test overrides key by key.

#include <map>
#include <string>

namespace widgets_test {

class ParticlePlist {
  public:
    ParticlePlist();

    ParticlePlist& set(const std::string& key, double value);
    ParticlePlist& text(const std::string& key, const std::string& value);
    // The element written as it stands, for broken values.
    ParticlePlist& raw(const std::string& key, const std::string& element);
    ParticlePlist& remove(const std::string& key);

    std::string xml() const;

  private:
    std::map<std::string, std::string> elements_;
};

// With start and finish colours equal and a finish size of -1, which keeps the start size,
// particles look the same all their life. No emissionRate is set, so the loader derives 10 / 1 a
// second.
inline ParticlePlist::ParticlePlist() {
    set("maxParticles", 10).set("duration", -1).set("particleLifespan", 1);
    set("speed", 0).set("angle", 0).set("startParticleSize", 10).set("finishParticleSize", -1);
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
        set(std::string("startColor") + channel, 1).set(std::string("finishColor") + channel, 1);
    }
}

// std::to_string writes six decimals, so 7 becomes 7.000000 and finer digits are lost.
inline ParticlePlist& ParticlePlist::set(const std::string& key, double value) {
    return raw(key, "<real>" + std::to_string(value) + "</real>");
}

// Nothing is escaped, so the value must not contain & or <.
inline ParticlePlist& ParticlePlist::text(const std::string& key, const std::string& value) {
    return raw(key, "<string>" + value + "</string>");
}

inline ParticlePlist& ParticlePlist::raw(const std::string& key, const std::string& element) {
    elements_[key] = element;
    return *this;
}

inline ParticlePlist& ParticlePlist::remove(const std::string& key) {
    elements_.erase(key);
    return *this;
}

inline std::string ParticlePlist::xml() const {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, element] : elements_) {
        xml += "    <key>" + key + "</key>\n    " + element + "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

}  // namespace widgets_test
