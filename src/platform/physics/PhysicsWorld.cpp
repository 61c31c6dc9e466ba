#include "platform/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "platform/base/TakeOut.h"
#include "platform/nodes/Scene.h"
#include "platform/physics/ChipmunkConsole.h"
#include "platform/physics/PhysicsContact.h"
#include "platform/runtime/Log.h"

namespace platform {

struct PhysicsWorld::ContactCallback {
    static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer world) {
        CP_ARBITER_GET_SHAPES(arbiter, a, b);
        auto* bodyA = static_cast<PhysicsBody*>(cpShapeGetUserData(a));
        auto* bodyB = static_cast<PhysicsBody*>(cpShapeGetUserData(b));
        return static_cast<PhysicsWorld*>(world)->beginContact(*bodyA, *bodyB);
    }
};

PhysicsWorld* PhysicsWorld::of(const Node& node) {
    const Node* root = &node;
    while (root->parent()) root = root->parent();
    const auto* scene = dynamic_cast<const Scene*>(root);
    return scene ? scene->physicsWorld() : nullptr;
}

PhysicsWorld::PhysicsWorld() : space_(newQuietSpace()) {
    cpSpaceUseSpatialHash(space_, kHashCellSize, kHashCellCount);
    cpSpaceSetGravity(space_, cpv(gravity_.x, gravity_.y));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = ContactCallback::begin;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A listener's node may go with it, and its bodies leave this world.
    std::vector<ContactEntry> listeners = std::move(contactListeners_);
    listeners.clear();
    deferred_.clear();
    while (!bodies_.empty()) detach(bodies_.back().get());
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    gravity_ = gravity;
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

void PhysicsWorld::setSpeed(float speed) {
    if (!(speed >= 0) || !std::isfinite(speed)) {
        log("PhysicsWorld: speed %f must not be negative; ignored", speed);
        return;
    }
    speed_ = speed;
}

void PhysicsWorld::step(float dt) {
    if (stepping_) {
        log("PhysicsWorld: step called from inside a step; ignored");
        return;
    }
    if (!(dt >= 0) || !std::isfinite(dt)) {
        log("PhysicsWorld: step of %f s; ignored", dt);
        return;
    }
    double time = static_cast<double>(dt) * speed_;
    if (time <= 0) return;

    followNodes(time);
    if (!dynamicBodiesKnown_) {
        dynamicBodies_.clear();
        for (const Ref<PhysicsBody>& body : bodies_) {
            if (body->isDynamic()) dynamicBodies_.push_back(body.get());
        }
        dynamicBodiesKnown_ = true;
    }

    stepping_ = true;
    cpSpaceStep(space_, time);
    stepping_ = false;
    // Bodies removed during the step are kept alive by their deferred
    // removal until the write-back below has passed them by.
    std::vector<Deferred> applied = applyDeferred();

    // Contact listeners may have moved nodes, removed bodies or changed their
    // type; the list is the one of the start of the step.
    parents_.clear();
    for (PhysicsBody* body : dynamicBodies_) {
        if (body->world_ != this || !body->isDynamic()) continue;
        body->moveNode(parents_);
    }
}

void PhysicsWorld::followNodes(double dt) {
    uint64_t now = Node::latestTransformStamp();
    // No node has moved since every body was put in place.
    if (placedAt_ == now) return;
    parents_.clear();
    for (const Ref<PhysicsBody>& body : bodies_) body->followNode(parents_, dt);
    placedAt_ = now;
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    if (!stepping_) {
        detach(body);
        return;
    }
    if (body->leaving_) return;
    body->leaving_ = true;
    deferred_.push_back({Deferred::Kind::Remove, Ref<PhysicsBody>(body), Ref<Node>(body->node())});
}

void PhysicsWorld::addContactListener(Ref<ContactListener> listener, Node* node) {
    if (!listener || !node) return;
    contactListeners_.push_back({std::move(listener), Ref<Node>(node)});
}

void PhysicsWorld::removeContactListener(const ContactListener* listener) {
    auto gone = takeOut(contactListeners_,
                        [&](const ContactEntry& e) { return e.listener.get() == listener; });
}

void PhysicsWorld::removeContactListenersOf(const Node* node) {
    auto gone =
        takeOut(contactListeners_, [&](const ContactEntry& e) { return e.node.get() == node; });
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (body->world_ && body->world_ != this) {
        log("PhysicsWorld: the body is in another world; ignored");
        return;
    }
    if (!stepping_) {
        if (!body->world_) attach(body);
        return;
    }
    // A body leaving in this step comes back after it has left.
    if (!body->world_ || body->leaving_) {
        deferred_.push_back({Deferred::Kind::Add, Ref<PhysicsBody>(body), nullptr});
    }
}

void PhysicsWorld::deferChange(PhysicsBody* body) {
    deferred_.push_back({Deferred::Kind::Change, Ref<PhysicsBody>(body), nullptr});
}

void PhysicsWorld::attach(PhysicsBody* body) {
    body->world_ = this;
    body->leaving_ = false;
    bodies_.push_back(Ref<PhysicsBody>(body));
    cpSpaceAddBody(space_, body->bodyHandle_);
    cpSpaceAddShape(space_, body->shapeHandle_);
    // Put it in place at once, and again at the next step: its node may still
    // be positioned before then, and a kinematic body must not sweep there.
    body->placement_.teleport = true;
    parents_.clear();
    body->followNode(parents_, 1);
    body->placement_.teleport = true;
    bodiesChanged();
}

void PhysicsWorld::detach(PhysicsBody* body) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const Ref<PhysicsBody>& b) { return b.get() == body; });
    if (it == bodies_.end()) return;
    Ref<PhysicsBody> keep = *it;
    bodies_.erase(it);
    bodiesChanged();
    cpSpaceRemoveShape(space_, body->shapeHandle_);
    cpSpaceRemoveBody(space_, body->bodyHandle_);
    body->world_ = nullptr;
    body->leaving_ = false;
}

void PhysicsWorld::bodiesChanged() {
    placedAt_.reset();
    dynamicBodiesKnown_ = false;
}

std::vector<PhysicsWorld::Deferred> PhysicsWorld::applyDeferred() {
    std::vector<Deferred> pending = std::move(deferred_);
    deferred_.clear();
    for (Deferred& change : pending) {
        PhysicsBody* body = change.body.get();
        switch (change.kind) {
            case Deferred::Kind::Remove:
                detach(body);
                break;
            case Deferred::Kind::Add:
                // Only while its node is still in this world's scene.
                if (!body->world_ && body->node() && body->node()->isRunning()) {
                    body->joinWorldOfScene();
                }
                break;
            case Deferred::Kind::Change:
                body->applyDeferredChanges();
                break;
        }
    }
    return pending;
}

bool PhysicsWorld::beginContact(PhysicsBody& a, PhysicsBody& b) {
    if (a.leaving_ || b.leaving_) return false;
    if (!a.isDynamic() && !b.isDynamic()) return false;
    bool collides = a.masks().collidesWith(b.masks());
    if (!a.masks().reportsContactWith(b.masks())) return collides;
    PhysicsContact contact(a, b);
    bool accepted = askContactListeners(contact);
    // A body the listener removed is already gone for everyone else.
    return collides && accepted && !a.leaving_ && !b.leaving_;
}

bool PhysicsWorld::askContactListeners(PhysicsContact& contact) {
    // A listener may remove listeners, its own too; those it removed are
    // not asked any more.
    std::vector<ContactEntry> listeners = contactListeners_;
    bool resolve = true;
    for (ContactEntry& entry : listeners) {
        if (!entry.node->isRunning() || !entry.listener->onContactBegin) continue;
        bool stillThere =
            std::any_of(contactListeners_.begin(), contactListeners_.end(),
                        [&](const ContactEntry& e) { return e.listener == entry.listener; });
        if (!stillThere) continue;
        if (!entry.listener->onContactBegin(contact)) resolve = false;
    }
    return resolve;
}

}  // namespace platform
