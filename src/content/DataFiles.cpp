/*
 * Locates, reads and checks the game's JSON data files. ReadJsonFile yields a parsed document, and
 * the JsonFields methods then take typed, range-checked members out of an object. Faults travel as
 * a false result with a message, and StopOnDataFault is the end of the line for one that cannot be
 * survived.
 */
#include "content/DataFiles.hpp"

#include "platform/DataFolder.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wr {

std::filesystem::path DataPath(std::string_view name) { return DataFolder::Root() / name; }

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::error_code ec;
  // Catches a folder, for example; a path that does not exist falls through to the "cannot be
  // read" message. The error_code overloads keep these checks from throwing.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    error = file.filename().string() + ": not a regular file (" + file.string() + ")";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.filename().string() + ": cannot be read (" + file.string() + ")";
    return false;
  }
  // Every data file of the game is a few kilobytes; one of many megabytes is not ours. Read in
  // pieces, so that a small file costs what it holds rather than the whole allowance.
  std::string text;
  char piece[16 * 1024];
  // The last, short read sets the stream's fail state but still counts: 20000 bytes arrive as
  // 16384, then 3616, then 0, which ends the loop. Text of exactly the limit gets one more read,
  // which tells a full file from an oversized one.
  while (text.size() <= kMaxDataFileBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxDataFileBytes) {
    error = file.filename().string() + ": larger than " + std::to_string(kMaxDataFileBytes / (1024 * 1024)) +
            " MB, not a data file of the game";
    return false;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value.
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    error = file.filename().string() + ": not valid JSON";
    return false;
  }
  return true;
}

// Ends the process with status 2. _Exit need not flush stdio buffers, hence the explicit flush.
void StopOnDataFault(const std::string& error) {
  std::fprintf(stderr, "wildroar: %s\n", error.c_str());
  // Worker threads may be loading a scene: leave at once rather than run exit handlers under them.
  std::fflush(nullptr);
  std::_Exit(2);
}

// Keeps only the first fault, and returns false so that callers can return its result directly.
bool JsonFields::Fail(const char* key, const std::string& expected) {
  if (error_.empty()) error_ = Where(key) + ": expected " + expected;
  return false;
}

// An absent optional key succeeds and leaves `out` as it was. 3.0 is refused because JSON stores
// it as a float, and 3000000000 is compared as a long long, so it fails the maximum instead of
// wrapping in an int.
bool JsonFields::Int(const char* key, int& out, int min, int max, bool required) {
  if (!object_.contains(key)) return required ? Fail(key, "a whole number") : true;
  const auto& v = object_[key];
  if (!v.is_number_integer()) return Fail(key, "a whole number");
  const long long n = v.get<long long>();
  if (n < min || n > max) return Fail(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  out = static_cast<int>(n);
  return true;
}

// Whole numbers are accepted too. The range is tested in double, before narrowing to float.
bool JsonFields::Float(const char* key, float& out, float min, float max, bool required) {
  if (!object_.contains(key)) return required ? Fail(key, "a number") : true;
  const auto& v = object_[key];
  if (!v.is_number()) return Fail(key, "a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max) {
    std::ostringstream range;
    range << "a number from " << min << " to " << max;
    return Fail(key, range.str());
  }
  out = static_cast<float>(d);
  return true;
}

bool JsonFields::String(const char* key, std::string& out, bool required) {
  if (!object_.contains(key)) return required ? Fail(key, "a text") : true;
  const auto& v = object_[key];
  if (!v.is_string()) return Fail(key, "a text");
  // The limit counts bytes, so an accented letter in UTF-8 uses up two or more.
  if (v.get_ref<const std::string&>().size() > kMaxDataTextBytes)
    return Fail(key, "a text of at most " + std::to_string(kMaxDataTextBytes) + " bytes");
  out = v.get<std::string>();
  return true;
}

// Always required. `out` points into the JSON held by object_ without copying, so it is good only
// while that value lives unchanged.
bool JsonFields::Object(const char* key, const nlohmann::json*& out) {
  if (!object_.contains(key) || !object_[key].is_object()) return Fail(key, "an object");
  out = &object_[key];
  return true;
}

}  // namespace wr
