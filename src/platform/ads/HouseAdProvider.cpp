/*
 * Draws the banners and shows that the scripted base class manages. The base calls Present or
 * DrawBanner to add a panel, and Dismiss or EraseBanner to take it away; panels are matched by id.
 * Each frame PostUpdate lets the base deliver its due answers, removes panels marked as gone, then
 * moves the countdowns on. Control returns to the base through Finish, when enough time has
 * passed, and through Close, when the player presses the button; the base then schedules the
 * game's callbacks.
 */
#include "platform/ads/HouseAdProvider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

constexpr Color kInk{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

RectTransform* Place(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->Place(anchor, size, at);
  return rect;
}

// Raycasts are turned off here and in Words, so decoration does not catch presses meant for the
// button or the backdrop beneath it. An empty picture name leaves a plain tinted rectangle, as the
// countdown's backing uses.
Image* Picture(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at,
               const std::string& picture, Color color) {
  auto* image = Place(parent, name, anchor, size, at)->gameObject().AddComponent<Image>();
  image->picture = picture;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

Text* Words(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 size,
            glm::vec2 at, int fontSize, Color color, bool title, TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = Place(parent, name, anchor, size, at)->gameObject().AddComponent<Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->font = title ? FontFace::Title : FontFace::Body;
  label->alignment = alignment;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

// The face keeps its raycast target, since it is what the player presses; the caption on top lets
// presses through. The caption's font size is 0.4 of the button's height, so a 90-unit button gets
// size 36.
Button* CloseButton(GameObject* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 at, Color color) {
  auto* face = Place(parent, "CloseButton", anchor, size, at)->gameObject().AddComponent<Image>();
  face->color = color;
  auto* button = face->gameObject().AddComponent<Button>();
  Words(&face->gameObject(), "Caption", "CLOSE", {0.5f, 0.5f}, size, {0, 0}, static_cast<int>(size.y * 0.4f),
        {0.1f, 0.07f, 0.03f, 1}, true);
  return button;
}

const char* PanelName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "Banner";
    case AdKind::LargeBanner: return "LargeBanner";
    case AdKind::Interstitial: return "Interstitial";
    case AdKind::Rewarded: return "Rewarded";
    case AdKind::Video: return "Video";
    case AdKind::RewardedVideo: return "RewardedVideo";
  }
  return "Advert";
}

// Decides which countdown Tick runs: paying kinds can be closed from the start, the others only
// after closeAfter.
bool Pays(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedVideo; }

// Rounds up, so 4.2 seconds left reads as 5 and the count reaches 0 only when the time is up. The
// tiny subtraction absorbs floating-point noise: 3.0000000001 gives 3 instead of 4. Negative
// values give 0.
int WholeSecondsLeft(double left) { return std::max(0, static_cast<int>(std::ceil(left - 1e-9))); }

// Deactivates the object first, so it stops showing whatever the moment Destroy takes effect. An
// empty reference is skipped.
void TakeOff(const Ref<GameObject>& object) {
  if (!object) return;
  object->SetActive(false);
  Destroy(object.get());
}

}  // namespace

HouseAdProvider::HouseAdProvider(HouseAdTiming timing, HouseAdLook look)
    : timing_(timing), look_(std::move(look)) {
  // The base class times its load answers by its own loadDelay, so the configured value has to be
  // copied there.
  loadDelay = timing_.loadDelay;
}

// Builds the canvas when the first panel needs it and reuses it for later ones. Without
// DontDestroyOnLoad a scene change would take open adverts with it while panels_ still listed
// them.
GameObject* HouseAdProvider::Root() {
  if (!root_) {
    GameObject* o = GameObject::Create("HouseAds");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    canvas->sortingOrder = kSortingOrder;
    DontDestroyOnLoad(o);
    root_ = o;
  }
  return root_.get();
}

// Both paying kinds share one creative, and so do all units of a kind.
const HouseAdCreative& HouseAdProvider::CreativeFor(AdKind kind) const {
  switch (kind) {
    case AdKind::Banner: return look_.banner;
    case AdKind::LargeBanner: return look_.largeBanner;
    case AdKind::Interstitial: return look_.interstitial;
    case AdKind::Video: return look_.video;
    case AdKind::Rewarded:
    case AdKind::RewardedVideo: return look_.rewarded;
  }
  return look_.banner;
}

// Affects only the badge's wording. Test mode marks every unit; otherwise the unit must match a
// listed identifier exactly.
bool HouseAdProvider::IsTestAdvert(const std::string& unit) const {
  return IsTestMode() || std::find(look_.testUnits.begin(), look_.testUnits.end(), unit) != look_.testUnits.end();
}

void HouseAdProvider::BuildBanner(Panel& panel, GameObject* root) {
  const HouseAdCreative& c = CreativeFor(panel.kind);
  auto* back = GameObject::Create(PanelName(panel.kind), root)->AddComponent<RectTransform>();
  GameObject* o = &back->gameObject();
  o->AddComponent<Image>()->color = c.background;
  const bool strip = panel.kind == AdKind::Banner;
  if (strip) {
    // Full width along the top edge, as an adaptive banner sits.
    back->anchorMin = {0, 1};
    back->anchorMax = {1, 1};
    back->pivot = {0.5f, 1};
    // The zero is extra width beyond the stretched anchors, so the strip stays as wide as the
    // canvas. The height is the shared constant, which the game's top row also steps down by.
    back->sizeDelta = {0, kAdaptiveBannerHeight};
    back->anchoredPosition = {0, 0};
    if (!c.picture.empty()) Picture(o, "Picture", {0, 0.5f}, {84, 84}, {40, 0}, c.picture, Color::White());
    Words(o, "Headline", c.headline, {0, 0.5f}, {400, 90}, {150, 0}, 44, c.accent, true, TextAnchor::MiddleLeft);
    Words(o, "Body", c.body, {0, 0.5f}, {1100, 90}, {570, 0}, 30, kInk, false, TextAnchor::MiddleLeft);
  } else {
    back->Place({0, 0}, {300, 250}, {0, 0});
    if (!c.picture.empty()) Picture(o, "Picture", {0.5f, 1}, {110, 110}, {0, -65}, c.picture, Color::White());
    Words(o, "Headline", c.headline, {0.5f, 0.5f}, {290, 44}, {0, -12}, 26, c.accent, true);
    Words(o, "Body", c.body, {0.5f, 0}, {280, 60}, {0, 36}, 18, kInk, false);
  }
  Words(o, "AdMark", IsTestAdvert(panel.unit) ? "TEST AD" : "AD", strip ? glm::vec2{1, 1} : glm::vec2{1, 0},
        {110, 28}, strip ? glm::vec2{-60, -16} : glm::vec2{-55, 14}, 20, kInk, true);
  panel.object = o;
}

// Fills in the panel's countdown, closeButton and object, which Tick and the removal code rely on,
// then runs Tick once by hand.
void HouseAdProvider::BuildFullScreen(Panel& panel, GameObject* root) {
  const HouseAdCreative& c = CreativeFor(panel.kind);
  auto* back = GameObject::Create(PanelName(panel.kind), root)->AddComponent<RectTransform>();
  back->Stretch();
  GameObject* o = &back->gameObject();
  o->AddComponent<Image>()->color = c.background;  // takes every press meant for the game below
  if (!c.picture.empty()) Picture(o, "Picture", {0.5f, 0.5f}, {420, 420}, {-420, 0}, c.picture, Color::White());
  Words(o, "Headline", c.headline, {0.5f, 0.5f}, {1000, 140}, {260, 150}, 66, c.accent, true);
  Words(o, "Body", c.body, {0.5f, 0.5f}, {900, 200}, {260, -30}, 40, kInk, false);
  Picture(o, "CountdownBack", {0.5f, 0}, {640, 90}, {0, 110}, "", kShade);
  panel.countdown = Words(o, "Countdown", "", {0.5f, 0}, {640, 90}, {0, 110}, 44, kInk, true);
  Words(o, "AdMark", IsTestAdvert(panel.unit) ? "TEST AD" : "AD", {0, 1}, {200, 60}, {130, -60}, 32, kInk, true);
  Button* close = CloseButton(o, {1, 1}, {220, 90}, {-150, -75}, c.accent);
  // The button belongs to the canvas and could outlive the provider, so the handler tests the life
  // token before it touches this. It captures the id and not the panel, because panels_ moves its
  // elements as it grows and shrinks.
  std::weak_ptr<int> life = this->life();
  const int id = panel.id;
  close->onClick.AddListener([this, life, id] {
    if (!life.expired()) Close(id);
  });
  panel.closeButton = &close->gameObject();
  panel.object = o;
  // Sets the first text and the button's state before a frame is drawn. With the default timing,
  // at zero seconds a rewarded advert reads "Reward in 5" with the button showing, and an
  // interstitial reads "Close in 3" with it hidden.
  Tick(panel, panel.openedAt);
}

void HouseAdProvider::Build(Panel& panel) {
  GameObject* root = Root();
  if (panel.fullScreen) BuildFullScreen(panel, root);
  else BuildBanner(panel, root);
}

// The panel is stored before it is built, so Build fills in the stored copy. The base has already
// listed the show by now, so a Finish from the first Tick can find it.
void HouseAdProvider::Present(const Showing& showing) {
  Panel p;
  p.id = showing.id;
  p.kind = showing.kind;
  p.unit = showing.unit;
  p.fullScreen = true;
  p.openedAt = showing.openedAt;
  panels_.push_back(p);
  Build(panels_.back());
}

// The position is not used: the kind alone decides where a banner sits. As fullScreen stays false,
// Tick passes over the panel.
void HouseAdProvider::DrawBanner(int bannerId, AdKind kind, const std::string& unit, AdPosition) {
  Panel p;
  p.id = bannerId;
  p.kind = kind;
  p.unit = unit;
  p.openedAt = Now();
  panels_.push_back(p);
  Build(panels_.back());
}

// Does nothing for a show that was never drawn, such as one settled by a queued outcome.
void HouseAdProvider::Dismiss(int showingId) {
  for (Panel& p : panels_)
    if (p.fullScreen && p.id == showingId) p.gone = true;
  // The predicate also takes the object off the screen. That works because it is applied exactly
  // once to each element. Banners marked earlier go in the same sweep.
  std::erase_if(panels_, [](const Panel& p) {
    if (p.gone) TakeOff(p.object);
    return p.gone;
  });
}

void HouseAdProvider::EraseBanner(int bannerId, bool now) {
  for (Panel& p : panels_)
    if (!p.fullScreen && p.id == bannerId) p.gone = true;
  if (!now) return;  // the handle is being freed, perhaps with the engine: next frame
  std::erase_if(panels_, [](const Panel& p) {
    if (p.gone) TakeOff(p.object);
    return p.gone;
  });
}

// Safe to repeat with the same time: text and button are touched only when they change, though
// this runs each frame.
void HouseAdProvider::Tick(Panel& panel, double now) {
  if (!panel.fullScreen || !panel.countdown) return;
  const double t = now - panel.openedAt;
  bool closable = true;
  std::string line;
  if (Pays(panel.kind)) {
    if (t >= timing_.rewardAfter) {
      // Called again on each frame until the advert closes; Finish ignores the repeats, so the
      // reward is paid once.
      Finish(panel.id);
      line = "Reward earned!";
    } else {
      line = "Reward in " + std::to_string(WholeSecondsLeft(timing_.rewardAfter - t));
    }
  } else {
    closable = t >= timing_.closeAfter;
    // Marks the video as watched. With the defaults the button appears at 3 seconds and this
    // happens at 5, so closing at 4 counts as skipped and closing at 6 as completed. An
    // interstitial is never marked.
    if (panel.kind == AdKind::Video && t >= timing_.videoLength) Finish(panel.id);
    if (!closable) line = "Close in " + std::to_string(WholeSecondsLeft(timing_.closeAfter - t));
  }
  if (panel.countdown->text() != line) panel.countdown->SetText(line);
  if (panel.closeButton && panel.closeButton->activeSelf() != closable) panel.closeButton->SetActive(closable);
}

void HouseAdProvider::PostUpdate() {
  // Goes first because the answers it delivers can add panels or mark them as gone; the sweep and
  // the ticks below then see this frame's state.
  ScriptedAdProvider::PostUpdate();
  std::erase_if(panels_, [](const Panel& p) {
    if (p.gone) TakeOff(p.object);
    return p.gone;
  });
  // Read after the answers have run, since one of them may have opened a show. An earlier reading
  // could precede its openedAt and make a 5-second count flash 6.
  const double now = Now();
  // Tick may close nothing, but Finish schedules; iterate by index in case panels change.
  for (std::size_t i = 0; i < panels_.size(); ++i) Tick(panels_[i], now);
}

}  // namespace wr
