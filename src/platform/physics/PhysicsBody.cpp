/*
 * Ties a Chipmunk body and its one shape to a node and keeps the two in agreement. Definition
 * values are first made usable, then given to Chipmunk in an order that starts with the body's
 * type. Before a step followNode brings the body to its node, and after it moveNode carries a
 * dynamic body's motion back; both record the result in placement_, which lets the next call tell
 * new motion from its own. Changes of type or masks asked for during a step wait until the world
 * calls applyDeferredChanges.
 */
#include "platform/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <numbers>

#include "platform/nodes/Node.h"
#include "platform/physics/KinematicMotion.h"
#include "platform/physics/ParentTransforms.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// A missing picture gives a sprite of size zero; its body still has to be a
// sane one, or the first contact would fill the world with NaNs.
constexpr float kSmallestExtent = 1;

// NaN and infinity are replaced as well as small values; an extent of exactly 1 passes.
float usableExtent(float extent, const char* what) {
    if (std::isfinite(extent) && extent >= kSmallestExtent) return extent;
    log("PhysicsBody: %s %f is too small, using %f", what, extent, kSmallestExtent);
    return kSmallestExtent;
}

// A circle is kept as its diameter both ways.
Size usableSize(const PhysicsBodyDef& def) {
    if (def.shape == PhysicsBodyDef::Shape::Box) {
        return {usableExtent(def.boxSize.width, "box width"),
                usableExtent(def.boxSize.height, "box height")};
    }
    float radius = usableExtent(def.circleRadius, "circle radius");
    return {radius * 2, radius * 2};
}

// NaN fails the comparison and falls back to the shape's moment, while infinity passes, since it
// is how a definition stops turning.
std::optional<double> usableMoment(std::optional<double> moment) {
    if (!moment || *moment > 0) return moment;
    log("PhysicsBody: moment %f must be positive, using the shape's", *moment);
    return std::nullopt;
}

// Each field is judged alone, so one bad value leaves the others as given. Zero is refused only
// for the density, where it would make a body without mass.
PhysicsMaterial usableMaterial(PhysicsMaterial material) {
    PhysicsMaterial fallback;
    if (!(material.density > 0) || !std::isfinite(material.density)) {
        log("PhysicsBody: density %f must be positive, using %f", material.density,
            fallback.density);
        material.density = fallback.density;
    }
    if (!(material.restitution >= 0) || !std::isfinite(material.restitution)) {
        log("PhysicsBody: restitution %f must not be negative, using %f", material.restitution,
            fallback.restitution);
        material.restitution = fallback.restitution;
    }
    if (!(material.friction >= 0) || !std::isfinite(material.friction)) {
        log("PhysicsBody: friction %f must not be negative, using %f", material.friction,
            fallback.friction);
        material.friction = fallback.friction;
    }
    return material;
}

// Damping and applied forces still act; only the gravity is replaced by zero.
void updateVelocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
    cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

Ref<PhysicsBody> PhysicsBody::create(const PhysicsBodyDef& def) {
    return Ref<PhysicsBody>(new PhysicsBody(def));
}

PhysicsBody::PhysicsBody(const PhysicsBodyDef& def)
    : shape_(def.shape),
      size_(usableSize(def)),
      material_(usableMaterial(def.material)),
      givenMoment_(usableMoment(def.moment)),
      masks_(def.masks),
      tag_(def.tag),
      dynamic_(def.dynamic),
      gravityEnabled_(def.gravityEnabled) {
    // The ones are placeholders: applyType below sets the real mass and moment of a dynamic body.
    bodyHandle_ = cpBodyNew(1, 1);
    cpBodySetUserData(bodyHandle_, this);
    if (shape_ == Shape::Box) {
        shapeHandle_ = cpBoxShapeNew(bodyHandle_, size_.width, size_.height, 0);
    } else {
        shapeHandle_ = cpCircleShapeNew(bodyHandle_, size_.width / 2, cpvzero);
    }
    // The world's contact callback finds its way from a shape back to this object through this
    // pointer.
    cpShapeSetUserData(shapeHandle_, this);
    cpShapeSetElasticity(shapeHandle_, material_.restitution);
    cpShapeSetFriction(shapeHandle_, material_.friction);
    applyFilter();
    // The mass and the moment, then gravity, all of which depend on the type.
    applyType();
}

// The world holds a reference while the body is in it, so both handles have left the space by now.
PhysicsBody::~PhysicsBody() {
    cpShapeFree(shapeHandle_);
    cpBodyFree(bodyHandle_);
}

void PhysicsBody::setDynamic(bool dynamic) {
    // Several calls in one step each queue a change, but only the last value is kept.
    if (world_ && world_->isStepping()) {
        deferredDynamic_ = dynamic;
        world_->deferChange(this);
        return;
    }
    dynamic_ = dynamic;
    applyType();
}

void PhysicsBody::setMasks(const PhysicsMasks& masks) {
    changeMasks(masks);
}

void PhysicsBody::setCategoryBitmask(uint32_t bits) {
    // Starting from masks still waiting keeps earlier calls of the same step: a new category
    // followed by a new collision mask leaves both changed.
    PhysicsMasks masks = deferredMasks_.value_or(masks_);
    masks.category = bits;
    changeMasks(masks);
}

void PhysicsBody::setContactTestBitmask(uint32_t bits) {
    PhysicsMasks masks = deferredMasks_.value_or(masks_);
    masks.contactTest = bits;
    changeMasks(masks);
}

void PhysicsBody::setCollisionBitmask(uint32_t bits) {
    PhysicsMasks masks = deferredMasks_.value_or(masks_);
    masks.collision = bits;
    changeMasks(masks);
}

void PhysicsBody::changeMasks(PhysicsMasks masks) {
    if (world_ && world_->isStepping()) {
        deferredMasks_ = masks;
        world_->deferChange(this);
        return;
    }
    masks_ = masks;
    applyFilter();
}

// A circle's width is its diameter, hence the division by 4: radius 10 gives 20 * 20 * pi / 4,
// about 314, and at density 0.1 a mass of about 31.4.
float PhysicsBody::mass() const {
    float area = shape_ == Shape::Box ? size_.width * size_.height
                                      : std::numbers::pi_v<float> * size_.width * size_.width / 4;
    return material_.density * area;
}

double PhysicsBody::moment() const {
    if (givenMoment_) return *givenMoment_;
    cpFloat mass = this->mass();
    return shape_ == Shape::Box ? cpMomentForBox(mass, size_.width, size_.height)
                                : cpMomentForCircle(mass, 0, size_.width / 2, cpvzero);
}

bool PhysicsBody::isMomentInfinite() const {
    return std::isinf(moment());
}

Vec2 PhysicsBody::position() const {
    cpVect p = cpBodyGetPosition(bodyHandle_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

Vec2 PhysicsBody::velocity() const {
    cpVect v = cpBodyGetVelocity(bodyHandle_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setVelocity(Vec2 velocity) {
    cpBodySetVelocity(bodyHandle_, cpv(velocity.x, velocity.y));
}

void PhysicsBody::applyImpulse(Vec2 impulse) {
    // Chipmunk takes this impulse in the body's own axes, so its direction turns with the body; at
    // the centre it adds no spin.
    cpBodyApplyImpulseAtLocalPoint(bodyHandle_, cpv(impulse.x, impulse.y), cpvzero);
}

void PhysicsBody::attachTo(Node* node) {
    node_ = node;
    if (node_->isRunning()) joinWorldOfScene();
}

void PhysicsBody::detachFromNode() {
    // The node must still be set here: a removal during a step takes a reference to it.
    leaveWorld();
    node_ = nullptr;
}

void PhysicsBody::joinWorldOfScene() {
    if (PhysicsWorld* world = PhysicsWorld::of(*node_)) world->addBody(this);
}

void PhysicsBody::leaveWorld() {
    if (world_) world_->removeBody(this);
}

Vec2 PhysicsBody::localCentre() const {
    Size content = node_->contentSize();
    return {content.width / 2, content.height / 2};
}

void PhysicsBody::followNode(ParentTransforms& parents, double dt) {
    const ParentTransforms::Parent& parent = parents.of(*node_);
    // Neither the node nor anything above it has changed since the body was
    // placed, so it is where it was; a sweep of the last step ends by itself.
    bool parentsStill = parent.changedAt <= placement_.parentsReadAt;
    if (!placement_.teleport && parentsStill && node_->transformStamp() == placement_.nodeStamp) {
        return;
    }
    // Stored before the early return below, so a change that moves neither centre nor axis is
    // worked out only once.
    placement_.nodeStamp = node_->transformStamp();
    placement_.parentsReadAt = parent.readAt;
    AffineTransform toWorld = parent.toWorld * node_->nodeToParentTransform();
    Vec2 centre = toWorld.apply(localCentre());
    // The transformed x axis stands for the direction, so atan2 is needed only when it changes.
    // Scaling along x counts as a turn too, but gives the same angle.
    bool turned = toWorld.a != placement_.nodeAxisX || toWorld.b != placement_.nodeAxisY;
    if (!turned && centre == placement_.nodeCentre && !placement_.teleport) return;
    // With y up, a clockwise node rotation is a negative angle.
    double angle = turned ? std::atan2(toWorld.b, toWorld.a) : placement_.nodeAngle;
    if (!dynamic_ && !placement_.teleport) {
        // Measured from the body itself, not from the node's last place, so rounding does not add
        // up. A gap of 3 units with dt 0.02 gives 150 units a second, which closes it in one step.
        cpVect from = cpBodyGetPosition(bodyHandle_);
        double perSecond = 1 / dt;
        // The remainder picks the short way round: from 170 to -170 degrees the difference of -340
        // becomes a turn of 20.
        double turn =
            turned ? std::remainder(angle - cpBodyGetAngle(bodyHandle_), 2 * std::numbers::pi) : 0;
        kinematic::sweepOneStep(bodyHandle_, (centre.x - from.x) * perSecond,
                                (centre.y - from.y) * perSecond, turn * perSecond);
    } else {
        cpBodySetPosition(bodyHandle_, cpv(centre.x, centre.y));
        // A dynamic body whose node was only shifted keeps the angle it has.
        if (turned || placement_.teleport) {
            cpBodySetAngle(bodyHandle_, angle);
            placement_.bodyAngle = angle;
        }
        if (!dynamic_) kinematic::stand(bodyHandle_);
        placement_.bodyX = centre.x;
        placement_.bodyY = centre.y;
    }
    placement_.teleport = false;
    placement_.nodeCentre = centre;
    placement_.nodeAxisX = toWorld.a;
    placement_.nodeAxisY = toWorld.b;
    placement_.nodeAngle = angle;
}

void PhysicsBody::moveNode(ParentTransforms& parents) {
    cpVect p = cpBodyGetPosition(bodyHandle_);
    double angle = cpBodyGetAngle(bodyHandle_);
    // The comparison is exact on purpose: a body the step left alone does not touch its node.
    if (p.x == placement_.bodyX && p.y == placement_.bodyY && angle == placement_.bodyAngle) return;
    // Only the change in angle is passed on, so the node's rotation stays relative to its parent.
    // A body turned by 0.1 rad takes about 5.7 degrees off it.
    if (angle != placement_.bodyAngle) {
        node_->setRotation(
            static_cast<float>(node_->rotation() - degrees(angle - placement_.bodyAngle)));
    }
    // Shift the node so that its content centre lands on the body, whatever
    // its anchor point.
    const ParentTransforms::Parent& parent = parents.of(*node_);
    Vec2 target =
        parents.fromWorld(*node_).apply({static_cast<float>(p.x), static_cast<float>(p.y)});
    // Read after setRotation, because turning about an anchor off the centre moves the centre.
    // Both points are in the parent's space: from (50, 50) to a target of (53, 48) the node shifts
    // by (3, -2).
    Vec2 now = node_->nodeToParentTransform().apply(localCentre());
    node_->setPosition(node_->position() + (target - now));
    // Remember what the node says now, so that the next step finds it unmoved.
    AffineTransform toWorld = parent.toWorld * node_->nodeToParentTransform();
    // Taken from the node rather than from p, since followNode compares for equality and the way
    // through floats may not return the same numbers.
    placement_.nodeCentre = toWorld.apply(localCentre());
    placement_.nodeAxisX = toWorld.a;
    placement_.nodeAxisY = toWorld.b;
    placement_.nodeAngle = angle;
    placement_.bodyX = p.x;
    placement_.bodyY = p.y;
    placement_.bodyAngle = angle;
    // Read after the setters above, or the next followNode would take this write for a move of the
    // node.
    placement_.nodeStamp = node_->transformStamp();
    placement_.parentsReadAt = parent.readAt;
}

// Each value is emptied once applied, so a second change queued for the same body finds nothing to
// do.
void PhysicsBody::applyDeferredChanges() {
    if (deferredMasks_) {
        masks_ = *deferredMasks_;
        deferredMasks_.reset();
        applyFilter();
    }
    if (deferredDynamic_) {
        dynamic_ = *deferredDynamic_;
        deferredDynamic_.reset();
        applyType();
    }
}

void PhysicsBody::applyFilter() {
    // The world only looks closely at pairs that could report or collide;
    // the exact rules are applied when a contact begins.
    cpShapeSetFilter(shapeHandle_, cpShapeFilterNew(CP_NO_GROUP, masks_.category,
                                                    masks_.contactTest | masks_.collision));
}

void PhysicsBody::applyType() {
    cpBodySetType(bodyHandle_, dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    // Chipmunk integrates a dynamic body; a kinematic one moves as the world
    // sweeps it.
    if (dynamic_) {
        // Replaces whichever kinematic update function the body was left with, which would
        // otherwise go on deciding how it moves.
        cpBodySetPositionUpdateFunc(bodyHandle_, cpBodyUpdatePosition);
    } else {
        kinematic::stand(bodyHandle_);
    }
    // Has to follow cpBodySetType, which resets the mass and the moment when the type changes.
    applyMass();
    applyGravity();
    // A kinematic body takes its node's place again instead of moving there.
    placement_.teleport = true;
    // The world skips followNode while no node has moved and keeps a list of its dynamic bodies;
    // both have to be renewed for the new type to count.
    if (world_) world_->bodiesChanged();
}

void PhysicsBody::applyGravity() {
    // Chipmunk never changes a kinematic body's velocity, so only a dynamic
    // body needs the detour; the others save a call at every step.
    bool withoutGravity = dynamic_ && !gravityEnabled_;
    cpBodySetVelocityUpdateFunc(
        bodyHandle_, withoutGravity ? updateVelocityWithoutGravity : cpBodyUpdateVelocity);
}

void PhysicsBody::applyMass() {
    // Chipmunk gives a kinematic body infinite mass, and its checks refuse to have another one
    // set.
    if (cpBodyGetType(bodyHandle_) != CP_BODY_TYPE_DYNAMIC) return;
    cpBodySetMass(bodyHandle_, mass());
    cpBodySetMoment(bodyHandle_, moment());
}

}  // namespace platform
