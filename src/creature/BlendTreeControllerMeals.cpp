// The creature's meals and its death: eating a carcass, the heal after catching prey, and the
// end of the play that death brings.

#include <cmath>
#include <string>

#include "audio/AudioManager.hpp"
#include "creature/BlendTreeController.hpp"
#include "creature/HealthBar.hpp"
#include "creature/TriggerCheck.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

bool OnTutorialLevel() { return MainMenu::levelNumber == 1; }

void ShowMealObject(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

GameUIManager* Hud() { return GameUIManager::Instance.get(); }

// A whole number of points prints without a fraction ("25").
std::string Points(float value) { return Log::Number(value); }

}  // namespace

std::string BlendTreeController::HealText() const { return "Health+ " + Points(EatHeal); }

Tarv_Health* BlendTreeController::Health() const { return gameObject().GetComponent<Tarv_Health>(); }

// On the tutorial level a meal is only the stop, the hidden button, the "Eat" trigger and the
// sound: no carcass is looked up and no healing routine starts. Elsewhere a missing carcass ends
// the call early, after the creature has already been stopped.
void BlendTreeController::Eat() {
  if (_isDead) return;
  StopInPlace();
  const bool tutorial = OnTutorialLevel();
  if (!tutorial) {
    GameObject* carcass = TriggerCheck::DeadAnimal.get();
    if (!carcass) {
      // The carcass went away since the button appeared: there is nothing left to eat.
      if (GameManager::instance) ShowMealObject(GameManager::instance->EatButton, false);
      return;
    }
    if (LionJaw) {
      carcass->SetParent(LionJaw.get(), true);
      carcass->transform().SetLocalPosition(LionJaw->transform().localPosition());
    }
    GameObject* volume = TriggerCheck::FoodCollider.get();
    // The name label needs an EnemyAI on the food volume or above it; without one the meal goes on
    // and still heals, just with no caption.
    if (EnemyAI* animal = volume ? volume->GetComponentInParent<EnemyAI>() : nullptr) {
      if (Hud() && Hud()->EatingAnimName) Hud()->EatingAnimName->SetText(animal->EnemyNameString);
      if (Hud()) ShowMealObject(Hud()->EatingTxtContainer, true);
    }
  }
  if (GameManager::instance) ShowMealObject(GameManager::instance->EatButton, false);
  if (animator) animator->SetTrigger("Eat");
  if (AudioManager::instance) AudioManager::instance->PlaySound("Eating");
  if (!tutorial) {
    ShowMealObject(TriggerCheck::FoodCollider, false);
    StartRoutine(EatingCoroutine());
  }
}

// Both meals and catches heal through here. At or above the maximum it returns before the pop-up
// and the log line, so a full creature gets no sign of a heal. With 90 of 100 points and EatHeal
// 25 it ends at 115, and the next call then changes nothing.
void BlendTreeController::Heal(const char* logLine) {
  Tarv_Health* health = Health();
  if (!health || health->HitPoints >= health->MaxHitPoints) return;
  // Not capped: a meal near full health lifts the points above the maximum.
  health->HitPoints += EatHeal;
  if (Hud()) {
    ShowMealObject(Hud()->HealthTextContainer, true);
    if (Hud()->HealthIncreaseText) Hud()->HealthIncreaseText->SetText(HealText());
  }
  if (logLine) Log::Write(logLine);
}

// Heal changes the points but not the bar, so each healing routine must end with this call. Until
// then the bar shows the old value: 3.5 s after a meal's heal, 3 s after a catch's. It also takes
// down the pop-up, whether or not the heal showed one.
void BlendTreeController::RefreshHealthBar() {
  if (Tarv_Health* health = Health(); health && PlayerHealthBar) PlayerHealthBar->UpdateHealthBar(*health);
  if (Hud()) ShowMealObject(Hud()->HealthTextContainer, false);
}

Routine BlendTreeController::EatingCoroutine() {
  Ref<GameObject> carcass = TriggerCheck::DeadAnimal;  // the one being eaten, whatever is entered next
  co_await Wait{0.5};
  if (Hud()) ShowMealObject(Hud()->EatingTxtContainer, false);
  Heal(nullptr);
  co_await Wait{2.0};
  if (!OnTutorialLevel() && carcass) Destroy(carcass.get());
  co_await Wait{1.5};
  RefreshHealthBar();
}

void BlendTreeController::EatingCoroutine1() { StartRoutine(CatchHealCo()); }

Routine BlendTreeController::CatchHealCo() {
  Heal("Health increased after a catch");
  co_await Wait{3.0};
  RefreshHealthBar();
}

// ---- death ----

void BlendTreeController::OnDeath() { StartRoutine(LionDeathCo()); }

Routine BlendTreeController::LionDeathCo() {
  // Set before the wait, so that during the two seconds of the death clip Eat returns at once and
  // the locomotion, which tests this flag in Held, drops its steering intent every frame.
  _isDead = true;
  StopInPlace();
  if (Hud()) Hud()->ControlsOFF();
  if (animator) animator->SetTrigger("Death");
  co_await Wait{2.0};
  // The mode is read after the wait, so the value stored at that moment picks the panel.
  if (keys::ReadModeToPlay(Prefs::Current()) == keys::kModeFree) {
    if (Hud()) Hud()->FreeMCompletePanel();
  } else if (GameManager::instance) {
    GameManager::instance->LevelFailed();
  }
}

}  // namespace wr
