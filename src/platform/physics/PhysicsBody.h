#pragma once
// A rigid body carried by a node, built from a PhysicsBodyDef: one box or
// circle shape centred on the node's content, a material, masks and a tag.
// Dynamic bodies are simulated and move their node; the others are kinematic
// and follow their node wherever actions or moving parents take it.

#include <cstdint>
#include <optional>

#include "platform/base/AffineTransform.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefCounted.h"
#include "platform/physics/PhysicsBodyDef.h"
#include "platform/physics/PhysicsMasks.h"
#include "platform/physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace platform {

class Node;
class ParentTransforms;
class PhysicsWorld;

class PhysicsBody : public RefCounted {
  public:
    static Ref<PhysicsBody> create(const PhysicsBodyDef& def);
    ~PhysicsBody() override;

    Node* node() const { return node_; }
    // Null while the node is outside a physics scene.
    PhysicsWorld* world() const { return world_; }
    // Removed during a step: the body leaves at the end of it and meets nothing more.
    bool isLeavingWorld() const { return leaving_; }

    int tag() const { return tag_; }

    // Changes made during a step take effect at its end; until then the
    // getters report what is in effect.
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic);
    uint32_t categoryBitmask() const { return masks_.category; }
    uint32_t contactTestBitmask() const { return masks_.contactTest; }
    uint32_t collisionBitmask() const { return masks_.collision; }
    void setMasks(const PhysicsMasks& masks);
    void setCategoryBitmask(uint32_t bits);
    void setContactTestBitmask(uint32_t bits);
    void setCollisionBitmask(uint32_t bits);
    const PhysicsMasks& masks() const { return masks_; }

    bool isGravityEnabled() const { return gravityEnabled_; }

    const PhysicsMaterial& material() const { return material_; }
    // Density times the shape's area; the simulation uses it while dynamic.
    float mass() const;
    // The moment the definition gave, else the shape's for its mass; the
    // simulation uses it while dynamic.
    double moment() const;
    bool isMomentInfinite() const;

    // The world position of the shape's centre.
    Vec2 position() const;
    // A kinematic body's velocity comes from its node's motion at every step.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    void applyImpulse(Vec2 impulse);

  private:
    friend class Node;
    friend class PhysicsWorld;

    using Shape = PhysicsBodyDef::Shape;
    explicit PhysicsBody(const PhysicsBodyDef& def);

    // Where the body was put last, and what its node looked like then, so
    // that bodies whose node did not move are left alone.
    struct Placement {
        // Put it in place instead of moving it there (it has just joined).
        bool teleport = true;
        Vec2 nodeCentre;
        float nodeAxisX = 0;
        float nodeAxisY = 0;
        double nodeAngle = 0;
        double bodyX = 0;
        double bodyY = 0;
        double bodyAngle = 0;
        // The node's transform stamp and when its parents were read, as they
        // were when the fields above were taken: while neither has moved on,
        // the node is where it was and nothing needs computing.
        uint64_t nodeStamp = 0;
        uint64_t parentsReadAt = 0;
    };

    // Node hooks.
    void attachTo(Node* node);
    void detachFromNode();
    void joinWorldOfScene();
    void leaveWorld();

    // World hooks. Before a step the body goes where its node is (a
    // kinematic one by a velocity over `dt`, so that what it pushes feels the
    // move); after it a dynamic body carries its motion back to the node.
    void followNode(ParentTransforms& parents, double dt);
    void moveNode(ParentTransforms& parents);
    void applyDeferredChanges();

    void changeMasks(PhysicsMasks masks);
    void applyFilter();
    void applyType();
    void applyGravity();
    void applyMass();
    Vec2 localCentre() const;

    Shape shape_;
    // A circle's is its diameter both ways.
    Size size_;
    PhysicsMaterial material_;
    std::optional<double> givenMoment_;
    PhysicsMasks masks_;
    std::optional<PhysicsMasks> deferredMasks_;
    std::optional<bool> deferredDynamic_;
    int tag_ = 0;
    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool leaving_ = false;
    Placement placement_;

    cpBody* bodyHandle_ = nullptr;
    cpShape* shapeHandle_ = nullptr;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
