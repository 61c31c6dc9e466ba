#include "platform/physics/KinematicMotion.h"

#include <chipmunk/chipmunk.h>
// For writing velocities in place, see setVelocity.
#include <chipmunk/chipmunk_structs.h>

namespace platform::kinematic {

namespace {

// Every kinematic body following a moving node is given a velocity and has
// it taken back again, hundreds of times a frame. cpBodySetVelocity would
// also wake the body, which a kinematic body never needs, and the Chipmunk
// we link is built with its checks on, which verify every field of the body
// at each call: together more than everything else the world does to follow
// a node. So these velocities are written in place; a velocity given from
// outside (PhysicsBody::setVelocity) still goes through Chipmunk.
void setVelocity(cpBody* body, cpVect velocity, cpFloat angularVelocity) {
    body->v = velocity;
    body->w = angularVelocity;
}

// Chipmunk integrates every body at every step; for a body at rest that only
// recomputes the transform it has. A velocity given from outside still
// carries it, as on any kinematic body.
void integrateUnlessStill(cpBody* body, cpFloat dt) {
    if (cpBodyGetAngularVelocity(body) == 0 && cpveql(cpBodyGetVelocity(body), cpvzero)) return;
    cpBodyUpdatePosition(body, dt);
}

// A body that was dynamic until now may still carry the push with which
// Chipmunk moves overlapping bodies apart; one ordinary step spends it, and a
// kinematic body is never given another.
void settle(cpBody* body, cpFloat dt) {
    cpBodyUpdatePosition(body, dt);
    cpBodySetPositionUpdateFunc(body, integrateUnlessStill);
}

// The sweep is over: its velocity goes before anything in this step sees it.
void endSweep(cpBody* body, cpFloat) {
    setVelocity(body, cpvzero, 0);
    cpBodySetPositionUpdateFunc(body, integrateUnlessStill);
}

void sweep(cpBody* body, cpFloat dt) {
    cpBodyUpdatePosition(body, dt);
    cpBodySetPositionUpdateFunc(body, endSweep);
}

}  // namespace

void stand(cpBody* body) {
    setVelocity(body, cpvzero, 0);
    cpBodySetPositionUpdateFunc(body, settle);
}

void sweepOneStep(cpBody* body, double vx, double vy, double angularVelocity) {
    setVelocity(body, cpv(vx, vy), angularVelocity);
    cpBodySetPositionUpdateFunc(body, sweep);
}

}  // namespace platform::kinematic
