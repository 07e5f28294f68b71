#pragma once
// The debug log: plain diagnostic lines, no levels, no files. Lines are kept in memory (the
// most recent Capacity() of them) for tests and the scenario console, and may be echoed to
// standard error. Safe to call from any thread (the navmesh worker logs too).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

class Log {
 public:
  static constexpr std::size_t kDefaultCapacity = 100000;

  static void Write(std::string line);

  // The kept lines, oldest first (a copy).
  static std::vector<std::string> Lines();
  // True when some kept line contains `text`.
  static bool Contains(std::string_view text);
  // Drops the kept lines (TotalWritten() keeps counting).
  static void Clear();

  // Lines written since the process started, including dropped ones. A console can note this
  // before a command and fetch what the command logged with LinesSince.
  static std::uint64_t TotalWritten();
  // The kept lines whose sequence number is >= mark (mark = an earlier TotalWritten()).
  static std::vector<std::string> LinesSince(std::uint64_t mark);

  static void SetEcho(bool echoToStderr);
  static bool Echo();

  // A line the person running the game must see even without --verbose (a store moved aside, a
  // refused data file): logged like any line and, once the program has turned telling on, printed
  // to standard error as "wildroar: LINE". Tests leave it off and read the log instead.
  static void Tell(std::string line);
  static void SetTell(bool printToStderr);

  // How many lines are kept; older ones are dropped first. At least 1.
  static void SetCapacity(std::size_t lines);
  static std::size_t Capacity();

  // A number as a message shows it: no trailing zeros ("64", "0.25").
  static std::string Number(double value);
};

}  // namespace wr
