/*
 * Turns a particle plist into a ParticleDefinition. fromPlist finds and reads the file, passes its
 * text and folder to fromText, and logs a failure as one line. fromText parses the XML and pulls
 * the keys through a Reader that remembers the first error, so a long run of reads needs a single
 * check at its end. The range check, the derived birth rate and the picture lookup follow that
 * check. `error` must be empty when fromText is called, since the Reader takes any text in it as a
 * failure.
 */
#include "platform/formats/ParticleDefinition.h"

#include <filesystem>

#include "platform/files/FileUtils.h"
#include "platform/formats/PathBeside.h"
#include "platform/formats/PropertyList.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Generous, but keeps a garbage count from allocating the machine away.
constexpr double kMostParticles = 100000;

// Typed access to the list with a sticky error: after the first wrong type, later reads return
// their fallback and leave the message alone. It keeps references, so the list and the error
// string must outlive it.
class Reader {
  public:
    Reader(const PropertyList& list, std::string& error) : list_(list), error_(error) {}

    bool ok() const { return error_.empty(); }

    // A missing key is not an error and gives the fallback; a key of another type gives the
    // fallback too, but records the error.
    float number(const std::string& key, float fallback) {
        const PropertyList::Value* value = list_.find(key);
        if (!value || !ok()) return fallback;
        if (const double* number = std::get_if<double>(value)) return static_cast<float>(*number);
        error_ = "key \"" + key + "\" is not a number";
        return fallback;
    }

    Varying varying(const std::string& key, const std::string& varianceKey, float fallback = 0) {
        return {number(key, fallback), number(varianceKey, 0)};
    }
    // The variance key is the name plus "Variance", as in "speed" and "speedVariance". Keys that
    // break this pattern, such as "radialAccelVariance", need the overload above.
    Varying varying(const std::string& key, float fallback = 0) {
        return varying(key, key + "Variance", fallback);
    }

    // "startColorRed" varies by "startColorVarianceRed".
    ColorVarying color(const std::string& prefix) {
        auto channel = [&](const std::string& name) {
            return varying(prefix + name, prefix + "Variance" + name);
        };
        return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    }

    std::string text(const std::string& key) {
        const PropertyList::Value* value = list_.find(key);
        if (!value || !ok()) return {};
        if (const std::string* text = std::get_if<std::string>(value)) return *text;
        error_ = "key \"" + key + "\" is not a string";
        return {};
    }

  private:
    const PropertyList& list_;
    std::string& error_;
};

// Empty for a bare file name, in which case fullPathBeside goes straight to the search paths.
std::string folderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

std::optional<ParticleDefinition> ParticleDefinition::fromPlist(const std::string& plistFile) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(plistFile);
    std::optional<std::string> text = path.empty() ? std::nullopt : files.readFile(path);
    if (!text) {
        log("particles %s: file not found; the emitter stays empty", plistFile.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<ParticleDefinition> definition = fromText(*text, folderOf(path), error);
    if (!definition) {
        log("particles %s: %s; the emitter stays empty", plistFile.c_str(), error.c_str());
    }
    return definition;
}

std::optional<ParticleDefinition> ParticleDefinition::fromText(const std::string& xml,
                                                               const std::string& folder,
                                                               std::string& error) {
    std::optional<PropertyList> list = PropertyList::parse(xml, error);
    if (!list) return std::nullopt;
    Reader read(*list, error);
    // A missing type counts as 0. One that is not a number also comes back as 0, and is caught by
    // the ok() check after the last read.
    if (read.number("emitterType", 0) != 0) {
        if (read.ok()) error = "only gravity-mode emitters (emitterType 0) are supported";
        return std::nullopt;
    }

    ParticleDefinition d;
    float maxParticles = read.number("maxParticles", 0);
    d.duration = read.number("duration", kForever);
    d.lifespan = read.varying("particleLifespan");
    d.angle = read.varying("angle");
    d.speed = read.varying("speed");
    d.gravity = {read.number("gravityx", 0), read.number("gravityy", 0)};
    d.radialAcceleration = read.varying("radialAcceleration", "radialAccelVariance");
    d.tangentialAcceleration = read.varying("tangentialAcceleration", "tangentialAccelVariance");
    d.startSize = read.varying("startParticleSize");
    d.finishSize = read.varying("finishParticleSize", kFinishSizeOfStart);
    d.startColor = read.color("startColor");
    d.finishColor = read.color("finishColor");
    d.sourcePositionVariance = {read.number("sourcePositionVariancex", 0),
                                read.number("sourcePositionVariancey", 0)};
    d.rotationStart = read.varying("rotationStart");
    d.rotationEnd = read.varying("rotationEnd");
    std::string textureName = read.text("textureFileName");
    float emissionRate = read.number("emissionRate", -1);
    if (!read.ok()) return std::nullopt;

    // Must come before the cast, as converting a float outside the range of int is undefined.
    if (maxParticles < 0 || maxParticles > kMostParticles) {
        error = "maxParticles " + std::to_string(maxParticles) + " is out of range";
        return std::nullopt;
    }
    d.maxParticles = static_cast<int>(maxParticles);
    // Without an explicit rate the emitter keeps its pool just full.
    if (emissionRate >= 0) {
        d.emissionRate = emissionRate;
    } else if (d.lifespan.base > 0) {
        // A pool of 200 with a lifespan of 4 seconds gives 50 births per second. The guard avoids
        // dividing by zero; without a positive lifespan the rate stays 0.
        d.emissionRate = static_cast<float>(d.maxParticles) / d.lifespan.base;
    }

    d.texturePath = fullPathBeside(textureName, folder);
    // A picture that cannot be found does not fail the load. The log line appears only if the
    // plist named or embedded one.
    if (d.texturePath.empty()) {
        bool embedded = list->contains("textureImageData");
        if (!textureName.empty() || embedded) {
            log("particles: picture \"%s\" not found%s; drawing plain squares", textureName.c_str(),
                embedded ? " (embedded image data is not read)" : "");
        }
    }
    return d;
}

}  // namespace platform
