// The two music loops. Each is a short composed piece in a savanna colour: hand drums and shaker,
// a kalimba or balafon ostinato over a chord pad and a round bass, with a plucked tune on top.
// Notes and echoes that ring past the end are folded onto the start, so the loop has no seam.

#include <array>
#include <vector>

#include "content/sound/Instruments.hpp"
#include "content/sound/Oscillators.hpp"
#include "content/sound/Recipes.hpp"
#include "content/sound/Reverb.hpp"

namespace wr::synth {

namespace {

constexpr int kRate = kMusicRate;

// Pitches are semitones from A4; -29 is E2, 7 is E5.
struct Chord {
  float root;                   // bass note
  std::array<float, 3> tones;   // triad, voiced around the third octave
};

struct Note {
  float beat;   // start, in beats from the top of the loop
  float beats;  // length in beats
  float step;   // pitch, semitones from A4
};

// Places notes on a beat grid into a stereo mix with a tail for ringing notes.
class Score {
 public:
  Score(float bpm, int bars, int beatsPerBar = 4)
      : beat_(60.0f / bpm), beatsPerBar_(beatsPerBar), bars_(bars),
        mix_(kRate, Seconds(static_cast<float>(bars * beatsPerBar)) + 4.0f) {}

  float Seconds(float beats) const { return beats * beat_; }
  float BeatOf(int bar, float beatInBar) const { return static_cast<float>(bar * beatsPerBar_) + beatInBar; }
  int bars() const { return bars_; }
  int beatsPerBar() const { return beatsPerBar_; }
  void Place(const Mono& note, float beat, float gain, float pan) { mix_.Add(note, Seconds(beat), gain, pan); }

  ClipPtr Finish(std::string_view name, const RoomShape& room) {
    AddRoom(mix_, room);
    FoldLoop(mix_, static_cast<std::size_t>(Seconds(static_cast<float>(bars_ * beatsPerBar_)) * static_cast<float>(kRate) + 0.5f));
    return ToClip(name, std::move(mix_), -1.0f);
  }

 private:
  float beat_;        // seconds per beat
  int beatsPerBar_;   // beats in a bar
  int bars_;          // bars in the loop
  Stereo mix_;        // the piece, with room for tails past the loop end
};

// Per-bar pads: one soft note per chord tone, held for the whole bar.
void AddPads(Score& s, const std::vector<Chord>& chords, float gain) {
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    const float len = s.Seconds(static_cast<float>(s.beatsPerBar()));
    for (std::size_t k = 0; k < 3; ++k) {
      const Mono pad = PadNote(kRate, NoteHz(c.tones[k] + 12.0f), len, len * 0.35f, len * 0.5f, 700u + static_cast<unsigned>(bar * 3) + static_cast<unsigned>(k));
      s.Place(pad, s.BeatOf(bar, 0.0f), gain, k == 0 ? -0.45f : (k == 1 ? 0.45f : 0.0f));
    }
  }
}

// A thumb-piano ostinato: chord tones in eighths, with a rest that gives it lilt.
void AddKalimbaOstinato(Score& s, const std::vector<Chord>& chords, float gain, std::uint32_t seed) {
  constexpr std::array<int, 8> kPattern{0, 2, 1, 3, -1, 2, 1, 3};  // chord tone index, 3 = octave root, -1 rest
  Noise n(seed);
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    for (std::size_t e = 0; e < kPattern.size(); ++e) {
      if (kPattern[e] < 0) continue;
      const float step = kPattern[e] == 3 ? c.tones[0] + 12.0f : c.tones[static_cast<std::size_t>(kPattern[e])];
      const float velocity = (e % 2 == 0 ? 1.0f : 0.75f) * n.Range(0.85f, 1.0f);
      s.Place(Kalimba(kRate, NoteHz(step + 24.0f), 1.2f, seed + static_cast<unsigned>(bar * 8) + static_cast<unsigned>(e)),
              s.BeatOf(bar, 0.5f * static_cast<float>(e)), gain * velocity, 0.35f * (e % 2 == 0 ? -1.0f : 1.0f));
    }
  }
}

void AddMelody(Score& s, const std::vector<Note>& tune, bool kalimba, float gain, float pan) {
  unsigned seed = 900;
  for (const Note& n : tune) {
    const float len = s.Seconds(n.beats) + 0.4f;
    const Mono note = kalimba ? Kalimba(kRate, NoteHz(n.step), len + 0.6f, ++seed) : Pluck(kRate, NoteHz(n.step), len, 0.55f, ++seed);
    s.Place(note, n.beat, gain, pan);
  }
}

// Writes a tune given bar by bar as {beat in bar, beats, step} into loop beats.
std::vector<Note> Tune(const Score& s, const std::vector<std::vector<Note>>& bars) {
  std::vector<Note> out;
  for (std::size_t b = 0; b < bars.size(); ++b)
    for (const Note& n : bars[b]) out.push_back({s.BeatOf(static_cast<int>(b), n.beat), n.beats, n.step});
  return out;
}

std::vector<Chord> MenuChords() {
  const Chord em{-29.0f, {-17.0f, -14.0f, -10.0f}};
  const Chord c{-33.0f, {-21.0f, -17.0f, -14.0f}};
  const Chord g{-26.0f, {-14.0f, -10.0f, -7.0f}};
  const Chord d{-31.0f, {-19.0f, -15.0f, -12.0f}};
  const Chord am{-36.0f, {-24.0f, -21.0f, -17.0f}};
  return {em, c, g, d, em, c, am, d};
}

std::vector<Chord> GameplayChords() {
  const Chord am{-36.0f, {-24.0f, -21.0f, -17.0f}};
  const Chord f{-40.0f, {-28.0f, -24.0f, -21.0f}};
  const Chord g{-38.0f, {-26.0f, -22.0f, -19.0f}};
  const Chord dm{-31.0f, {-19.0f, -16.0f, -12.0f}};
  const Chord e{-29.0f, {-17.0f, -13.0f, -10.0f}};
  return {am, am, f, g, am, am, f, g, dm, dm, f, e};
}

void AddMenuDrums(Score& s) {
  unsigned seed = 500;
  for (int bar = 0; bar < s.bars(); ++bar) {
    s.Place(DrumBass(kRate, ++seed), s.BeatOf(bar, 0.0f), 0.75f, 0.0f);
    s.Place(DrumBass(kRate, ++seed), s.BeatOf(bar, 1.5f), 0.5f, 0.0f);
    s.Place(DrumTone(kRate, 190.0f, ++seed), s.BeatOf(bar, 2.0f), 0.35f, 0.25f);
    s.Place(DrumTone(kRate, 230.0f, ++seed), s.BeatOf(bar, 3.5f), 0.25f, 0.3f);
    if (bar % 2 == 1) s.Place(Woodblock(kRate, 820.0f), s.BeatOf(bar, 3.0f), 0.2f, -0.4f);
    for (int e = 0; e < 8; ++e)
      s.Place(Shaker(kRate, 0.12f, ++seed), s.BeatOf(bar, 0.5f * static_cast<float>(e)), e % 2 ? 0.16f : 0.08f, -0.35f);
  }
}

void AddGameplayDrums(Score& s) {
  // One bar of djembe in sixteenths: B bass, T tone, S slap, '.' rest.
  constexpr const char* kGroove = "B..TS.T.B.TTS.TS";
  constexpr const char* kFill = "B.TTS.TSSSTTSSSS";
  unsigned seed = 600;
  for (int bar = 0; bar < s.bars(); ++bar) {
    const char* groove = bar % 4 == 3 ? kFill : kGroove;
    for (int k = 0; k < 16; ++k) {
      const float beat = s.BeatOf(bar, 0.25f * static_cast<float>(k));
      const float accent = k % 4 == 0 ? 1.0f : 0.8f;
      switch (groove[k]) {
        case 'B': s.Place(DrumBass(kRate, ++seed), beat, 0.8f * accent, 0.0f); break;
        case 'T': s.Place(DrumTone(kRate, 210.0f, ++seed), beat, 0.4f * accent, 0.2f); break;
        case 'S': s.Place(DrumSlap(kRate, ++seed), beat, 0.3f * accent, 0.25f); break;
        default: break;
      }
      s.Place(Shaker(kRate, 0.08f, ++seed), beat, k % 2 ? 0.13f : 0.07f, -0.4f);
    }
    // A low frame drum answers on the off-beat of three.
    s.Place(DrumTone(kRate, 110.0f, ++seed), s.BeatOf(bar, 2.5f), 0.35f, -0.2f);
  }
}

void AddGameplayBass(Score& s, const std::vector<Chord>& chords) {
  constexpr std::array<float, 8> kLine{0.0f, 0.0f, 12.0f, 0.0f, 7.0f, 0.0f, 12.0f, 10.0f};  // root, octave, fifth
  constexpr std::array<bool, 8> kPlay{true, false, true, true, true, false, true, true};
  for (int bar = 0; bar < s.bars(); ++bar) {
    const float root = chords[static_cast<std::size_t>(bar)].root + 12.0f;
    for (std::size_t e = 0; e < kLine.size(); ++e) {
      if (!kPlay[e]) continue;
      const float step = root + (kLine[e] == 10.0f ? 7.0f : kLine[e]);
      s.Place(Marimba(kRate, NoteHz(step), 0.4f), s.BeatOf(bar, 0.5f * static_cast<float>(e)), 0.45f, -0.1f);
      if (e == 0) s.Place(Bass(kRate, NoteHz(root), s.Seconds(1.5f)), s.BeatOf(bar, 0.0f), 0.7f, 0.0f);
    }
  }
}

}  // namespace

ClipPtr MakeMenuMusic() {
  Score s(80.0f, 8);
  const auto chords = MenuChords();
  AddPads(s, chords, 0.22f);
  for (int bar = 0; bar < s.bars(); ++bar) {
    const float root = chords[static_cast<std::size_t>(bar)].root;
    s.Place(Bass(kRate, NoteHz(root + 12.0f), s.Seconds(1.5f)), s.BeatOf(bar, 0.0f), 0.6f, 0.0f);
    s.Place(Bass(kRate, NoteHz(root + 19.0f), s.Seconds(0.5f)), s.BeatOf(bar, 1.5f), 0.35f, 0.0f);
    s.Place(Bass(kRate, NoteHz(root + 12.0f), s.Seconds(1.0f)), s.BeatOf(bar, 2.5f), 0.45f, 0.0f);
  }
  AddKalimbaOstinato(s, chords, 0.22f, 800);
  const auto tune = Tune(s, {
      {{1.0f, 0.5f, 2.0f}, {1.5f, 0.5f, 5.0f}, {2.0f, 1.5f, 7.0f}},
      {{0.5f, 0.5f, 10.0f}, {1.0f, 1.0f, 7.0f}, {2.0f, 0.5f, 5.0f}, {2.5f, 1.5f, 7.0f}},
      {{0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 2.0f}, {2.0f, 0.5f, 5.0f}, {2.5f, 1.5f, 10.0f}},
      {{0.0f, 1.5f, 12.0f}, {1.5f, 0.5f, 10.0f}, {2.0f, 1.0f, 7.0f}, {3.0f, 1.0f, 5.0f}},
      {{0.0f, 2.0f, 7.0f}, {2.5f, 0.5f, 14.0f}, {3.0f, 0.5f, 12.0f}, {3.5f, 0.5f, 10.0f}},
      {{0.0f, 1.5f, 7.0f}, {1.5f, 0.5f, 10.0f}, {2.0f, 1.0f, 7.0f}, {3.0f, 1.0f, 5.0f}},
      {{0.0f, 1.0f, 3.0f}, {1.0f, 1.0f, 7.0f}, {2.0f, 2.0f, 12.0f}},
      {{0.0f, 1.0f, 9.0f}, {1.0f, 1.0f, 12.0f}, {2.0f, 1.0f, 5.0f}},
  });
  AddMelody(s, tune, true, 0.5f, 0.15f);
  AddMenuDrums(s);
  return s.Finish("MainMenu", {0.85f, 0.82f, 0.45f, 0.28f});
}

ClipPtr MakeGameplayMusic() {
  Score s(120.0f, 12);
  const auto chords = GameplayChords();
  AddPads(s, chords, 0.16f);
  AddGameplayBass(s, chords);
  AddKalimbaOstinato(s, chords, 0.16f, 1000);
  // The tune enters on the second phrase and answers itself in the third.
  const std::vector<Note> rest{};
  const auto tune = Tune(s, {
      rest, rest, rest, rest,
      {{0.0f, 1.0f, 12.0f}, {1.0f, 0.5f, 15.0f}, {1.5f, 0.5f, 12.0f}, {2.0f, 1.0f, 10.0f}, {3.0f, 1.0f, 7.0f}},
      {{0.0f, 0.5f, 10.0f}, {0.5f, 0.5f, 12.0f}, {1.0f, 2.0f, 7.0f}, {3.5f, 0.5f, 3.0f}},
      {{0.0f, 1.0f, 8.0f}, {1.0f, 0.5f, 12.0f}, {1.5f, 0.5f, 8.0f}, {2.0f, 1.0f, 7.0f}, {3.0f, 1.0f, 3.0f}},
      {{0.0f, 1.5f, 5.0f}, {1.5f, 0.5f, 7.0f}, {2.0f, 2.0f, 10.0f}},
      {{0.0f, 1.0f, 17.0f}, {1.0f, 1.0f, 15.0f}, {2.0f, 1.0f, 12.0f}, {3.0f, 1.0f, 8.0f}},
      {{0.0f, 0.5f, 12.0f}, {0.5f, 0.5f, 15.0f}, {1.0f, 2.0f, 17.0f}, {3.0f, 1.0f, 12.0f}},
      {{0.0f, 1.0f, 8.0f}, {1.0f, 1.0f, 12.0f}, {2.0f, 1.0f, 15.0f}, {3.0f, 1.0f, 12.0f}},
      {{0.0f, 1.0f, 11.0f}, {1.0f, 1.0f, 8.0f}, {2.0f, 2.0f, 7.0f}},
  });
  AddMelody(s, tune, false, 0.55f, 0.2f);
  AddGameplayDrums(s);
  return s.Finish("GamePlay", {0.6f, 0.75f, 0.5f, 0.2f});
}

}  // namespace wr::synth
