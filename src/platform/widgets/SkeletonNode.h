#pragma once
// Plays a skeleton JSON file drawn with its atlas's regions, its origin at
// the node's. Each track plays one animation at a time, once or looping, and
// may queue more; higher tracks override what lower ones key.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/formats/SkeletonData.h"
#include "platform/formats/SkeletonPose.h"
#include "platform/formats/TextureAtlas.h"
#include "platform/nodes/Node.h"
#include "platform/render/Renderer.h"

namespace platform {

class SkeletonNode : public Node {
  public:
    static constexpr int kTrackCount = 8;
    // Called when an animation reaches its end, and at every loop's end.
    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    // A missing or broken file gives an empty node that draws nothing (logged).
    static Ref<SkeletonNode> createWithFile(const std::string& jsonFile,
                                            const std::string& atlasFile, float scale = 1);
    SkeletonNode();

    bool isEmpty() const { return data_ == nullptr; }

    // Replaces what the track plays, and what it had queued. False (and
    // logged) for an animation the skeleton does not have.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Starts `delay` seconds after the last animation queued on the track
    // ends (a looping one: at the end of the loop it is in when this one
    // becomes next), or after `delay` on an empty track.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // The pose stays as it was left.
    void clearTracks();
    void setToSetupPose();
    void setCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }

    // The animation the track is playing; empty when none.
    std::string currentAnimation(int track) const;
    // Null for an empty node.
    const SkeletonPose* pose() const { return pose_.get(); }
    const SkeletonData* data() const { return data_.get(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float time = 0;  // negative while waiting to start
        bool completed = false;
        // For a queued entry: the time of the entry before it at which it takes over.
        float startsAt = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };
    // A region attachment ready to draw: corners in its bone's space,
    // counter-clockwise from bottom-left.
    struct Quad {
        const Picture* picture = nullptr;
        Vec2 corners[4];
        Vec2 texCoords[4];
    };

    void load(SkeletonData data, TextureAtlas atlas);
    const AnimationData* animationFor(int track, const std::string& name) const;
    static float endOf(const Entry& entry);
    // Moves the entry on; completions are noted for the listener.
    void advance(int track, Entry& entry, float dt);
    float animationTime(const Entry& entry) const;

    std::unique_ptr<SkeletonData> data_;
    std::optional<TextureAtlas> atlas_;
    std::unique_ptr<SkeletonPose> pose_;
    std::vector<std::map<std::string, Quad>> quads_;  // per slot, by attachment name
    Track tracks_[kTrackCount];
    CompleteListener onComplete_;
    std::vector<std::pair<int, std::string>> completions_;

    std::vector<Vertex> vertices_ = std::vector<Vertex>(4);
    std::vector<int> indices_{0, 1, 2, 0, 2, 3};
};

}  // namespace platform
