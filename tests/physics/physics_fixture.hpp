#pragma once
// A small world for physics tests: an engine with a physics world, helpers that build bodies,
// volumes and ground, and a behaviour that writes down every report it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/physics/TerrainCollider.hpp"

namespace wr::test {

// Notes "enter Other", "exit Other" and "hit Other" (Other = the other collider's object name).
class Recorder : public Behaviour {
 public:
  std::vector<std::string> lines;
  std::vector<Collision> hits;  // the contact reports, pointers valid only until objects die

  void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.gameObject().name); }
  void OnCollisionEnter(Collision& c) override {
    lines.push_back("hit " + c.gameObject->name);
    hits.push_back(c);
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { engine.AddSystem(&world); }

  // Runs `n` frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
  }

  // A body at `pos` with a sphere of `radius`; gravity off unless asked for.
  Rigidbody* Ball(const std::string& name, glm::vec3 pos, float radius = 0.5f, bool gravity = false) {
    BuildScope scope;
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(pos);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = gravity;
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return rb;
  }

  // A static box (a trigger when asked).
  BoxCollider* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false, int layer = 0) {
    BuildScope scope;
    GameObject* o = GameObject::Create(name);
    o->layer = layer;
    o->transform().SetLocalPosition(pos);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }

  // Flat ground: a terrain of `size` metres with its corner at `corner`.
  Terrain* Ground(glm::vec3 corner = {-50, 0, -50}, float size = 100.0f, int resolution = 11) {
    BuildScope scope;
    GameObject* o = GameObject::Create("Ground");
    o->transform().SetLocalPosition(corner);
    auto* t = o->AddComponent<Terrain>();
    t->SetHeights(HeightField::Flat(size, resolution));
    o->AddComponent<TerrainCollider>();
    return t;
  }

  Engine engine;       // first made, last gone: its shutdown frees the objects
  PhysicsWorld world;  // gone before the objects; they must not call back into it
};

}  // namespace wr::test
