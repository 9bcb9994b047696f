#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StdCompat.h"  // make_unique_for_overwrite
#include "engine/physics/Collider.h"
#include "engine/physics/PairBudget.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolverSettings.h"

namespace rubble {

using detail::fromBt;
using detail::PairBudget;
using detail::PhysicsBody;
using detail::toBt;

namespace {

// Touching surfaces rub with the mean of their frictions and bounce with the bouncier of the two, so a
// bouncy ball bounces off any ground.
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

PhysicsBody* bodyOf(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
}

constexpr float kMinExtent = 1e-4f;  // shapes never shrink to nothing (Bullet cannot handle it)
constexpr float kMaxRayLength = 1e5f;

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(glm::max(s.halfExtents, Vec3(kMinExtent))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            const float cylinder = std::max(s.height - 2 * r, 0.0f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

struct ContactEvent {
    ObjectRef a, b;
    Vec3 point;
    Vec3 normalOnB;  // points from b towards a
};

// The closest ray hit among colliders whose object's layer is in the mask.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        PhysicsBody* b = bodyOf(o);
        return b && !b->dead && !b->colliders.empty() && ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysicsBody* b = bodyOf(r.m_collisionObject);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        if (child < 0 || std::size_t(child) >= b->colliders.size()) child = 0;
        Collider* c = b->colliders[std::size_t(child)];
        if (!(layerMask & (1u << c->gameObject().layer()))) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t layerMask;
    Collider* hit = nullptr;
};

// Collects the colliders that a probe object touches.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        int child = other->m_index >= 0 ? other->m_index : (probeFirst ? index1 : index0);
        PhysicsBody* b = bodyOf(other->getCollisionObject());
        if (b && !b->dead && !b->colliders.empty()) {
            if (child < 0 || std::size_t(child) >= b->colliders.size()) child = 0;
            found.push_back(b->colliders[std::size_t(child)]);
        }
        return 0;
    }
    const btCollisionObject* probe;
    std::vector<Collider*> found;
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {
        gCalculateCombinedFrictionCallback = combinedFriction;
        gCalculateCombinedRestitutionCallback = combinedRestitution;
        world.setGravity(toBt(kGravity));
        // New pairs are found once per step for all moved bodies, not body by body as each moves: with
        // hundreds of pieces in motion (a quake, a blast) this is the cheaper way.
        broadphase.m_deferedcollide = true;
        solver_settings::apply(world);
        // Contacts are looked at after every substep: a ball that touches a piece in one substep and is
        // off it by the next still touched it.
        world.setInternalTickCallback(
            [](btDynamicsWorld* w, btScalar) {
                static_cast<Impl*>(w->getWorldUserInfo())->collectContactBegins();
            },
            this);
        pairBudget.install(*broadphase.getOverlappingPairCache());
    }

    ~Impl() {
        leaving.clear();
        for (auto& b : bodies)
            if (b->inWorld) leaving.push_back(b.get());
        dropPairsOf(leaving);
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(&*b->body);
            if (b->rigidbody) b->rigidbody->body_ = nullptr;
            for (Collider* c : b->colliders) c->attached_ = nullptr;
        }
        bodies.clear();
    }

    Engine& engine;
    PairBudget pairBudget;  // before the broadphase, which uses it to its end
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PhysicsBody*> queue;  // bodies to bring in line at the next flush
    std::vector<Collider*> homeless;  // colliders looking for their body
    std::vector<PhysicsBody*> toWake;
    std::vector<PhysicsBody*> leaving;  // bodies that the flush takes out, in one batch
    std::vector<std::pair<uint64_t, uint64_t>> touching;  // body id pairs in contact after the last step
    std::vector<std::pair<uint64_t, uint64_t>> touchingNext;
    struct Touch {
        uint64_t lo, hi;  // the pair's body ids, lower first
        int manifold;
    };
    std::vector<Touch> current;
    std::vector<ContactEvent> events;
    uint64_t nextId = 1;

    // ---- bookkeeping ---------------------------------------------------------------------------

    PhysicsBody& newBody(GameObject& owner, Rigidbody* rb) {
        // Default-initialised: the members set themselves, and the large Bullet body slot is not zeroed
        // first.
        auto b = std::make_unique_for_overwrite<PhysicsBody>();
        b->id = nextId++;
        b->slot = bodies.size();
        b->owner = &owner;
        b->rigidbody = rb;
        bodies.push_back(std::move(b));
        return *bodies.back();
    }

    void enqueue(PhysicsBody& b) {
        if (b.queued) return;
        b.queued = true;
        queue.push_back(&b);
    }

    void markDirty(PhysicsBody& b) {
        b.shapeDirty = true;
        enqueue(b);
    }

    void addHomeless(Collider& c) {
        if (c.pendingHome_) return;
        c.pendingHome_ = true;
        homeless.push_back(&c);
    }

    void detach(Collider& c) {
        PhysicsBody* b = c.attached_;
        if (!b) return;
        c.attached_ = nullptr;
        std::erase(b->colliders, &c);
        if (b->isStatic()) {
            // A static collider's body is its own; it goes with it.
            b->wanted = false;
            b->dead = true;
            b->owner = nullptr;
        }
        markDirty(*b);
    }

    static PhysicsBody* liveBodyOn(const GameObject& o) {
        Rigidbody* rb = o.getComponent<Rigidbody>();
        return rb && rb->live_ ? rb->body_ : nullptr;
    }

    // The nearest live body on the collider's object or above it.
    static PhysicsBody* homeOf(const Collider& c) {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (PhysicsBody* b = liveBodyOn(*o)) return b;
        return nullptr;
    }

    // Live colliders on `o` and below it, down to objects that have bodies of their own.
    void gatherColliders(GameObject& o, bool isTop) {
        if (!isTop && liveBodyOn(o)) return;
        for (const auto& comp : o.components())
            if (auto* c = detail::componentAs<Collider>(comp.get()); c && c->live_) addHomeless(*c);
        for (GameObject* child : o.children()) gatherColliders(*child, false);
    }

    // ---- shapes and settings -------------------------------------------------------------------

    btTransform poseOf(const PhysicsBody& b) const {
        const Transform& t = b.owner->transform();
        if (b.isStatic() && !b.colliders.empty())
            return btTransform(toBt(t.rotation()), toBt(t.transformPoint(b.colliders[0]->center())));
        return btTransform(toBt(t.rotation()), toBt(t.position()));
    }

    void rebuildShape(PhysicsBody& b) {
        b.shapeDirty = false;
        b.hasChildColliders = false;
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        const Transform& ot = b.owner->transform();
        const uint64_t ownerVersion = ot.worldVersion();
        for (Collider* c : b.colliders) {
            const Transform& ct = c->transform();
            c->builtScale_ = ct.lossyScale();
            c->builtRelVersion_ = ct.worldVersion() - ownerVersion;
            if (&c->gameObject() != b.owner) b.hasChildColliders = true;
        }
        const bool direct = b.colliders.size() == 1 &&
                            (b.isStatic() || (!b.hasChildColliders && b.colliders[0]->center() == Vec3(0)));
        if (b.colliders.empty()) {
            shape = std::make_unique<btSphereShape>(0.5f);  // a body without colliders still has inertia
        } else if (direct) {
            Collider* c = b.colliders[0];
            shape = makeShape(c->scaledShape(c->builtScale_));
        } else {
            auto compound =
                std::make_unique<btCompoundShape>(b.colliders.size() > 8, int(b.colliders.size()));
            const Quat inv = glm::inverse(ot.rotation());
            const Vec3 origin = ot.position();
            for (Collider* c : b.colliders) {
                const Transform& ct = c->transform();
                const Vec3 pos = inv * (ct.transformPoint(c->center()) - origin);
                const Quat rot = inv * ct.rotation();
                children.push_back(makeShape(c->scaledShape(c->builtScale_)));
                compound->addChildShape(btTransform(toBt(rot), toBt(pos)), children.back().get());
            }
            shape = std::move(compound);
        }

        const bool made = b.body.has_value();
        if (made)
            b.body->setCollisionShape(shape.get());
        else
            makeBulletBody(b, *shape);
        btRigidBody& body = *b.body;
        b.shape = std::move(shape);
        b.childShapes = std::move(children);

        float restitution = 0;
        for (Collider* c : b.colliders) restitution = std::max(restitution, c->bounciness_);
        body.setFriction(b.colliders.empty() ? 0.6f : b.colliders[0]->friction_);
        body.setRestitution(restitution);
        if (b.rigidbody && made) applySettings(b);
        if (b.isStatic()) {
            body.setWorldTransform(poseOf(b));
            if (!b.inWorld) body.setInterpolationWorldTransform(body.getWorldTransform());
        }
        if (b.inWorld) {
            // Cached collision algorithms know the old shape.
            world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                                  &dispatcher);
            world.updateSingleAabb(&body);
            body.activate(false);
        }
    }

    // The Bullet body, made once with its first shape: a Rigidbody's with its mass and the velocities and
    // force it gathered while it waited, a static collider's without mass.
    void makeBulletBody(PhysicsBody& b, btCollisionShape& shape) {
        Rigidbody* rb = b.rigidbody;
        btScalar mass = 0;
        btVector3 inertia(0, 0, 0);
        if (rb && !rb->isKinematic_) {
            mass = detail::bodyMass(*rb);
            shape.calculateLocalInertia(mass, inertia);
        }
        // No damping: drag is applied by us, in the game's form.
        b.body.emplace(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        btRigidBody& body = *b.body;
        body.setUserPointer(&b);
        PairBudget::reset(body);
        if (!rb) return;
        if (rb->isKinematic_)
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        applyMotionSettings(b);
        body.setLinearVelocity(toBt(rb->velocity_));
        body.setAngularVelocity(toBt(rb->angularVelocity_));
        if (rb->pendingForce_ != Vec3(0)) body.applyCentralForce(toBt(rb->pendingForce_));
        rb->pendingForce_ = Vec3(0);
    }

    // Everything a Rigidbody's settings decide: mass, then motion.
    void applySettings(PhysicsBody& b) {
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        const int flags = body.getCollisionFlags();
        if (rb.isKinematic_) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            const btScalar mass = detail::bodyMass(rb);
            btVector3 inertia(0, 0, 0);
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
        }
        body.updateInertiaTensor();
        applyMotionSettings(b);
    }

    // Sweeping, gravity and frozen axes.
    void applyMotionSettings(PhysicsBody& b) {
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        // A continuous body sweeps its motion once it moves more than half its thickness in a step.
        if (!rb.isKinematic_) {
            if (rb.collisionDetection_ == CollisionDetection::Continuous) {
                btVector3 lo, hi;
                body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
                const btVector3 half = (hi - lo) * 0.5f;
                const float minHalf = std::min({half.x(), half.y(), half.z()});
                body.setCcdMotionThreshold(minHalf);
                body.setCcdSweptSphereRadius(minHalf * 0.8f);
            } else {
                body.setCcdMotionThreshold(0);
            }
        }
        if (rb.useGravity_) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(toBt(kGravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        const uint32_t k = rb.constraints_;
        body.setLinearFactor(toBt(detail::linearFactorOf(k)));
        body.setAngularFactor(toBt(detail::angularFactorOf(k)));
    }

    void addToWorld(PhysicsBody& b) {
        btRigidBody& body = *b.body;
        const btTransform pose = poseOf(b);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        int group = btBroadphaseProxy::DefaultFilter;
        int mask = btBroadphaseProxy::AllFilter;
        if (b.colliders.empty()) {
            group = mask = 0;  // a body without colliders touches nothing
        } else if (b.isStatic() || b.rigidbody->isKinematic_) {
            group = btBroadphaseProxy::StaticFilter;
            mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        }
        world.addRigidBody(&body, group, mask);
        b.inWorld = true;
        b.moving = false;
        b.syncedVersion = b.owner->transform().worldVersion();
        if (!body.isStaticOrKinematicObject()) body.activate(true);
    }

    void removeFromWorld(PhysicsBody& b) {
        world.removeRigidBody(&*b.body);
        b.inWorld = false;
        b.moving = false;
    }

    // Bullet takes a body out by searching every pair for its own, once per body: for a whole level that
    // is hundreds of passes over thousands of pairs. The pairs of many leaving bodies go in one pass first,
    // and each removal then finds little left to search.
    void dropPairsOf(const std::vector<PhysicsBody*>& bodiesLeaving) {
        if (bodiesLeaving.size() < 16) return;  // a few bodies: their own searches cost less
        struct Drop : btOverlapCallback {
            std::vector<const btBroadphaseProxy*> proxies;  // sorted
            bool leaves(const btBroadphaseProxy* p) const {
                return std::binary_search(proxies.begin(), proxies.end(), p);
            }
            bool processOverlap(btBroadphasePair& pair) override {
                return leaves(pair.m_pProxy0) || leaves(pair.m_pProxy1);
            }
        } drop;
        for (PhysicsBody* b : bodiesLeaving)
            if (b->body && b->body->getBroadphaseHandle()) drop.proxies.push_back(b->body->getBroadphaseHandle());
        std::sort(drop.proxies.begin(), drop.proxies.end());
        broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
    }

    // Wakes every dynamic body in contact with a body in `toWake`.
    void wakeNeighbours() {
        if (toWake.empty()) return;
        for (PhysicsBody* b : toWake) b->wakeNeighbours = true;
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            PhysicsBody* a = bodyOf(m->getBody0());
            PhysicsBody* c = bodyOf(m->getBody1());
            if (a && a->wakeNeighbours) m->getBody1()->activate();
            if (c && c->wakeNeighbours) m->getBody0()->activate();
        }
        for (PhysicsBody* b : toWake) b->wakeNeighbours = false;
        toWake.clear();
    }

    // ---- the flush: structure changes made since the last one take effect ---------------------

    void flush() {
        if (queue.empty() && homeless.empty()) return;
        // Bodies leaving the simulation: what rests on them wakes; their remaining colliders move on.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            PhysicsBody& b = *queue[i];
            if (b.wanted && !b.dead) continue;
            if (b.inWorld) toWake.push_back(&b);
            for (Collider* c : b.colliders) {
                c->attached_ = nullptr;
                addHomeless(*c);
            }
            b.colliders.clear();
        }
        wakeNeighbours();
        // Bodies joining: the colliders below them may belong to them now.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            PhysicsBody& b = *queue[i];
            if (b.wanted && !b.dead && !b.inWorld && b.rigidbody) gatherColliders(*b.owner, true);
        }
        for (std::size_t i = 0; i < homeless.size(); ++i) {
            Collider& c = *homeless[i];
            c.pendingHome_ = false;
            if (!c.live_) continue;
            PhysicsBody* home = homeOf(c);
            if (home && c.attached_ == home) continue;
            if (!home && c.attached_ && c.attached_->isStatic()) continue;
            detach(c);
            if (!home) {
                home = &newBody(c.gameObject(), nullptr);
                home->wanted = true;
            }
            home->colliders.push_back(&c);
            c.attached_ = home;
            markDirty(*home);
        }
        homeless.clear();
        leaving.clear();
        for (PhysicsBody* b : queue)
            if ((!b->wanted || b->dead) && b->inWorld) leaving.push_back(b);
        dropPairsOf(leaving);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            PhysicsBody& b = *queue[i];
            b.queued = false;
            if (!b.wanted || b.dead) {
                if (b.inWorld) removeFromWorld(b);
                continue;
            }
            if (b.shapeDirty) rebuildShape(b);
            if (!b.inWorld) addToWorld(b);
        }
        queue.clear();
        wakeNeighbours();
        freeDead();
    }

    void freeDead() {
        for (std::size_t i = 0; i < bodies.size();) {
            PhysicsBody& b = *bodies[i];
            if (!b.dead || b.queued) {
                ++i;
                continue;
            }
            if (b.inWorld) removeFromWorld(b);
            if (b.rigidbody) b.rigidbody->body_ = nullptr;
            bodies[i] = std::move(bodies.back());
            bodies[i]->slot = i;
            bodies.pop_back();
        }
    }

    // ---- the step ------------------------------------------------------------------------------

    // Game code may have moved objects, resized them or moved colliders inside a body since the last step.
    void pushChangedTransforms(float dt) {
        for (auto& owned : bodies) {
            PhysicsBody& b = *owned;
            if (!b.inWorld) continue;
            const Transform& t = b.owner->transform();
            const uint64_t version = t.worldVersion();
            const bool moved = version != b.syncedVersion;
            if (moved || b.hasChildColliders) {
                bool reshape = false;
                for (Collider* c : b.colliders) {
                    const Transform& ct = c->transform();
                    if (moved && ct.lossyScale() != c->builtScale_) reshape = true;
                    if (&c->gameObject() != b.owner && ct.worldVersion() - version != c->builtRelVersion_)
                        reshape = true;
                }
                if (reshape) rebuildShape(b);
            }
            btRigidBody& body = *b.body;
            if (moved) {
                b.syncedVersion = version;
                const btTransform pose = poseOf(b);
                body.setWorldTransform(pose);
                if (b.isStatic() || b.rigidbody->isKinematic_) {
                    // Moved by code: Bullet derives its velocity from the jump, so it pushes and carries
                    // what it touches. A static collider becomes kinematic for this.
                    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                    if (b.teleported) limitJumpSpeed(body, dt);
                    body.forceActivationState(ACTIVE_TAG);
                    body.setDeactivationTime(0);
                    b.moving = true;
                } else {
                    body.setInterpolationWorldTransform(pose);
                    body.activate(true);
                }
                toWake.push_back(&b);
            } else if (b.moving) {
                // Still this step: no velocity, and back to sleep until code moves it again.
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setInterpolationWorldTransform(body.getWorldTransform());
                body.forceActivationState(ISLAND_SLEEPING);
                b.moving = false;
            }
            b.teleported = false;
        }
        wakeNeighbours();
    }

    // Bullet takes a code-moved body's speed from where it was at the last step to where it is now; for a
    // jump, that start is moved up to kTeleportPushSpeed × dt behind the new pose, so the push is capped.
    // Whatever overlap remains is pushed out by the solver's position correction, which adds no speed.
    static void limitJumpSpeed(btRigidBody& body, float dt) {
        btTransform from = body.getInterpolationWorldTransform();
        const btVector3 to = body.getWorldTransform().getOrigin();
        const btVector3 jump = to - from.getOrigin();
        const btScalar reach = kTeleportPushSpeed * dt;
        const btScalar length = jump.length();
        if (!(length > reach)) return;
        from.setOrigin(to - jump * (reach / length));
        body.setInterpolationWorldTransform(from);
    }

    // Poses of moving dynamic bodies go back to their objects; then drag.
    void pullPoses(float dt) {
        for (auto& owned : bodies) {
            PhysicsBody& b = *owned;
            if (!b.inWorld || !b.rigidbody || b.rigidbody->isKinematic_) continue;
            btRigidBody& body = *b.body;
            if (!body.isActive()) continue;
            const btTransform& pose = body.getWorldTransform();
            Transform& t = b.owner->transform();
            t.setPosition(fromBt(pose.getOrigin()));
            t.setRotation(fromBt(pose.getRotation()));
            b.syncedVersion = t.worldVersion();
            const Rigidbody& rb = *b.rigidbody;
            if (rb.drag_ != 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rb.drag_ * dt));
            if (rb.angularDrag_ != 0)
                body.setAngularVelocity(body.getAngularVelocity() / (1 + rb.angularDrag_ * dt));
        }
    }

    // Pairs that touch now and did not after the previous (sub)step.
    void collectContactBegins() {
        current.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            PhysicsBody* a = bodyOf(m->getBody0());
            PhysicsBody* b = bodyOf(m->getBody1());
            if (!a || !b || a->dead || b->dead) continue;
            current.push_back({std::min(a->id, b->id), std::max(a->id, b->id), i});
        }
        std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) {
            if (x.lo != y.lo) return x.lo < y.lo;
            if (x.hi != y.hi) return x.hi < y.hi;
            return x.manifold < y.manifold;
        });
        // Both lists are sorted: one walk along the previous step's pairs finds the new ones.
        std::vector<std::pair<uint64_t, uint64_t>>& now = touchingNext;
        now.clear();
        auto before = touching.begin();
        for (const Touch& t : current) {
            const std::pair<uint64_t, uint64_t> pair(t.lo, t.hi);
            if (!now.empty() && now.back() == pair) continue;  // a second manifold of the same pair
            now.push_back(pair);
            while (before != touching.end() && *before < pair) ++before;
            if (before != touching.end() && *before == pair) continue;
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(t.manifold);
            int deepest = 0;
            for (int k = 1; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                    deepest = k;
            const btManifoldPoint& p = m->getContactPoint(deepest);
            events.push_back({ObjectRef(bodyOf(m->getBody0())->owner),
                              ObjectRef(bodyOf(m->getBody1())->owner),
                              fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                              fromBt(p.m_normalWorldOnB)});
        }
        touching.swap(now);
    }

    // Handlers may deactivate or destroy either object; the events hold weak handles.
    void deliverContactBegins() {
        std::vector<ContactEvent> due;
        due.swap(events);
        for (const ContactEvent& e : due) {
            if (GameObject* a = e.a.get()) a->sendCollisionEnter(Collision{e.b, e.point, e.normalOnB});
            if (GameObject* b = e.b.get()) b->sendCollisionEnter(Collision{e.a, e.point, -e.normalOnB});
        }
    }

    void step(float dt) {
        flush();
        pushChangedTransforms(dt);
        solver_settings::step(world, dt);  // collects the contact begins of each substep
        pullPoses(dt);
        deliverContactBegins();
    }
};

// ---- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    return engine.requireSystem<PhysicsWorld>("PhysicsWorld");
}

PhysicsWorld& installPhysics(Engine& engine) {
    return engine.addSystem<PhysicsWorld>(engine);
}

void PhysicsWorld::afterFixedUpdate(float dt) {
    impl_->step(dt);
}

int PhysicsWorld::substeps() {
    return solver_settings::kSubsteps;
}

std::size_t PhysicsWorld::objectCount() {
    impl_->flush();
    return std::size_t(impl_->world.getNumCollisionObjects());
}

std::size_t PhysicsWorld::pairCount() {
    impl_->flush();
    return std::size_t(impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask) {
    impl_->flush();
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / len * distance);
    LayerRayCallback cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.hit;
    hit.gameObject = &cb.hit->gameObject();
    hit.rigidbody = cb.hit->attachedRigidbody();
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * distance;
    return hit;
}

void PhysicsWorld::teleport(GameObject& object) {
    impl_->flush();
    PhysicsBody* b = Impl::liveBodyOn(object);
    if (!b)
        for (const auto& comp : object.components())
            if (auto* c = detail::componentAs<Collider>(comp.get());
                c && c->attached_ && c->attached_->owner == &object)
                b = c->attached_;
    if (b) b->teleported = true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    impl_->flush();
    btSphereShape shape(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb(&probe);
    impl_->world.contactTest(&probe, cb);
    std::vector<Collider*>& found = cb.found;
    std::erase_if(found, [&](Collider* c) { return !(layerMask & (1u << c->gameObject().layer())); });
    auto key = [](const Collider* c) {
        const GameObject& o = c->gameObject();
        std::size_t slot = 0;
        while (o.components()[slot].get() != c) ++slot;
        return std::pair(o.serial(), slot);
    };
    std::sort(found.begin(), found.end(), [&](Collider* a, Collider* b) { return key(a) < key(b); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// ---- component notifications -------------------------------------------------------------------

void PhysicsWorld::rigidbodyEnabled(Rigidbody& rb) {
    rb.live_ = true;
    if (!rb.body_) {
        // Its Bullet body is made at the next flush, with its shape; the velocities wait in the Rigidbody.
        rb.body_ = &impl_->newBody(rb.gameObject(), &rb);
    }
    rb.body_->wanted = true;
    impl_->markDirty(*rb.body_);
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody& rb) {
    rb.live_ = false;
    if (!rb.body_) return;
    if (const btRigidBody* body = rb.bulletBody()) {
        rb.velocity_ = fromBt(body->getLinearVelocity());
        rb.angularVelocity_ = fromBt(body->getAngularVelocity());
    }
    rb.body_->wanted = false;
    impl_->enqueue(*rb.body_);
}

void PhysicsWorld::rigidbodyDestroyed(Rigidbody& rb) {
    rb.live_ = false;
    PhysicsBody* b = rb.body_;
    if (!b) return;
    rb.body_ = nullptr;
    // Colliders left on live objects (the body alone was removed) become static or join a body above.
    for (Collider* c : b->colliders) {
        c->attached_ = nullptr;
        impl_->addHomeless(*c);
    }
    b->colliders.clear();
    b->rigidbody = nullptr;
    b->owner = nullptr;
    b->wanted = false;
    b->dead = true;
    impl_->enqueue(*b);
}

void PhysicsWorld::rigidbodySettingsChanged(Rigidbody& rb, bool kinematicChanged) {
    PhysicsBody* b = rb.body_;
    if (!b || !b->body) return;  // the settings are read when its Bullet body is made
    btRigidBody& body = *b->body;
    const bool reAdd = kinematicChanged && b->inWorld;
    if (reAdd) impl_->removeFromWorld(*b);
    impl_->applySettings(*b);
    if (kinematicChanged && rb.isKinematic_) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (reAdd) {
        impl_->addToWorld(*b);
        impl_->toWake.push_back(b);
    }
    if (!body.isStaticOrKinematicObject()) body.activate(true);
}

void PhysicsWorld::colliderEnabled(Collider& c) {
    c.live_ = true;
    impl_->addHomeless(c);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    c.live_ = false;
    impl_->detach(c);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    c.live_ = false;
    impl_->detach(c);
    if (c.pendingHome_) std::erase(impl_->homeless, &c);
    c.pendingHome_ = false;
}

void PhysicsWorld::colliderShapeChanged(Collider& c) {
    if (c.attached_) impl_->markDirty(*c.attached_);
}

}  // namespace rubble
