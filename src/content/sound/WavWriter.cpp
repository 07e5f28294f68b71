/*
 * Turns audio clips into 16-bit WAV bytes and puts them on disk, singly or for the whole sound
 * bank. EncodeWav builds the file in memory with the Put helpers, WriteWav stores those bytes
 * under a .part name and then renames it, and WriteSoundBankWavs prepares the shared bank and
 * passes its clips through WriteWav. The first clip that fails to write ends the run, leaving the
 * earlier files in place.
 */
#include "content/sound/WavWriter.hpp"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <system_error>

#include "content/sound/SoundBank.hpp"

namespace wr {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low byte first, as WAV wants: 44100 (0xAC44) goes out as 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// The array type takes four-letter literals; their closing null is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 44 header bytes less the first 8, so 2000 bytes of samples
  // give 2036.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 44100 Hz in stereo gives 176400, with 4 bytes per frame in the next field.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : clip.ToPcm16()) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error) {
  const auto bytes = EncodeWav(clip);
  std::filesystem::path part = path;
  part += ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the check below, before the rename.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      if (error) *error = "cannot write sound file " + path.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    if (error) *error = "cannot write sound file " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

int WriteSoundBankWavs(const std::filesystem::path& dir, std::ostream& report, std::ostream& errors) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is no error for create_directories, so repeated dumps pass.
  if (ec || !std::filesystem::is_directory(dir)) {
    errors << "wildroar: --dump-sounds: cannot create the folder " << dir.string() << ": "
           << (ec ? ec.message() : "a file of that name is in the way") << "\n";
    return 2;
  }
  SoundBank& bank = SoundBank::Shared();
  bank.PrepareAll();
  int written = 0;
  for (const SoundInfo& info : SoundBank::All()) {
    const ClipRef clip = bank.Make(info.name);
    const std::filesystem::path file = dir / (std::string(info.name) + ".wav");
    std::string error;
    if (!WriteWav(*clip, file, &error)) {
      errors << "wildroar: --dump-sounds: " << error << "\n";
      return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%-12s %6.2f s %s%s", clip->name().c_str(), clip->length(),
                  clip->channels() == 2 ? "stereo" : "mono", info.loops ? ", loops" : "");
    report << line << "  " << file.string() << "\n";
    ++written;
  }
  report << "wrote " << written << " sounds to " << dir.string() << "\n";
  return 0;
}

}  // namespace wr
