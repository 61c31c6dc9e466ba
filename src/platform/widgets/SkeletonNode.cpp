/*
 * Turns a skeleton and its atlas into quads per slot, then plays animations on numbered tracks.
 * Setting or adding an animation only fills a track's current entry and queue; update() moves
 * those entries on, rebuilds the pose from them, then hands the ends it noted to the listener. A
 * node whose files did not load has neither data nor pose, and refuses animations.
 */
#include "platform/widgets/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "platform/files/FileUtils.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {
// A loop of under 0.2 ms at 60 frames a second laps more often than this in a frame.
constexpr double kMostLapsHeard = 100;
}  // namespace

Ref<SkeletonNode> SkeletonNode::createWithFile(const std::string& jsonFile,
                                               const std::string& atlasFile, float scale) {
    auto node = make<SkeletonNode>();
    // Both files are read, so that each broken one is reported.
    std::optional<TextureAtlas> atlas = TextureAtlas::load(atlasFile);
    std::optional<std::string> text = FileUtils::instance().readFile(jsonFile);
    if (!text) {
        log("skeleton %s: file not found; the node stays empty", jsonFile.c_str());
        return node;
    }
    std::string error;
    std::optional<SkeletonData> data = SkeletonData::parse(*text, scale, jsonFile, error);
    if (!data) {
        log("skeleton %s: %s; the node stays empty", jsonFile.c_str(), error.c_str());
        return node;
    }
    if (!atlas) return node;
    node->load(std::move(*data), std::move(*atlas));
    return node;
}

SkeletonNode::SkeletonNode() {
    scheduleUpdate();
}

void SkeletonNode::load(SkeletonData data, TextureAtlas atlas) {
    // Data and atlas move into the node before anything is built from them: the quads keep picture
    // pointers taken from the stored atlas's pages.
    data_ = std::make_unique<SkeletonData>(std::move(data));
    atlas_ = std::move(atlas);
    pose_ = std::make_unique<SkeletonPose>(*data_);
    quads_.assign(data_->slots.size(), {});

    std::string missing;
    for (size_t slot = 0; slot < data_->skin.size(); ++slot) {
        for (const auto& [name, a] : data_->skin[slot]) {
            const AtlasRegion* region = atlas_->findRegion(a.path);
            if (!region) {
                missing += (missing.empty() ? "" : ", ") + a.path;
                continue;
            }
            const AtlasPage& page = atlas_->pages()[static_cast<size_t>(region->page)];
            // The packed part of the region sits inside its original
            // rectangle, which the attachment stretches to its own size.
            Size original = region->originalSize;
            // With an original width of 100, a.width 200 and scaleX 1 the factor is 2: an offset
            // of 10 and a packed width of 60 give left = -100 + 20 = -80 and right = 40. A zero
            // original size gives factor 0 instead of a division by zero.
            float toAttachmentX = original.width > 0 ? a.width / original.width * a.scaleX : 0;
            float toAttachmentY = original.height > 0 ? a.height / original.height * a.scaleY : 0;
            float left = -a.width / 2 * a.scaleX + region->offset.x * toAttachmentX;
            float bottom = -a.height / 2 * a.scaleY + region->offset.y * toAttachmentY;
            float right = left + region->size.width * toAttachmentX;
            float top = bottom + region->size.height * toAttachmentY;
            AffineTransform placed = localTransform(a.x, a.y, a.rotation, 1, 1);
            Quad quad;
            quad.picture = page.picture;
            quad.corners[0] = placed.apply({left, bottom});
            quad.corners[1] = placed.apply({right, bottom});
            quad.corners[2] = placed.apply({right, top});
            quad.corners[3] = placed.apply({left, top});
            region->cornerTexCoords(page, quad.texCoords);
            quads_[slot][name] = quad;
        }
    }
    if (!missing.empty()) log("skeleton: regions not in the atlas: %s", missing.c_str());
}

// Callers index tracks_ only after this returns non-null, so they rely on its range check. An
// empty node is refused without a log line.
const AnimationData* SkeletonNode::animationFor(int track, const std::string& name) const {
    if (!data_) return nullptr;
    if (track < 0 || track >= kTrackCount) {
        log("skeleton: no track %d (0 to %d)", track, kTrackCount - 1);
        return nullptr;
    }
    const AnimationData* animation = data_->findAnimation(name);
    if (!animation) log("skeleton: no animation \"%s\"", name.c_str());
    return animation;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* animation = animationFor(track, name);
    if (!animation) return false;
    Track& t = tracks_[track];
    // An unknown name has returned by now, leaving the track as it was. The queue has to go too,
    // as each startsAt in it counts on the clock of the entry before it.
    t.current = Entry{animation, loop};
    t.queue.clear();
    return true;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* animation = animationFor(track, name);
    if (!animation) return false;
    Track& t = tracks_[track];
    Entry entry{animation, loop};
    delay = std::max(0.0f, delay);
    if (!t.current) {
        // Time starts below zero and update() counts it up; currentAnimation() already names the
        // entry while it waits.
        entry.time = -delay;
        t.current = entry;
        return true;
    }
    // A looping 2-second animation at time 5 ends its lap at 6, so with a delay of 0.5 the new
    // entry takes over at 6.5.
    entry.startsAt = endOf(t.queue.empty() ? *t.current : t.queue.back()) + delay;
    t.queue.push_back(entry);
    return true;
}

void SkeletonNode::clearTracks() {
    for (Track& track : tracks_) track = {};
}

void SkeletonNode::setToSetupPose() {
    if (pose_) pose_->setToSetupPose();
}

std::string SkeletonNode::currentAnimation(int track) const {
    if (track < 0 || track >= kTrackCount || !tracks_[track].current) return {};
    return tracks_[track].current->animation->name;
}

float SkeletonNode::endOf(const Entry& entry) {
    float duration = entry.animation->duration;
    float time = std::max(0.0f, entry.time);
    if (entry.loop && duration > 0) return duration * (std::floor(time / duration) + 1);
    return std::max(duration, time);
}

void SkeletonNode::advance(int track, Entry& entry, float dt) {
    // Waiting time is clamped away, or going from -0.5 to 0.25 in a 1-second loop would count a
    // lap: floor(0.25) - floor(-0.5) = 1.
    float before = std::max(0.0f, entry.time);
    entry.time += dt;
    if (entry.time < 0) return;
    float duration = entry.animation->duration;
    if (entry.loop) {
        if (duration <= 0) return;
        // A loop far shorter than the step laps more often than an int counts;
        // past kMostLapsHeard laps in one step the listener hears no more of them.
        double laps =
            std::floor(double(entry.time) / duration) - std::floor(double(before) / duration);
        auto heard = static_cast<int>(std::min(laps, kMostLapsHeard));
        for (int i = 0; i < heard; ++i) completions_.emplace_back(track, entry.animation->name);
    } else if (!entry.completed && entry.time >= duration) {
        // Time keeps growing past the end, so this flag holds the completion to one report.
        entry.completed = true;
        completions_.emplace_back(track, entry.animation->name);
    }
}

float SkeletonNode::animationTime(const Entry& entry) const {
    float duration = entry.animation->duration;
    float time = std::max(0.0f, entry.time);
    if (entry.loop && duration > 0) return std::fmod(time, duration);
    return std::min(time, duration);
}

void SkeletonNode::update(float dt) {
    if (!pose_) return;
    bool playing = false;
    for (int i = 0; i < kTrackCount; ++i) {
        Track& t = tracks_[i];
        if (!t.current) continue;
        playing = true;
        float remaining = dt;
        // The time left over when one animation hands over goes to the next.
        while (!t.queue.empty() && t.current->time + remaining >= t.queue.front().startsAt) {
            // At 0.9 with dt 0.3 and a takeover at 1.0, the old entry gets 0.1 and the next one
            // 0.2. The old entry is stepped first so that it can still report its end.
            float step = std::max(0.0f, t.queue.front().startsAt - t.current->time);
            advance(i, *t.current, step);
            remaining -= step;
            t.current = t.queue.front();
            t.current->time = 0;
            t.queue.pop_front();
        }
        advance(i, *t.current, remaining);
    }
    if (!playing) return;

    // Starting from the setup pose drops what an animation no longer playing had set; tracks then
    // apply from 0 up, so later ones win.
    pose_->setToSetupPose();
    for (const Track& t : tracks_) {
        if (t.current && t.current->time >= 0)
            pose_->apply(*t.current->animation, animationTime(*t.current));
    }
    pose_->updateWorldTransforms();

    if (completions_.empty()) return;
    // The list is emptied before the listener runs, so completions it causes do not disturb the
    // loop below, and ends reached without a listener are not kept for a later one.
    std::vector<std::pair<int, std::string>> completed = std::move(completions_);
    completions_.clear();
    if (!onComplete_) return;
    // The listener may change the tracks or remove this node.
    Ref<Node> keepAlive(this);
    // Copied, as the listener may replace itself through setCompleteListener() while it runs.
    CompleteListener listener = onComplete_;
    for (const auto& [track, name] : completed) listener(track, name);
}

}  // namespace platform
