/*
 * A press runs through one path: the choice is written to the preferences, handed to the
 * picture-quality object, which may answer with a level to log, and shown by recolouring the three
 * faces. Opening the panel runs only the last step, from the stored value.
 */
#include "frontend/QualitySettings.hpp"

#include <string>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/ui/Image.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {

// The stored choice, or automatic for a value no build of the game writes.
int StoredQualityChoice() {
  const int stored = Prefs::Current().GetInt(keys::kRenderQuality, 0);
  return QualityChoiceFromStored(stored) ? stored : 0;
}

}  // namespace

void QualitySettings::OnEnable() { ShowChosen(StoredQualityChoice()); }

void QualitySettings::ChooseAuto() { Choose(static_cast<int>(QualityChoice::Auto)); }
void QualitySettings::ChooseLow() { Choose(static_cast<int>(QualityChoice::Low)); }
void QualitySettings::ChooseHigh() { Choose(static_cast<int>(QualityChoice::High)); }

void QualitySettings::Choose(int stored) {
  Prefs::Current().SetInt(keys::kRenderQuality, stored);
  // The dereference relies on the three callers passing numbers cast from QualityChoice itself; a
  // number from elsewhere needs the check made in StoredQualityChoice.
  const QualityChoice choice = *QualityChoiceFromStored(stored);
  if (const auto level = PictureQuality::Current().Choose(choice))
    Log::Write(std::string("Quality: ") + QualityName(*level) + " (chosen: " + QualityName(choice) + ")");
  ShowChosen(stored);
}

void QualitySettings::ShowChosen(int stored) {
  // The order must match the stored numbers, because the index is compared with the choice: with 1
  // stored, i == 1 lights LowFace.
  const Ref<Image>* faces[] = {&AutoFace, &LowFace, &HighFace};
  for (int i = 0; i < 3; ++i)
    if (Image* face = faces[i]->get()) face->color = i == stored ? chosenColour : otherColour;
}

void QualitySettings::Describe() {
  WR_CLASS(QualitySettings)
      .WR_FIELD(AutoFace)
      .WR_FIELD(LowFace)
      .WR_FIELD(HighFace)
      .WR_OP(ChooseAuto)
      .WR_OP(ChooseLow)
      .WR_OP(ChooseHigh);
}

}  // namespace wr
