#pragma once
// The settings panel's picture-quality choice: AUTOMATIC, LOW or HIGH. A press stores the choice
// ("RenderQuality": 0 automatic, 1 low, 2 high) and applies its level at once, so the next frame
// is drawn with it; the chosen button is the lit one.

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Image;

class QualitySettings : public Behaviour {
 public:
  Ref<Image> AutoFace;   // face of the AUTOMATIC button
  Ref<Image> LowFace;    // face of the LOW button
  Ref<Image> HighFace;   // face of the HIGH button
  Color chosenColour;    // face colour of the chosen button
  Color otherColour;     // face colour of the two others

  // The panel became active: the stored choice is the lit one.
  void OnEnable() override;

  // Bound to the three buttons.
  void ChooseAuto();
  void ChooseLow();
  void ChooseHigh();

  static void Describe();

 private:
  void Choose(int stored);
  void ShowChosen(int stored);
};

}  // namespace wr
