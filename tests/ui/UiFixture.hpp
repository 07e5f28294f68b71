#pragma once
// A live engine with the UI system in it, and small builders for canvases and widgets placed
// in canvas units from the bottom-left corner.

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace wr::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() { engine.AddSystem(&ui); }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // An element at (x, y) of its parent's bottom-left corner, `w` by `h` canvas units.
  static GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Place({0, 0}, {w, h}, {x, y});
    return o;
  }
  static Image* Picture(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    return Box(parent, name, x, y, w, h)->AddComponent<Image>();
  }
  // A button that counts its clicks in `clicks[name]`-style counters the test keeps.
  static Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                            int* clicks) {
    GameObject* o = Box(parent, name, x, y, w, h);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Down(glm::vec2 p, int id = 0) { Send(PointerEvent::Kind::Down, p, id); }
  void Move(glm::vec2 p, int id = 0) { Send(PointerEvent::Kind::Move, p, id); }
  void Up(glm::vec2 p, int id = 0) { Send(PointerEvent::Kind::Up, p, id); }
  void Click(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  void Send(PointerEvent::Kind kind, glm::vec2 p, int id) {
    ui.QueuePointer(kind, p, id);
    ui.Flush();
  }

  UiSystem ui;    // outlives the engine, as in a game
  Engine engine;
};

}  // namespace wr::test
