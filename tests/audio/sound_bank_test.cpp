// The synthesiser's clips: shapes as declared, sound rather than silence, repeatable, seamless
// loops, and WAV files that read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/sound/SoundBank.hpp"
#include "content/sound/WavWriter.hpp"

namespace wr::test {
namespace {

// Checks the synthesised sounds as samples and as WAV files. The main test writes the whole bank
// to a temporary folder, then takes each clip from the shared bank, checks its shape, loudness and
// loop point, and compares it with its file. The byte readers here put little-endian header fields
// together for that comparison and do no bounds checks, so the file's length is tested before they
// are used. The remaining tests cover repeatable renders, a folder that cannot be made and the
// conversion to 16 bits.
std::uint32_t Read32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t Read16(const std::vector<char>& b, std::size_t at) {
  // The casts to unsigned char stop bytes from 0x80 up from being sign-extended into the high
  // half: FF 7F must read as 0x7FFF, 32767.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The step from a loop's last frame to its first must look like any other step of the clip.
void ExpectSeamless(const AudioClip& clip) {
  const auto& s = clip.samples();
  const std::size_t ch = static_cast<std::size_t>(clip.channels());
  double typical = 0;
  // Samples are interleaved, so the previous sample of the same channel lies ch places back. The
  // clip needs more than one frame, or the average below would divide by zero.
  for (std::size_t i = ch; i < s.size(); ++i) typical += std::fabs(s[i] - s[i - ch]);
  typical /= static_cast<double>(s.size() - ch);
  for (std::size_t c = 0; c < ch; ++c) {
    const double seam = std::fabs(s[c] - s[s.size() - ch + c]);
    // The limit scales with the clip's own movement: with an average step of 0.01 the seam may be
    // up to 0.10. The fixed 0.02 leaves some room for very smooth clips.
    EXPECT_LT(seam, 8 * typical + 0.02) << clip.name() << " clicks at its loop point, channel " << c;
  }
}

void ExpectWavOf(const AudioClip& clip, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Everything up to the sample data is a 44-byte header, and the reads below rely on it being
  // there.
  ASSERT_GE(b.size(), 44u) << file;
  const auto ch = static_cast<std::uint16_t>(clip.channels());
  EXPECT_EQ(std::string(b.data(), 4), "RIFF");
  // The RIFF size does not count the first 8 bytes, the tag and the size field itself.
  EXPECT_EQ(Read32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(Read32(b, 16), 16u);
  EXPECT_EQ(Read16(b, 20), 1) << "integer PCM";
  EXPECT_EQ(Read16(b, 22), ch);
  EXPECT_EQ(Read32(b, 24), static_cast<std::uint32_t>(clip.sampleRate()));
  // Bytes per second: rate × channels × 2 bytes, so 44100 for a mono clip at 22050 Hz.
  EXPECT_EQ(Read32(b, 28), static_cast<std::uint32_t>(clip.sampleRate()) * ch * 2);
  EXPECT_EQ(Read16(b, 32), ch * 2);
  EXPECT_EQ(Read16(b, 34), 16);
  EXPECT_EQ(std::string(b.data() + 36, 4), "data");
  ASSERT_EQ(Read32(b, 40), clip.samples().size() * 2);
  // Checked before the samples are read, so that the last index below stays inside the file.
  ASSERT_EQ(b.size(), 44 + clip.samples().size() * 2);
  for (std::size_t i : {std::size_t{0}, clip.samples().size() / 3, clip.samples().size() - 1}) {
    const auto pcm = static_cast<std::int16_t>(Read16(b, 44 + 2 * i));
    // Rounding to 16 bits may move a sample by up to one step, 1/32767.
    EXPECT_NEAR(AudioClip::FromPcm16(pcm), clip.samples()[i], 1.0 / 32767) << file << " sample " << i;
  }
}

// Rendering the whole bank is the slow part of the suite, so one test does it once: it writes the
// bank out as WAV files, as --dump-sounds does, and checks every clip and file it made.
TEST(SoundBank, EveryClipIsMadeToShapeSoundsLikeSomethingAndIsWrittenAsWav) {
  // The process id keeps runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("wr_wavs_" + std::to_string(::getpid()));
  std::ostringstream report, errors;
  ASSERT_EQ(WriteSoundBankWavs(dir, report, errors), 0) << errors.str();
  EXPECT_NE(report.str().find("wrote " + std::to_string(SoundBank::All().size()) + " sounds"), std::string::npos);
  for (const SoundInfo& info : SoundBank::All()) {
    const ClipRef clip = SoundBank::Shared().Make(info.name);
    ASSERT_TRUE(clip) << info.name;
    // A short render is padded to the declared shape, so the length check below could not reveal
    // it; this flag can.
    EXPECT_TRUE(clip->renderedToShape()) << info.name << ": the recipe's length or channels differ from the bank's";
    EXPECT_EQ(clip->channels(), info.channels) << info.name;
    EXPECT_NEAR(clip->length(), info.seconds, 1e-3) << info.name;
    const float peak = clip->Peak();
    EXPECT_GT(peak, 0.5f) << info.name << " is (nearly) silent";
    EXPECT_LE(peak, 1.0f) << info.name << " clips";
    double energy = 0;
    for (float s : clip->samples()) {
      ASSERT_TRUE(std::isfinite(s)) << info.name;
      energy += static_cast<double>(s) * s;
    }
    // The root mean square looks at the whole clip, since a single loud sample would satisfy the
    // peak check.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples().size())), 0.01) << info.name << " is a click in silence";
    // Only looping clips are played from their last frame into their first.
    if (info.loops) ExpectSeamless(*clip);
    ExpectWavOf(*clip, dir / (std::string(info.name) + ".wav"));
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(SoundBank::Shared().Make("Kazoo"), nullptr);
}

TEST(SoundBank, RendersAreRepeatable) {
  for (const char* name : {"ButtonClick", "CoinPickUP", "Sheep", "GrassFoot"})
    EXPECT_EQ(SoundBank::Render(name)->samples(), SoundBank::Render(name)->samples()) << name;
}

TEST(SoundBank, AFolderThatCannotBeMadeIsAClearFailure) {
  std::ostringstream report, refused;
  // Linux does not let folders be made under /proc, even by root, so this fails for any user. The
  // reason goes to the error stream and the report stays empty.
  EXPECT_EQ(WriteSoundBankWavs("/proc/wildroar/sounds", report, refused), 2);
  EXPECT_NE(refused.str().find("wildroar: --dump-sounds: cannot create the folder /proc/wildroar/sounds"), std::string::npos)
      << refused.str();
  EXPECT_EQ(report.str(), "");
}

TEST(AudioClipPcm, SamplesBecomeSixteenBitsSafely) {
  EXPECT_EQ(AudioClip::ToPcm16(1.0f), 32767);
  // Both signs scale by 32767, so -1 does not reach -32768 and the range stays symmetric.
  EXPECT_EQ(AudioClip::ToPcm16(-1.0f), -32767);
  EXPECT_EQ(AudioClip::ToPcm16(3.0f), 32767) << "clamped, not wrapped";
  EXPECT_EQ(AudioClip::ToPcm16(-3.0f), -32767);
  EXPECT_EQ(AudioClip::ToPcm16(std::nanf("")), 0);
  // Declares 2 channels of 10 frames, 20 samples, but the function returns 7. It must not run
  // before the samples are asked for, which is why rendered() is checked first.
  const auto deferred = AudioClip::Deferred("d", 100, 2, 10, [] { return std::vector<float>(7, 0.5f); });
  EXPECT_FALSE(deferred->rendered());
  EXPECT_EQ(deferred->samples().size(), 20u) << "a short render is padded to the declared shape";
  EXPECT_FALSE(deferred->renderedToShape());
}

}  // namespace
}  // namespace wr::test
