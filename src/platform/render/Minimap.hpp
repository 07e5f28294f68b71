#pragma once
// The minimap: a square in a corner of the screen showing the world from above around the
// object it follows, with an icon for each MinimapIcon in range (the player, animals, the
// places of the objectives). The game sets `target`; icons are asked to remove themselves
// when their item no longer matters.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Object.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

enum class MinimapIconKind { Player, Animal, Objective, Place };

class MinimapIcon : public Behaviour {
 public:
  // Leaves the live list even when its object is freed without the usual hooks.
  ~MinimapIcon() override;

  MinimapIconKind kind = MinimapIconKind::Place;
  Color color = Color::White();  // the icon's fill
  float size = 14.0f;            // pixels across on a 1080-pixel-high screen
  float fadeSeconds = 0.5f;      // game seconds a removal takes when it is not immediate

  // Asks the icon to leave the map: at once, or after fading for `fadeSeconds`. Either way it
  // is gone for good (showing the object again does not bring it back).
  void RemoveIcon(bool immediately = false);
  bool removed() const { return removedAt_ >= 0; }
  // 1 while shown, falling to 0 while it fades, 0 once gone.
  float opacity() const;
  bool visible() const { return opacity() > 0; }

  static const std::vector<MinimapIcon*>& All();
  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveNow() { RemoveIcon(true); }
  void RemoveLater() { RemoveIcon(false); }
  double removedAt_ = -1;  // game time the removal began; -1 while on the map
  bool immediate_ = false; // the removal skipped the fade
};

class Minimap : public Behaviour {
 public:
  // Leaves the live list even when its object is freed without the usual hooks.
  ~Minimap() override;

  Ref<GameObject> target;       // what the map is centred on (usually the player's creature)
  float worldRadius = 60.0f;    // metres from the centre to the map's edge
  float sizeFraction = 0.22f;   // side of the map as a share of the screen height
  glm::vec2 corner{1.0f, 1.0f}; // which corner it sits in: (1, 1) = top right, (0, 0) = bottom left
  float marginFraction = 0.02f; // gap to the screen edges, share of the screen height
  bool rotateWithTarget = false;  // true: the target's facing is always up

  // The map's square on the screen, pixels from the bottom-left.
  Rect screenRect() const;
  // Where a world point falls on the map (screen pixels), and whether it is inside it.
  glm::vec2 MapPoint(const glm::vec3& world, bool* inside = nullptr) const;
  glm::vec3 centre() const;  // the target's position, or the minimap object's own

  // The player's arrow at `point` (screen pixels) for an icon `radius` pixels across its
  // middle: a dart whose tip points along the icon object's heading (its forward, flattened;
  // up on the map is north, or the heading itself when the map turns with the target). The
  // points are tip, left wing, notch, right wing; the tip lies well beyond every other point,
  // so the arrow reads one way only at any angle.
  std::array<glm::vec2, 4> ArrowPoints(glm::vec2 point, float radius, const glm::vec3& forward) const;

  static Minimap* current();  // the last enabled one, or null
  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace wr
