// Every built panel of every scene, on a wide and a very wide screen, with the top banner on
// the screen and without it: each label's text, measured with the game's fonts, fits its box,
// and no two shown sibling labels, buttons or cards overlap. Hidden panels are checked too, in
// the state the scene built them in.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsManager.hpp"
#include "ads/BannerInset.hpp"
#include "app/Game.hpp"
#include "content/ads/AdsContent.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameUIManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Fonts.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Utf8.hpp"

namespace wr {
namespace {

constexpr float kSlack = 1.0f;  // canvas units a measure may exceed its box by (rounding)

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

const Text* ShownText(const GameObject& o) {
  const auto* t = o.GetComponent<Text>();
  return t && !t->text().empty() && t->color.a > 0 ? t : nullptr;
}

// Why `text` does not fit its box, or empty when it fits.
std::string Misfit(const Text& text) {
  const glm::vec2 box = RectTransform::FrameOf(text.gameObject()).local.size;
  TextStyle style = text.style();
  style.verticalOverflow = VerticalWrap::Overflow;
  const TextLayout layout = Text::LayoutIn(text.text(), style, box);
  std::ostringstream why;
  if (layout.width > box.x + kSlack) why << "needs " << layout.width << " wide";
  if (layout.height > box.y + kSlack) why << (why.tellp() > 0 ? ", " : "") << "needs " << layout.height << " high";
  // A wrapped line that breaks inside a word means the word alone is wider than the box.
  if (style.horizontalOverflow == HorizontalWrap::Wrap) {
    const std::string& s = text.text();
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
      const std::size_t end = layout.lines[i].begin + layout.lines[i].length;
      if (end < s.size() && s[end] != ' ' && s[end] != '\n') {
        why << (why.tellp() > 0 ? ", " : "") << "breaks inside a word";
        break;
      }
    }
  }
  if (why.tellp() == 0) return {};
  why << " in a box of " << box.x << " x " << box.y;
  return why.str();
}

// A drawn box placed by one anchor point (not stretched over its parent) that holds a shown
// label or button: a card such as the profile or the coin counter, whose edge is part of the
// layout as much as its contents.
bool IsCard(const GameObject& o) {
  const auto* image = o.GetComponent<Image>();
  const auto* rect = o.GetComponent<RectTransform>();
  if (!image || !rect || image->color.a <= 0 || rect->anchorMin != rect->anchorMax) return false;
  for (const auto& child : o.children())
    if (child->activeSelf() && (child->GetComponent<Button>() || ShownText(*child))) return true;
  return false;
}

// The canvas rectangle a sibling takes: a button's or a card's face, or the ink of a label's lines.
bool Footprint(const GameObject& o, Rect& out) {
  const UiFrame frame = RectTransform::FrameOf(o);
  if (o.GetComponent<Button>() || IsCard(o)) {
    out = frame.canvasRect();
    return true;
  }
  const Text* text = ShownText(o);
  if (!text) return false;
  const TextLayout layout = text->Layout();
  if (layout.lines.empty()) return false;
  const FontMetrics m = Fonts::Metrics(text->font, static_cast<float>(text->fontSize));
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const TextLine& line : layout.lines) {
    lo = glm::min(lo, glm::vec2(line.x, line.baseline + m.descender * 0.5f));
    hi = glm::max(hi, glm::vec2(line.x + line.width, line.baseline + m.ascender * 0.8f));
  }
  UiFrame ink = frame;
  ink.local = {frame.local.min + lo, hi - lo};
  out = ink.canvasRect();
  return true;
}

bool Overlap(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return hi.x - lo.x > 2.0f && hi.y - lo.y > 2.0f;
}

void Walk(const GameObject& o, std::vector<std::string>& faults, int& checked) {
  if (const Text* text = ShownText(o)) {
    ++checked;
    if (std::string why = Misfit(*text); !why.empty())
      faults.push_back(PathOf(o) + ": \"" + text->text() + "\" " + why);
  }
  std::vector<std::pair<const GameObject*, Rect>> shown;
  for (const auto& child : o.children()) {
    Rect r;
    if (child->activeSelf() && Footprint(*child, r)) shown.emplace_back(child.get(), r);
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (Overlap(shown[i].second, shown[j].second))
        faults.push_back(PathOf(*shown[i].first) + " overlaps its sibling " + shown[j].first->name);
  for (const auto& child : o.children()) Walk(*child, faults, checked);
}

struct SceneCase {
  const char* name;
  int playMode;  // -1 the front end, 0 career, 1 free mode
  int level;
  int scene;     // the scene index to wait for
};

class PanelLayout : public ::testing::TestWithParam<SceneCase> {
 protected:
};

TEST_P(PanelLayout, TextFitsAndSiblingsKeepApart) {
  ASSERT_TRUE(Fonts::Loaded(FontFace::Body) && Fonts::Loaded(FontFace::Title)) << "the game's fonts are missing";
  const SceneCase c = GetParam();
  GameOptions options;
  options.playMode = c.playMode;
  options.playLevel = c.level;
  std::string error;
  auto game = Game::Create(options, error);
  ASSERT_TRUE(game) << error;
  game->Start();
  // Into the scene, then long enough for every behaviour to write its first texts.
  for (int i = 0; i < 60 * 20 && Engine::Get().scenes().activeScene()->buildIndex() != c.scene; ++i) game->Frame();
  ASSERT_EQ(Engine::Get().scenes().activeScene()->buildIndex(), c.scene);
  for (int i = 0; i < 90; ++i) game->Frame();
  // The longest texts the play writes later.
  if (GameUIManager* hud = GameUIManager::Instance.get())
    if (hud->FailTxt) hud->FailTxt->SetText("TIME's UP ! Try Again !");

  // The top row steps down under a banner, so the layout is walked with one and without. A
  // play started straight in has no facade from the menu: it gets the one the menu would make.
  if (!AdsManager::instance) {
    BuildAdServices();
    game->Frame();
  }
  AdsManager* ads = AdsManager::instance.get();
  ASSERT_TRUE(ads) << "no advert facade";
  for (const bool banner : {true, false}) {
    if (banner) {
      ads->ShowBanner();
      for (int i = 0; i < 60 * 5 && !BannerInset::TopBannerShown(); ++i) game->Frame();
    } else {
      ads->CloseBanner();
    }
    for (int i = 0; i < 3; ++i) game->Frame();
    ASSERT_EQ(BannerInset::TopBannerShown(), banner);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{800, 360}}) {
      Screen::SetSize(w, h);
      std::vector<std::string> faults;
      int checked = 0;
      for (const auto& root : Engine::Get().scenes().activeScene()->roots()) Walk(*root, faults, checked);
      EXPECT_GT(checked, 10) << "the walk found the scene's labels";
      std::string all;
      for (const std::string& f : faults) all += "\n  " + f;
      EXPECT_TRUE(faults.empty()) << c.name << " at " << w << " x " << h << (banner ? " under the banner" : "")
                                  << ":" << all;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PanelLayout,
                         ::testing::Values(SceneCase{"menu", -1, 1, 1}, SceneCase{"tutorial", 0, 1, 2},
                                           SceneCase{"level2", 0, 2, 2}, SceneCase{"free", 1, 1, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace wr
