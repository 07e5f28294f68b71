#pragma once
// Writes clips as 16-bit PCM WAV files, for listening to the synthesiser's output outside the game.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace wr {

// The complete file image: RIFF header, format chunk, data chunk (renders a deferred clip).
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Writes the file through a temporary beside it, so an old file of the same name is replaced
// whole or not at all. On failure returns false and says why in `error` (if given).
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error = nullptr);

// Renders every sound of the bank into `dir` as <name>.wav, creating the folder if needed, and
// writes one line per file to `report`, or the reason it stopped to `errors`. Returns a process
// exit status: 0 when every file was written, 2 when the folder cannot be made, 1 when a write failed.
int WriteSoundBankWavs(const std::filesystem::path& dir, std::ostream& report, std::ostream& errors);

}  // namespace wr
