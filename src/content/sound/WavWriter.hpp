#pragma once
// Writes clips as 16-bit PCM WAV files, for listening to the synthesiser's output outside the game.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AudioClip.hpp"

namespace wr {

// The complete file image: RIFF header, format chunk, data chunk.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Writes the file; on failure returns false and says why in `error` (if given).
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error = nullptr);

// Renders every sound of the bank into `dir` as <name>.wav, creating the folder if needed.
// Returns the number of files written; on failure stops and says why in `error`.
int DumpAllSounds(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace wr
