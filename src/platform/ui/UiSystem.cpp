/*
 * Turns queued input into widget calls, and canvases into an ordered list of graphics. Flush
 * passes each entry to HandlePointer or to the focused field. A press is resolved by Raycast,
 * which builds a fresh draw list and searches it from the end. The widget that accepts the press
 * is kept as a capture, through which moves and the release reach it; a second Raycast at the
 * release decides whether it was a click. Captures and focus are held as Ref, since handlers may
 * disable or free widgets along the way.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace wr {

namespace {

using Tints = std::unordered_map<const Graphic*, Color>;

// Walks one canvas depth first and appends its graphics, parents before children. The tints map is
// shared by the whole walk, because a widget may tint a graphic further down.
struct Walker {
  const Canvas* canvas;
  float scale;  // screen pixels per canvas unit
  Tints tints;
  std::vector<UiDrawItem>& out;

  // The group state is passed by value, so what this object's groups change reaches its children
  // but not its siblings.
  void Visit(const GameObject& o, const UiFrame& parent, CanvasGroup::State group) {
    if (!o.activeSelf()) return;
    const UiFrame frame = RectTransform::FrameIn(o, parent);
    const Outline* outline = nullptr;
    // A separate pass, so that a group or outline counts for graphics listed before it on the same
    // object.
    for (const auto& c : o.components()) {
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) group = g->Apply(group);
      if (auto* e = dynamic_cast<const Outline*>(c.get()); e && e->enabled()) outline = e;
    }
    // Widgets tint their graphic, here or further down, once this object's groups are in.
    for (const auto& c : o.components())
      if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->enabled())
        if (const Graphic* g = s->tintedGraphic()) tints[g] = s->TintWithin(group.interactable);
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      const Rect r = frame.canvasRect();
      Color color = g->color;
      if (auto it = tints.find(g); it != tints.end()) color = color * it->second;
      // Group alpha only fades the colour; hit-testing does not look at it, so a fully faded
      // graphic can still take the pointer.
      color.a *= group.alpha;
      out.push_back({g, canvas, scale, frame, {r.min * scale, r.size * scale}, color,
                     g->raycastTarget && group.blocksRaycasts, outline});
    }
    for (const auto& child : o.children()) Visit(*child, frame, group);
  }
};

PointerTarget* TargetOn(Component& c) {
  if (!c.isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerTarget*>(&c);
}

}  // namespace

UiSystem* UiSystem::Find() {
  if (!Engine::Exists()) return nullptr;
  for (EngineSystem* s : Engine::Get().systems())
    if (auto* ui = dynamic_cast<UiSystem*>(s)) return ui;
  return nullptr;
}

void UiSystem::QueuePointer(PointerEvent::Kind kind, glm::vec2 screenPosition, int pointerId) {
  Queued q{Queued::Type::Pointer, {}, {}, {}};
  q.pointer.kind = kind;
  q.pointer.pointerId = pointerId;
  q.pointer.position = screenPosition;
  queue_.push_back(std::move(q));
}

void UiSystem::QueueText(std::string utf8) { queue_.push_back({Queued::Type::Text, {}, std::move(utf8), {}}); }

void UiSystem::QueueKey(UiKey key) { queue_.push_back({Queued::Type::Key, {}, {}, key}); }

void UiSystem::Flush() {
  // What the handlers queue while they run waits for the next flush.
  std::vector<Queued> batch;
  // Walking queue_ itself would break as soon as a handler's push_back moved its entries.
  batch.swap(queue_);
  for (Queued& q : batch) {
    switch (q.type) {
      case Queued::Type::Pointer:
        HandlePointer(q.pointer);
        break;
      case Queued::Type::Text:
        if (InputField* f = focusedField()) f->TypeText(q.text);
        break;
      case Queued::Type::Key:
        if (InputField* f = focusedField()) {
          if (q.key == UiKey::Backspace) {
            f->Backspace();
          } else {
            // Focus is dropped before the field is told, so code run by the end of the edit no
            // longer finds a focused field here.
            focus_.reset();
            if (q.key == UiKey::Cancel) f->CancelEdit();
            else f->DeactivateInputField();
          }
        }
        break;
    }
  }
}

void UiSystem::SceneWillUnload() {
  // Pressed widgets get no release call here. The last positions stay, so a finger held across the
  // unload keeps correct deltas.
  captures_.clear();
  focus_.reset();
}

void UiSystem::BuildDrawList(std::vector<UiDrawItem>& out) const {
  out.clear();
  std::vector<const Canvas*> canvases;
  // Only root canvases are collected: the walk goes down through all active children, so a nested
  // canvas is drawn with its root.
  for (const Canvas* c : Canvas::Active())
    if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay && c->isRootCanvas() && c->gameObject().activeInHierarchy())
      canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->activationSerial() < b->activationSerial();
  });
  for (const Canvas* c : canvases) AppendCanvas(*c, out);
}

void UiSystem::AppendCanvas(const Canvas& canvas, std::vector<UiDrawItem>& out) {
  Walker w{&canvas, canvas.scaleFactor(), {}, out};
  const GameObject& root = canvas.gameObject();
  // Groups above the canvas object still count.
  CanvasGroup::State above = root.parent() ? CanvasGroup::StateOf(*root.parent()) : CanvasGroup::State{};
  // Starts from the parent's state because Visit applies the groups on the canvas object itself;
  // starting from the object's own state would count them twice.
  w.Visit(root, UiFrame{}, above);
}

UiHit UiSystem::Raycast(glm::vec2 p) const {
  std::vector<UiDrawItem> items;
  BuildDrawList(items);
  UiHit hit;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // The upright bounds are a quick first test in screen pixels. The frame test then allows for
    // rotation and works in canvas units: at scale 2, pixel (300, 200) is tested as (150, 100).
    if (!it->raycast || !it->screenRect.Contains(p) || !it->frame.Contains(p / it->scaleFactor)) continue;
    hit.graphic = const_cast<Graphic*>(it->graphic);
    break;
  }
  if (!hit.graphic) return hit;
  // Climbs from the graphic so that a label inside a button finds the button. The hit keeps its
  // graphic even when no widget is found.
  for (GameObject* o = &hit.graphic->gameObject(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (PointerTarget* t = TargetOn(*c)) {
        hit.target = c.get();
        hit.handler = t;
        return hit;
      }
    }
  }
  return hit;
}

InputField* UiSystem::focusedField() const {
  InputField* f = focus_.get();
  // A field can stop editing by itself while focus_ still refers to it, so its own flag is checked
  // as well.
  return f && f->isFocused() ? f : nullptr;
}

void UiSystem::EndEdit() {
  InputField* f = focus_.get();
  focus_.reset();
  if (f) f->DeactivateInputField();
}

UiSystem::Capture* UiSystem::CaptureOf(int pointerId) {
  for (Capture& c : captures_)
    if (c.pointerId == pointerId) return &c;
  return nullptr;
}

void UiSystem::HandlePointer(PointerEvent e) {
  auto last = std::find_if(lastPositions_.begin(), lastPositions_.end(),
                           [&](const LastPosition& l) { return l.pointerId == e.pointerId; });
  if (last == lastPositions_.end()) {
    lastPositions_.push_back({e.pointerId, e.position});
    last = lastPositions_.end() - 1;
  }
  // A press starts with no movement, since the stored position may come from somewhere else
  // entirely. After that, a move from x = 100 to 130 gives a delta of 30.
  e.delta = e.kind == PointerEvent::Kind::Down ? glm::vec2(0.0f) : e.position - last->position;
  last->position = e.position;
  // Touch ids are not reused in order, so a finger is forgotten once it lifts.
  if (e.kind == PointerEvent::Kind::Up) lastPositions_.erase(last);
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      PointerDown(e);
      break;
    case PointerEvent::Kind::Move:
      PointerMove(e);
      break;
    case PointerEvent::Kind::Up:
      PointerUp(e);
      break;
  }
}

void UiSystem::PointerDown(const PointerEvent& e) {
  if (CaptureOf(e.pointerId)) PointerUp(e);  // a lost release: end the old press first
  const UiHit hit = Raycast(e.position);
  // Comes before the AcceptsPointer test, so a press on empty space or on a disabled widget also
  // ends the edit.
  if (focus_ && static_cast<Component*>(focus_.get()) != hit.target) EndEdit();
  if (!hit.handler || !hit.handler->AcceptsPointer()) return;
  // From here on, drags go to this widget even when the pointer leaves its rectangle.
  captures_.push_back({e.pointerId, Ref<Component>(hit.target)});
  hit.handler->OnPointerDown(e);
}

void UiSystem::PointerMove(const PointerEvent& e) {
  Capture* cap = CaptureOf(e.pointerId);
  if (!cap) return;
  Component* target = cap->target.get();
  if (PointerTarget* t = target ? TargetOn(*target) : nullptr) t->OnPointerDrag(e);
}

void UiSystem::PointerUp(const PointerEvent& e) {
  Capture* cap = CaptureOf(e.pointerId);
  if (!cap) return;
  // Copied because cap points into captures_, which the next line erases from. The capture is gone
  // before any handler runs.
  const Ref<Component> pressed = cap->target;
  std::erase_if(captures_, [&](const Capture& c) { return c.pointerId == e.pointerId; });
  // A widget disabled or freed during the press gets neither release nor click; Selectable clears
  // its pressed flag in OnDisable.
  PointerTarget* t = pressed ? TargetOn(*pressed) : nullptr;
  if (!t) return;
  t->OnPointerUp(e);
  // The release handler may have switched the widget off (or freed it); look again.
  if (!pressed || !TargetOn(*pressed)) return;
  const UiHit over = Raycast(e.position);
  // Widgets are compared, not graphics, so pressing a button's label and releasing on its
  // background is still a click.
  if (over.target != pressed.get() || !t->AcceptsPointer()) return;
  t->OnPointerClick(e);
  // Read through the Ref again, because the click handler may have freed the widget. Focus is
  // taken only if the click really started an edit.
  if (auto* field = dynamic_cast<InputField*>(pressed.get()); field && field->isFocused()) focus_ = field;
}

}  // namespace wr
