// The bot in the tutorial: each lesson shows one highlighted control or checkpoint, and the
// bot does what it shows, as a new player does: OK and Next on the panels, the walk to the
// checkpoint, claw then fire on the goat, the meal, the jump, the take-off, the flying
// checkpoints, the landing and the finish.
#include <cmath>

#include "bot/BotPlayer.hpp"
#include "platform/GameObject.hpp"
#include "tutorial/GameTutorial.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

GameObject* Child(const Ref<GameObject>& panel, const char* name) {
  return panel ? panel->FindDescendant(name) : nullptr;
}

}  // namespace

BotPlayer::Act BotPlayer::DecideTutorial(const BotView& v) {
  GameTutorial* t = GameTutorial::Instance.get();
  if (!t || !t->gameObject().activeInHierarchy()) {
    task_ = "waiting for the tutorial";
    return {};
  }
  // The lesson panels: read, then OK or Next.
  for (GameObject* b : {Child(t->ObjectivePanel, "ObjectiveOkButton"), t->ObjectivePanelNextButton.get(),
                        Child(t->JoystickIntroImage, "JoystickOkButton"), Child(t->AttackButtonIntroImage, "AttackOkButton")}) {
    if (BotHands::CanPress(b)) {
      task_ = "reading the lesson";
      return {{}, 0, b};
    }
  }
  if (!v.self.present || v.self.busy) return {};
  if (BotHands::CanPress(t->EatButton.get())) {
    task_ = "eating the goat";
    return {{}, 0, t->EatButton.get()};
  }
  if (Shown(t->Goat)) {
    const auto* h = t->Goat->GetComponent<Tarv_Health>();
    if (h && !h->isdead) {
      task_ = "hunting the goat";
      BotView lesson = v;  // the lesson's own claw and fire buttons stand in for the HUD's
      lesson.claw = t->ClawAttackButton.get();
      lesson.fire = t->FireButton.get();
      const glm::vec3 at = t->Goat->transform().position();
      return Fight(lesson, at, at, 0.5f);
    }
    task_ = "waiting for the meal";
    return {};
  }
  if (BotHands::CanPress(t->JumpButton.get()) && !t->Flyied) {
    task_ = "jumping";
    return {{}, 0, t->JumpButton.get()};
  }
  GameObject* flyTarget = nullptr;
  for (const Ref<GameObject>& f : {t->FlyTrigger1, t->FlyTrigger2, t->FlyTrigger3})
    if (Shown(f)) flyTarget = f.get();
  GameObject* fly = t->FlyButton.get();
  if (!v.self.flying && !t->Flyied && BotHands::CanPress(fly)) {
    task_ = "taking off";
    return {{}, 0, fly};
  }
  if (v.self.flying && flyTarget) {
    task_ = "flying to " + flyTarget->name;
    const glm::vec3 goal = MiddleOf(*flyTarget);
    glm::vec3 d = goal - v.self.position;
    const int climb = d.y > 2.0f ? 1 : (d.y < -2.0f ? -1 : 0);
    d.y = 0;
    if (glm::length(d) < 1.0f) return {{}, 0, nullptr, climb};
    return {d, 1.0f, nullptr, climb};
  }
  if (v.self.flying && BotHands::CanPress(fly)) {
    task_ = "landing";
    return {{}, 0, fly};
  }
  if (v.self.flying) return {};
  for (const Ref<GameObject>& c : {t->Trigger1st, t->Trigger2nd, t->Trigger3rd, t->HomeTrigger}) {
    if (!Shown(c)) continue;
    task_ = "walking to " + c->name;
    return GoTo(v, MiddleOf(*c.get()), 0.3f, true);
  }
  task_ = "waiting for the next lesson";
  return {};
}

}  // namespace wr
