/*
 * Builds physics tests on an Engine owned by the fixture, with the physics world installed into it
 * before the test body runs. Objects made by the helpers live in that engine, and tests keep plain
 * references to them. A collider alone makes a static object; adding a Rigidbody makes a moving
 * one. Time advances through steps(), and the contacts met on the way reach a ContactRecorder as
 * events.
 */
#pragma once
// A small scene for physics tests: an engine with physics, helpers that make ground, boxes and balls,
// and stepping by fixed steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rubble::testing {

constexpr float kStep = 0.02f;

// Records the contact-begin events its object receives.
class ContactRecorder : public Component {
    RUBBLE_COMPONENT(ContactRecorder)
  public:
    std::vector<Collision> contacts;
    std::vector<std::string> others;

  protected:
    void OnCollisionEnter(const Collision& c) override {
        contacts.push_back(c);
        // The name is stored as a string of its own, so the log stays readable after the other
        // object is gone.
        others.push_back(c.other ? c.other->name() : "<gone>");
    }
};

class PhysicsFixture : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay below engine: members are initialised in order of declaration, and installPhysics
    // needs a constructed engine.
    PhysicsWorld& world = installPhysics(engine);

    // By default the top face lies at y = -0.5 + 1 / 2 = 0.
    GameObject& ground(Vec3 position = {0, -0.5f, 0}, Vec3 size = {40, 1, 40}) {
        GameObject& g = engine.createObject("ground");
        g.transform().setPosition(position);
        g.addComponent<BoxCollider>(size);
        return g;
    }
    GameObject& box(Vec3 position, Vec3 size = {1, 1, 1}, std::string name = "box") {
        GameObject& b = engine.createObject(std::move(name));
        b.transform().setPosition(position);
        b.addComponent<Rigidbody>();
        b.addComponent<BoxCollider>(size);
        return b;
    }
    GameObject& ball(Vec3 position, float radius = 0.5f, std::string name = "ball") {
        GameObject& b = engine.createObject(std::move(name));
        b.transform().setPosition(position);
        b.addComponent<Rigidbody>();
        b.addComponent<SphereCollider>(radius);
        return b;
    }
    // Dereferences without a check, so the object must have a Rigidbody.
    static Rigidbody& body(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    static Vec3 pos(GameObject& o) { return o.transform().position(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
};

}  // namespace rubble::testing
