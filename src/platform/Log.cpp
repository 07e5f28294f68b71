/*
 * Keeps the most recent log lines in one process-wide buffer guarded by a mutex. Write appends a
 * line and drops the oldest ones beyond the capacity, while a running total numbers every line
 * written. A reader can note TotalWritten and later pass it to LinesSince to get what came after.
 */
#include "platform/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace wr {

namespace {

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;
  std::size_t capacity = Log::kDefaultCapacity;
  std::uint64_t total = 0;  // sequence number of the next line
  bool echo = false;
  bool tell = false;  // Tell() prints to standard error
};

LogState& LogData() {
  // Built on the first call, and thread-safe as a local static, so logging also works while other
  // static objects are being initialized.
  static LogState state;
  return state;
}

// The caller must already hold the mutex.
void TrimLocked(LogState& s) {
  while (s.lines.size() > s.capacity) s.lines.pop_front();
}

}  // namespace

void Log::Write(std::string line) {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  s.lines.push_back(std::move(line));
  // Neither trimming nor Clear lowers the total, so marks taken earlier keep their meaning.
  ++s.total;
  TrimLocked(s);
}

std::vector<std::string> Log::Lines() {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view text) {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  return std::any_of(s.lines.begin(), s.lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void Log::Clear() {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

std::uint64_t Log::TotalWritten() {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  return s.total;
}

std::vector<std::string> Log::LinesSince(std::uint64_t mark) {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  // The kept lines carry sequence numbers total - size .. total - 1.
  const std::uint64_t first = s.total - s.lines.size();
  // With a total of 10 and 4 lines kept, first is 6: mark 3 returns all four, mark 8 the last two,
  // and mark 10 or more none.
  const std::uint64_t from = std::max(mark, first);
  if (from >= s.total) return {};
  auto begin = s.lines.begin() + static_cast<std::ptrdiff_t>(from - first);
  return {begin, s.lines.end()};
}

void Log::Tell(std::string line) {
  bool print = false;
  {
    // The lock ends with this block because Write takes the same mutex, which is not recursive.
    LogState& s = LogData();
    std::lock_guard lock(s.mutex);
    print = s.tell && !s.echo;  // an echoing log prints it already
  }
  if (print) std::fprintf(stderr, "wildroar: %s\n", line.c_str());
  Write(std::move(line));
}

void Log::SetTell(bool printToStderr) {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  s.tell = printToStderr;
}

void Log::SetEcho(bool echoToStderr) {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  s.echo = echoToStderr;
}

bool Log::Echo() {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  return s.echo;
}

void Log::SetCapacity(std::size_t lines) {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  // At least one line is kept, even when 0 is asked for.
  s.capacity = std::max<std::size_t>(lines, 1);
  TrimLocked(s);
}

std::size_t Log::Capacity() {
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  return s.capacity;
}

std::string Log::Number(double value) {
  std::string s = std::to_string(value);
  // Zeros are stripped only after a decimal point: 2.500000 becomes 2.5 and 3.000000 becomes 3,
  // while inf and nan pass unchanged.
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace wr
