// The animals' voices. Each cry is a few calls of the vocal model; pitch contours and formants are
// what make a bleat a bleat and a roar a roar. Formant sets are the vowel the animal's mouth makes.

#include <cmath>

#include "content/sound/Filters.hpp"
#include "content/sound/Oscillators.hpp"
#include "content/sound/Recipes.hpp"
#include "content/sound/Reverb.hpp"
#include "content/sound/Vocal.hpp"

namespace wr::synth {

namespace {

// Renderers and mix buffers share this rate, so a rendered part can be added to a buffer sample
// for sample.
constexpr int kRate = kEffectRate;

// Centre frequencies in Hz of the three resonances, lowest first.
struct Vowel { float f1, f2, f3; };
constexpr Vowel kAa{780.0f, 1250.0f, 2600.0f};
constexpr Vowel kEh{550.0f, 1750.0f, 2600.0f};
constexpr Vowel kOo{360.0f, 800.0f, 2300.0f};
constexpr Vowel kOh{520.0f, 950.0f, 2450.0f};
constexpr Vowel kEe{420.0f, 2100.0f, 2950.0f};

// Holds the resonances still for the whole cry. Cries whose mouth opens or closes set `formantHz`
// to moving curves instead.
void SetVowel(VocalShape& v, const Vowel& w) {
  v.formantHz = {Curve(w.f1), Curve(w.f2), Curve(w.f3)};
}

// A loudness curve with a given attack and release, flat between.
Curve Envelope(float seconds, float attack, float release, float sustain = 1.0f) {
  // `sustain` is the level where the release begins, so below 1 the middle slopes rather than
  // staying level. The goat's call gives 1.0 at 0.04 s, 0.85 at 0.65 s and zero at 0.9 s. Attack
  // and release together must not exceed the length, or the points would no longer ascend in time
  // as Curve::At needs.
  return Curve{{0.0f, 0.0f}, {attack, 1.0f}, {seconds - release, sustain}, {seconds, 0.0f}};
}

Mono Cluck(float seconds, float fromHz, float toHz, std::uint32_t seed) {
  VocalShape v;
  v.seconds = seconds;
  v.pitchHz = Curve{{0.0f, fromHz}, {seconds, toHz}};
  // The release scales with the cluck: at 0.08 s it peaks at 0.006, is down to 0.7 at 0.032 and
  // silent at the end.
  v.loudness = Envelope(seconds, 0.006f, seconds * 0.6f, 0.7f);
  SetVowel(v, {700.0f, 1500.0f, 2800.0f});
  v.breath = Curve(0.15f);
  v.growl = Curve(0.25f);
  v.seed = seed;
  return RenderVocal(kRate, v);
}

// The order matters. Clipping can shift the average of a lopsided wave, so the offset is removed
// after it. The fades come last because subtracting an offset would lift the ends away from zero
// and make them click. A drive of exactly 1 skips the clipping altogether.
ClipPtr Finish(std::string_view name, Mono m, float drive = 1.0f) {
  if (drive != 1.0f)
    for (float& s : m.data) s = SoftClip(drive * s);
  RemoveDc(m);
  FadeEdges(m, 0.002f, 0.03f);
  return ToClip(name, std::move(m));
}

}  // namespace

ClipPtr MakeSheep() {
  VocalShape v;
  v.seconds = 1.0f;
  v.pitchHz = Curve{{0.0f, 205.0f}, {0.15f, 240.0f}, {0.7f, 225.0f}, {1.0f, 185.0f}};
  v.loudness = Curve{{0.0f, 0.0f}, {0.05f, 1.0f}, {0.75f, 0.8f}, {1.0f, 0.0f}};
  // The two lower resonances slide up during the first 60 ms, like a mouth opening from "m" to
  // "aa". After their last point they hold.
  v.formantHz = {Curve{{0.0f, 380.0f}, {0.06f, 760.0f}}, Curve{{0.0f, 900.0f}, {0.06f, 1250.0f}}, Curve(2600.0f)};
  v.quaverHz = 7.0f;
  v.quaverDepth = 0.45f;
  v.breath = Curve(0.12f);
  v.seed = 301;
  return Finish("Sheep", RenderVocal(kRate, v));
}

ClipPtr MakeGoat() {
  VocalShape v;
  v.seconds = 0.9f;
  v.pitchHz = Curve{{0.0f, 330.0f}, {0.12f, 380.0f}, {0.9f, 300.0f}};
  // The length is written again here and in the pitch curve. Changing only `seconds` would cut the
  // release short or leave a silent tail, and the same goes for the other cries.
  v.loudness = Envelope(0.9f, 0.04f, 0.25f, 0.85f);
  SetVowel(v, kEh);
  v.formantGain = {1.0f, 0.8f, 0.5f};  // nasal and bright
  v.quaverHz = 11.0f;
  v.quaverDepth = 0.6f;
  v.growl = Curve(0.15f);
  v.jitter = 0.02f;
  v.seed = 302;
  return Finish("Goat", RenderVocal(kRate, v));
}

ClipPtr MakeDeer() {
  VocalShape v;
  v.seconds = 0.55f;
  v.pitchHz = Curve{{0.0f, 620.0f}, {0.1f, 730.0f}, {0.55f, 470.0f}};
  v.loudness = Envelope(0.55f, 0.02f, 0.3f, 0.8f);
  SetVowel(v, {900.0f, 2100.0f, 3300.0f});
  v.formantQ = {7.0f, 9.0f, 10.0f};
  // Breathiest at the onset, then steady from 0.1 s on.
  v.breath = Curve{{0.0f, 0.35f}, {0.1f, 0.15f}};
  v.vibratoSemitones = 0.3f;
  v.seed = 303;
  return Finish("Deer", RenderVocal(kRate, v));
}

ClipPtr MakeChicken() {
  // The buffer must hold the last part: the gawk starts at 0.62 and lasts 0.38, ending at 1.0.
  Mono m(kRate, 1.05f);
  constexpr float kClucks[] = {0.0f, 0.14f, 0.26f, 0.45f};
  // Each cluck starts 15 Hz higher than the one before, from 390 to 435, and falls to the same
  // 320. The seed changes too, so the noise in them is not identical.
  for (unsigned k = 0; k < 4; ++k) m.Add(Cluck(0.08f, 390.0f + 15.0f * static_cast<float>(k), 320.0f, 310 + k), kClucks[k], 0.7f);
  VocalShape gawk;  // the closing "b-gawk"
  gawk.seconds = 0.38f;
  gawk.pitchHz = Curve{{0.0f, 420.0f}, {0.08f, 720.0f}, {0.38f, 560.0f}};
  gawk.loudness = Envelope(0.38f, 0.02f, 0.15f, 0.8f);
  gawk.formantHz = {Curve{{0.0f, 500.0f}, {0.06f, 950.0f}}, Curve(1600.0f), Curve(2900.0f)};
  gawk.growl = Curve(0.25f);
  gawk.breath = Curve(0.1f);
  gawk.seed = 319;
  m.Add(RenderVocal(kRate, gawk), 0.62f, 1.0f);
  return Finish("Chicken", std::move(m));
}

ClipPtr MakeRabbit() {
  Mono m(kRate, 0.55f);
  for (unsigned k = 0; k < 2; ++k) {
    VocalShape v;
    v.seconds = 0.2f;
    v.pitchHz = Curve{{0.0f, 1650.0f}, {0.05f, 2100.0f}, {0.2f, 1500.0f}};
    v.loudness = Envelope(0.2f, 0.01f, 0.1f, 0.8f);
    SetVowel(v, {2000.0f, 3500.0f, 5000.0f});
    v.formantQ = {4.0f, 6.0f, 6.0f};
    v.breath = Curve(0.3f);
    // Kept well above the highest formant at 5000 Hz.
    v.brightness = 8000.0f;
    v.seed = 330 + k;
    // The second squeal starts at 0.25, after the first has ended at 0.2, and is quieter, like an
    // echo of it.
    m.Add(RenderVocal(kRate, v), 0.25f * static_cast<float>(k), k == 0 ? 1.0f : 0.7f);
  }
  return Finish("Rabbit", std::move(m));
}

ClipPtr MakeZebra() {
  Mono m(kRate, 1.3f);
  constexpr float kCalls[] = {0.0f, 0.36f, 0.66f};
  for (unsigned k = 0; k < 3; ++k) {
    VocalShape in;  // the squealing in-breath
    in.seconds = 0.12f;
    in.pitchHz = Curve{{0.0f, 900.0f}, {0.12f, 1100.0f}};
    in.loudness = Envelope(0.12f, 0.02f, 0.05f);
    SetVowel(in, {900.0f, 2000.0f, 3000.0f});
    in.breath = Curve(0.45f);
    in.seed = 340 + k;
    VocalShape bark;  // the barking out-breath
    bark.seconds = 0.2f;
    bark.pitchHz = Curve{{0.0f, 440.0f}, {0.2f, 310.0f}};
    bark.loudness = Envelope(0.2f, 0.01f, 0.12f, 0.8f);
    SetVowel(bark, kAa);
    bark.growl = Curve(0.45f);
    bark.breath = Curve(0.2f);
    bark.seed = 350 + k;
    m.Add(RenderVocal(kRate, in), kCalls[k], 0.55f);
    // The bark follows 0.13 s after its in-breath, which lasts 0.12, so the two never overlap. The
    // second bark ends at 0.69, slightly into the third in-breath at 0.66, which hurries the calls
    // together. Successive barks drop in level: 1.0, 0.85, 0.7.
    m.Add(RenderVocal(kRate, bark), kCalls[k] + 0.13f, 1.0f - 0.15f * static_cast<float>(k));
  }
  return Finish("Zebra", std::move(m), 1.3f);
}

ClipPtr MakeAntelope() {
  Mono m(kRate, 0.75f);
  VocalShape snort;  // air forced through the nose
  snort.seconds = 0.15f;
  snort.loudness = Envelope(0.15f, 0.01f, 0.1f, 0.7f);
  SetVowel(snort, {1200.0f, 2500.0f, 3800.0f});
  // The snort is given full breath and no pitch curve of its own, as it is meant to be air rather
  // than voice.
  snort.breath = Curve(1.0f);
  snort.seed = 360;
  VocalShape grunt;
  grunt.seconds = 0.25f;
  grunt.pitchHz = Curve{{0.0f, 170.0f}, {0.25f, 125.0f}};
  grunt.loudness = Envelope(0.25f, 0.015f, 0.12f, 0.8f);
  SetVowel(grunt, kOh);
  grunt.growl = Curve(0.5f);
  grunt.breath = Curve(0.2f);
  grunt.seed = 361;
  m.Add(RenderVocal(kRate, snort), 0.0f, 0.9f);
  m.Add(RenderVocal(kRate, grunt), 0.14f, 1.0f);
  // The first snort is already rendered, so changing the seed here affects only the second and
  // keeps it from being an exact copy.
  snort.seed = 362;
  m.Add(RenderVocal(kRate, snort), 0.48f, 0.6f);
  return Finish("Antelope", std::move(m));
}

ClipPtr MakeBuffalo() {
  VocalShape v;
  v.seconds = 1.1f;
  v.pitchHz = Curve{{0.0f, 72.0f}, {0.2f, 92.0f}, {1.1f, 58.0f}};
  v.loudness = Envelope(1.1f, 0.06f, 0.4f, 0.8f);
  // The mouth opens until 0.3 s and then half closes: the first resonance falls back to 380 while
  // the second stays at 900.
  v.formantHz = {Curve{{0.0f, 330.0f}, {0.3f, 520.0f}, {1.1f, 380.0f}}, Curve{{0.0f, 700.0f}, {0.3f, 900.0f}}, Curve(2000.0f)};
  v.formantGain = {1.0f, 0.5f, 0.15f};
  v.growl = Curve{{0.0f, 0.5f}, {1.1f, 0.8f}};
  v.breath = Curve(0.25f);
  v.brightness = 1500.0f;
  v.jitter = 0.03f;
  v.seed = 370;
  // The strongest drive among these cries, which thickens the low voice with overtones.
  return Finish("Buffalo", RenderVocal(kRate, v), 1.6f);
}

ClipPtr MakeWarthog() {
  Mono m(kRate, 0.95f);
  for (unsigned k = 0; k < 3; ++k) {
    VocalShape v;
    v.seconds = 0.16f;
    // The grunts start at 135, 127 and 119 Hz and all sink to 100, so the run seems to settle.
    v.pitchHz = Curve{{0.0f, 135.0f - 8.0f * static_cast<float>(k)}, {0.16f, 100.0f}};
    v.loudness = Envelope(0.16f, 0.01f, 0.09f, 0.85f);
    SetVowel(v, {450.0f, 1000.0f, 2300.0f});
    v.formantGain = {1.0f, 0.8f, 0.3f};
    v.growl = Curve(0.7f);
    v.breath = Curve(0.3f);
    v.seed = 380 + k;
    m.Add(RenderVocal(kRate, v), 0.22f * static_cast<float>(k), 1.0f);
  }
  VocalShape snort;
  snort.seconds = 0.2f;
  snort.loudness = Envelope(0.2f, 0.01f, 0.12f, 0.7f);
  SetVowel(snort, {800.0f, 1800.0f, 3200.0f});
  snort.breath = Curve(1.0f);
  snort.seed = 389;
  m.Add(RenderVocal(kRate, snort), 0.7f, 0.6f);
  return Finish("Warthog", std::move(m), 1.4f);
}

ClipPtr MakeHyena() {
  Mono m(kRate, 1.75f);
  VocalShape whoop;  // the long rising "whoo-oop"
  whoop.seconds = 0.7f;
  whoop.pitchHz = Curve{{0.0f, 250.0f}, {0.6f, 820.0f}, {0.7f, 780.0f}};
  whoop.loudness = Curve{{0.0f, 0.0f}, {0.1f, 0.6f}, {0.55f, 1.0f}, {0.7f, 0.0f}};
  whoop.formantHz = {Curve{{0.0f, 360.0f}, {0.7f, 560.0f}}, Curve{{0.0f, 800.0f}, {0.7f, 1100.0f}}, Curve(2500.0f)};
  whoop.vibratoSemitones = 0.25f;
  whoop.breath = Curve(0.1f);
  whoop.seed = 390;
  m.Add(RenderVocal(kRate, whoop), 0.0f, 1.0f);
  for (unsigned k = 0; k < 6; ++k) {  // the giggling "hee-hee-hee"
    VocalShape hee;
    hee.seconds = 0.1f;
    const float top = 800.0f - 25.0f * static_cast<float>(k);
    hee.pitchHz = Curve{{0.0f, top}, {0.1f, top * 0.8f}};
    hee.loudness = Envelope(0.1f, 0.012f, 0.05f, 0.8f);
    SetVowel(hee, kEe);
    // A burst of breath that drops within 25 ms makes the "h" before each "ee".
    hee.breath = Curve{{0.0f, 0.6f}, {0.025f, 0.15f}};
    hee.growl = Curve(0.15f);
    hee.seed = 391 + k;
    // The giggles begin after the whoop ends at 0.7. A step of 0.118 against a length of 0.1
    // leaves 18 ms of silence between them, and the last ends at 1.51, inside the buffer.
    m.Add(RenderVocal(kRate, hee), 0.82f + 0.118f * static_cast<float>(k), 0.75f - 0.06f * static_cast<float>(k));
  }
  return Finish("Hyena", std::move(m));
}

ClipPtr MakeLionRoar() {
  Mono m(kRate, 2.6f);
  VocalShape pre;  // a low grunt that winds the roar up
  pre.seconds = 0.35f;
  pre.pitchHz = Curve{{0.0f, 72.0f}, {0.35f, 60.0f}};
  pre.loudness = Envelope(0.35f, 0.04f, 0.15f, 0.8f);
  SetVowel(pre, kOo);
  pre.growl = Curve(0.8f);
  pre.breath = Curve(0.3f);
  pre.brightness = 1600.0f;
  pre.seed = 400;
  m.Add(RenderVocal(kRate, pre), 0.0f, 0.6f);

  VocalShape roar;
  roar.seconds = 2.0f;
  roar.pitchHz = Curve{{0.0f, 90.0f}, {0.35f, 175.0f}, {0.9f, 160.0f}, {1.5f, 110.0f}, {2.0f, 68.0f}};
  roar.loudness = Curve{{0.0f, 0.0f}, {0.25f, 1.0f}, {1.2f, 0.85f}, {2.0f, 0.0f}};
  roar.growl = Curve{{0.0f, 0.6f}, {0.4f, 0.45f}, {2.0f, 0.85f}};
  roar.breath = Curve{{0.0f, 0.35f}, {2.0f, 0.6f}};
  // The first two resonances peak at 0.35 s together with the pitch, so the mouth is widest at the
  // height of the roar and closes as it dies away.
  roar.formantHz = {Curve{{0.0f, 450.0f}, {0.35f, 760.0f}, {1.2f, 650.0f}, {2.0f, 400.0f}},
                    Curve{{0.0f, 900.0f}, {0.35f, 1150.0f}, {2.0f, 800.0f}}, Curve(2400.0f)};
  roar.formantQ = {4.0f, 5.0f, 7.0f};
  roar.brightness = 2200.0f;
  roar.jitter = 0.025f;
  roar.seed = 401;
  m.Add(RenderVocal(kRate, roar), 0.45f, 1.0f);

  // Chest rumble under the roar.
  Noise n(402);
  Biquad chest(Biquad::Kind::Lowpass, 140.0f, 0.9f, kRate);
  // These times are on the buffer's clock, not the roar's: the roar is mixed in at 0.45 and lasts
  // 2.0, so the rumble begins and ends with it.
  const Curve rumble{{0.45f, 0.0f}, {0.8f, 0.5f}, {2.45f, 0.0f}};
  // The filter runs from the first sample, even while the rumble's level is zero, so it has
  // settled before it is heard. The 2.5 makes up for the level lost by keeping only the lowest
  // part of the noise.
  for (std::size_t i = 0; i < m.size(); ++i) m.data[i] += rumble.At(m.Time(i)) * chest.Process(n.Bipolar()) * 2.5f;
  // The room is added once voice and rumble are mixed, so both share it, and before Finish, so the
  // drive and the closing fade act on the reverberation as well.
  AddRoom(m, {0.7f, 0.7f, 0.6f, 0.12f});
  return Finish("LionRoar", std::move(m), 1.5f);
}

}  // namespace wr::synth
