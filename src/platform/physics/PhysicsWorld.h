#pragma once
// The simulation of one physics scene, in world coordinates. Before each step
// every body follows its node's world position and rotation; after it,
// dynamic bodies move their nodes. Beginning contacts go, under the mask
// rules, to the contact listeners this world holds; bodies removed and masks
// changed during a step are dealt with at its end.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefCounted.h"
#include "platform/nodes/Node.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/ParentTransforms.h"
#include "platform/physics/PhysicsBody.h"

struct cpSpace;

namespace platform {

class PhysicsContact;

class PhysicsWorld {
  public:
    // The track scrolls, so every body moves at every step, and dynamic ones
    // are put where their nodes went: Chipmunk's default tree answers that by
    // re-inserting them each time, while a spatial hash of cells a third of
    // the screen wide costs the same whatever moved. A game frame of this
    // world is clearly cheaper on the hash (the tree only wins for bodies
    // moved by their velocity alone, see bench/physics_step.cpp).
    static constexpr double kHashCellSize = 256;
    static constexpr int kHashCellCount = 1024;

    // The world of the physics scene `node` is in; null outside one.
    static PhysicsWorld* of(const Node& node);

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Design units per second squared.
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 gravity);
    // Scales the time of every step.
    float speed() const { return speed_; }
    void setSpeed(float speed);
    // A world moves only by `step` unless made automatic: then it is also
    // stepped by the frame time once per frame while its scene runs.
    bool isAutoStepping() const { return autoStep_; }
    void setAutoStep(bool autoStep) { autoStep_ = autoStep; }

    void step(float dt);
    bool isStepping() const { return stepping_; }

    // The bodies in the order they joined. The copy keeps every body alive,
    // so a walk over it may remove bodies.
    std::vector<Ref<PhysicsBody>> bodies() const { return bodies_; }
    // Harmless for a body that is not (or no longer) in this world. During a
    // step the body leaves at its end; until then it meets nothing and its
    // node is kept alive.
    void removeBody(PhysicsBody* body);

    // Asked in the order they were added while their node runs, also while
    // it is paused: the contacts that follow a hit in the same step must
    // still be heard. A contact is resolved only when none of them says no.
    void addContactListener(Ref<ContactListener> listener, Node* node);
    void removeContactListener(const ContactListener* listener);
    // Called when the node is cleaned up.
    void removeContactListenersOf(const Node* node);

  private:
    friend class PhysicsBody;
    struct ContactCallback;

    struct ContactEntry {
        Ref<ContactListener> listener;
        Ref<Node> node;
    };
    struct Deferred {
        enum class Kind { Add, Remove, Change } kind;
        Ref<PhysicsBody> body;
        Ref<Node> node;
    };

    void addBody(PhysicsBody* body);
    void deferChange(PhysicsBody* body);
    void attach(PhysicsBody* body);
    void detach(PhysicsBody* body);
    // Returns the changes applied, which hold what they concern alive.
    std::vector<Deferred> applyDeferred();
    // Bodies joined, left or changed type.
    void bodiesChanged();
    void followNodes(double dt);
    bool beginContact(PhysicsBody& a, PhysicsBody& b);
    bool askContactListeners(PhysicsContact& contact);

    cpSpace* space_ = nullptr;
    std::vector<Ref<PhysicsBody>> bodies_;
    std::vector<Deferred> deferred_;
    std::vector<ContactEntry> contactListeners_;
    // The dynamic bodies, whose nodes follow them after each step; known
    // until bodies join, leave or change type.
    std::vector<PhysicsBody*> dynamicBodies_;
    bool dynamicBodiesKnown_ = false;
    ParentTransforms parents_;
    // The latest transform stamp when every body was last put in place.
    std::optional<uint64_t> placedAt_;
    Vec2 gravity_{0, -980};
    float speed_ = 1;
    bool autoStep_ = false;
    bool stepping_ = false;
};

}  // namespace platform
