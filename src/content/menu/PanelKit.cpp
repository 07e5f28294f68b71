/*
 * Builds the pieces the economy panels share: hidden pop-ups, buttons that close them, picture
 * boxes and rewarded-advert buttons. A caller makes a pop-up, fills the box that PopupBox finds in
 * it, and gives the outer layer to CloseButton as its target. The advert buttons search for the
 * loader at each press, so it need not exist when the panels are built.
 */
#include "content/menu/PanelKit.hpp"

#include "ads/RewardedAdManager.hpp"
#include "content/ui/UiKit.hpp"
#include "economy/PlayerSelManager.hpp"
#include "economy/RewardAdPanels.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr::econ {

GameObject* Popup(GameObject* parent, const std::string& name, glm::vec2 size) {
  GameObject* layer = &ui::FullPanel(parent, name, {0, 0, 0, 0.6f})->gameObject();
  Image* box = ui::Box(layer, "Box", kCentre, size, {0, 0}, {0.16f, 0.11f, 0.07f, 0.98f});
  (void)box;
  return ui::Hidden(layer);
}

// Depends on the child name "Box" that Popup gives; the two must change together.
GameObject* PopupBox(GameObject* popup) { return popup->FindChild("Box"); }

Button* CloseButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 offset, GameObject* target) {
  Button* b = ui::MakeButton(parent, name, caption, anchor, size, offset, ui::kButtonDark);
  Ref<GameObject> ref(target);
  b->onClick.AddListener([ref] {
    PlayNamedSound("ButtonClick");
    Show(ref, false);
  });
  return b;
}

namespace {

RewardedAdManager* FindLoader(GameObject* from) {
  // The menu keeps its loader under its canvas; otherwise any root of the scene may hold it.
  GameObject* root = from;
  while (root->parent()) root = root->parent();
  // The button's own tree is searched first, so a loader there wins over one under another root.
  // Callers must handle null, which means no root holds one.
  if (auto* loader = root->GetComponentInChildren<RewardedAdManager>(true)) return loader;
  if (Scene* scene = root->scene())
    for (const auto& r : scene->roots())
      if (auto* loader = r->GetComponentInChildren<RewardedAdManager>(true)) return loader;
  return nullptr;
}

}  // namespace

void OnPressShowRewardedAd(Button* button, int reward) {
  // The listener outlives this call, so it keeps a Ref and tests it at each press before using the
  // object.
  Ref<GameObject> self(&button->gameObject());
  button->onClick.AddListener([self, reward] {
    if (!self) return;
    if (RewardedAdManager* loader = FindLoader(self.get()))
      loader->ShowRewardedAd(reward);
    else
      Log::Write("No rewarded-advert loader in this scene for reward " + std::to_string(reward));
  });
}

void OnPressShowUnlockAd(Button* button, PlayerSelManager* selection) {
  Ref<GameObject> self(&button->gameObject());
  Ref<PlayerSelManager> screen(selection);
  button->onClick.AddListener([self, screen] {
    if (!self) return;
    RewardedAdManager* loader = FindLoader(self.get());
    if (!loader) {
      Log::Write("No rewarded-advert loader in this scene for reward 3");
      return;
    }
    // Done before the advert starts, so the link is in place when its reward is handled. A
    // selection already set is kept, and a loader without reward panels still shows the advert.
    if (auto* panels = loader->gameObject().GetComponent<RewardAdPanels>(); panels && !panels->_playerSelManager)
      panels->_playerSelManager = screen;
    loader->ShowRewardedAd(3);
  });
}

GameObject* PictureBox(GameObject* parent, const std::string& name, const std::string& picture, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 offset) {
  Image* image = ui::Box(parent, name, anchor, size, offset, Color::White());
  image->picture = picture;
  // Lets a press on the picture reach what is under it, such as the buy button beneath its coin.
  image->raycastTarget = false;
  return &image->gameObject();
}

}  // namespace wr::econ
