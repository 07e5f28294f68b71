#pragma once
// Where the game's data files live, and a careful reader for them. Every file is checked as it
// is read: a fault names the file, the field and what was expected, and the file is refused
// rather than run on a guess. The files are the only source of their values: the program checks
// every required one before it starts (content/GameData) and stops on the first fault.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wr {

// `name` under the game's data folder (platform/DataFolder says how it is found).
std::filesystem::path DataPath(std::string_view name);

// Reads and parses a JSON file. False with `error` ("economy.json: not valid JSON at byte 12")
// when it cannot be read or parsed.
inline constexpr std::size_t kMaxDataFileBytes = 8 * 1024 * 1024;  // larger files are refused
inline constexpr std::size_t kMaxDataTextBytes = 4096;              // longest text field, in bytes

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Stops the program on a required file's fault: "wildroar: <error>" on standard error, exit 2.
// The start-up check reaches every fault first, so in the game this is only a safeguard for
// tools and tests that read the data without it.
[[noreturn]] void StopOnDataFault(const std::string& error);

// Reads one data file and hands its document to `parse`, which checks it and returns the
// reader's load (a value and an `error` text, empty when the file is sound). A file that cannot
// be read or is not JSON comes back as a load holding only ReadJsonFile's fault, so every
// reader names its file's faults the same way.
template <class Load, class Parse>
Load LoadDataFile(const std::filesystem::path& file, Parse&& parse) {
  nlohmann::json doc;
  Load load{};
  if (!ReadJsonFile(file, doc, load.error)) return load;
  return parse(doc);
}

// A required file's load, for keeping: a fault stops the program naming it (StopOnDataFault).
template <class Load>
Load RequiredData(Load load) {
  if (!load.error.empty()) StopOnDataFault(load.error);
  return load;
}

// Checked reads of one field of an object: each returns false and writes "file: path: expected
// ..." into `error` when the field is missing (and `required`), of the wrong kind or out of range.
class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {}

  bool Int(const char* key, int& out, int min, int max, bool required = true);
  bool Float(const char* key, float& out, float min, float max, bool required = true);
  bool String(const char* key, std::string& out, bool required = true);
  // The sub-object `key` (required), for reading its own fields.
  bool Object(const char* key, const nlohmann::json*& out);

  const std::string& error() const { return error_; }
  // "file: object.key", or "file: key" for the file's top level (where_ ends with ':').
  std::string Where(const char* key) const {
    return where_ + (!where_.empty() && where_.back() == ':' ? " " : ".") + key;
  }

 private:
  bool Fail(const char* key, const std::string& expected);

  const nlohmann::json& object_;  // the object read from
  std::string where_;             // "economy.json: wallet"
  std::string error_;             // the first fault
};

}  // namespace wr
