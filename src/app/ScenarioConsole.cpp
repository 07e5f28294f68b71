/*
 * Runs a text script against a Game, treating each line as a command, a query or a check, and
 * turns the result into an exit status. Run splits a line and hands it to RunStep, which reaches
 * Execute directly or through the passes of a repeat block. Handlers are looked up by name in two
 * maps that the constructor starts to fill. A step that yields an Outcome other than Next ends the
 * run. The current line number and the stack of running passes are shared state that Where reads
 * for messages.
 */
#include "app/ScenarioConsole.hpp"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "app/Game.hpp"
#include "app/ObjectPaths.hpp"
#include "app/Services.hpp"
#include "platform/ui/Utf8.hpp"

namespace wr {

namespace {
const char* const kOps[] = {"==", "!=", "<=", ">=", "<", ">"};

// Compares the whole word, so an operator must stand apart from its value: "== 5" works, "==5"
// does not.
bool IsOp(const std::string& s) {
  for (const char* op : kOps)
    if (s == op) return true;
  return false;
}

// The tolerance is absolute up to magnitude 1 and relative above it: near 1000 it is 0.001, so
// 1000.0005 equals 1000, while near 0 it stays at 0.000001.
bool NearlyEqual(double a, double b) {
  return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Text with every byte that is not valid UTF-8 written as \xHH, so any answer is valid JSON
// and still shows what the bytes were.
std::string EscapeInvalidUtf8(std::string_view text) {
  std::string out;
  for (;;) {
    const std::size_t bad = utf8::FirstInvalid(text);
    if (bad == std::string_view::npos) break;
    out.append(text.substr(0, bad));
    static const char kHex[] = "0123456789ABCDEF";
    // Without the unsigned cast a byte such as 0xFF could be negative, and the shift below would
    // index before kHex.
    const auto byte = static_cast<unsigned char>(text[bad]);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
    // Drops just the one bad byte and scans again, so a broken sequence of several bytes gets one
    // escape for each byte found invalid.
    text.remove_prefix(bad + 1);
  }
  out.append(text);
  return out;
}

// Rebuilds the value in its own JSON type, so an ordered_json keeps its key order. Keys are
// escaped as well as strings, because dump() throws on invalid UTF-8 in either.
template <typename Json>
Json Sanitised(const Json& value) {
  if (value.is_string()) return EscapeInvalidUtf8(value.template get_ref<const std::string&>());
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(Sanitised(item));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[EscapeInvalidUtf8(it.key())] = Sanitised(it.value());
    return out;
  }
  return value;
}

// The tolerance reaches numbers inside nested arrays, but objects fall through to the exact
// comparison, numbers in them included. A string never equals a number: "5" is not 5.
bool Equal(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return NearlyEqual(a.get<double>(), b.get<double>());
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Equal(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}
}  // namespace

std::string DumpJson(const nlohmann::json& value) { return Sanitised(value).dump(); }
std::string DumpJson(const nlohmann::ordered_json& value) { return Sanitised(value).dump(); }

// Equality works for any pair of types; ordering needs two numbers or two strings. A false result
// may mean "does not hold" or "cannot be ordered", and only `error` tells them apart. It is not
// cleared here, so the caller must do that first.
bool CompareValues(const nlohmann::json& lhs, const std::string& op, const nlohmann::json& rhs, std::string& error) {
  if (op == "==") return Equal(lhs, rhs);
  if (op == "!=") return !Equal(lhs, rhs);
  if (lhs.is_number() && rhs.is_number()) {
    const double a = lhs.get<double>(), b = rhs.get<double>();
    // Strict order excludes values within the tolerance, to agree with ==: 0.9999999 < 1 is false
    // because the two count as equal, and <= is true for them.
    if (op == "<") return a < b && !NearlyEqual(a, b);
    if (op == ">") return a > b && !NearlyEqual(a, b);
    if (op == "<=") return a < b || NearlyEqual(a, b);
    if (op == ">=") return a > b || NearlyEqual(a, b);
  }
  // Strings are ordered character by character, not by numeric value, so "10" comes before "9".
  if (lhs.is_string() && rhs.is_string()) {
    const auto& a = lhs.get_ref<const std::string&>();
    const auto& b = rhs.get_ref<const std::string&>();
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
  }
  error = "cannot order " + DumpJson(lhs) + " against " + DumpJson(rhs);
  return false;
}

// The game and both streams are held by reference and must outlive the console. A name registered
// twice keeps the later handler, so the order of these calls decides which one wins.
ScenarioConsole::ScenarioConsole(Game& game, std::ostream& out, std::ostream& err)
    : game_(game), out_(out), err_(err) {
  RegisterBuiltins();
  AddPhysicsConsole(*this);
  AddNavigationConsole(*this);
  AddAudioConsole(*this);
  AddInputConsole(*this);
  AddAnimationConsole(*this);
  AddUiConsole(*this);
  AddRenderConsole(*this);
  AddAdsConsole(*this);
}

void ScenarioConsole::AddExpression(std::string name, int argCount, ExpressionFn fn) {
  expressions_[std::move(name)] = {argCount, std::move(fn)};
}

void ScenarioConsole::AddCommand(std::string name, CommandFn fn) { commands_[std::move(name)] = std::move(fn); }

// The whole word must be used up, so "5x" fails, and the finite check turns away "inf", "nan" and
// overflows such as 1e999. `out` may be overwritten even when the result is false.
bool ScenarioConsole::ParseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// `out` is left untouched on a fault, so callers must test the result before using it.
ScenarioConsole::Fault ScenarioConsole::FindObject(const std::string& path, GameObject*& out) {
  PathLookup r = FindObjectByPath(path);
  if (!r.object) return {"bad path '" + path + "': " + r.error};
  out = r.object;
  return {};
}

ScenarioConsole::Fault ScenarioConsole::NotAvailable(const std::string& what, const std::string& service) {
  return {what + ": not available (" + service + " is not part of this build yet)"};
}

void ScenarioConsole::RunFrames(long long count) {
  for (long long i = 0; i < count; ++i) game_.Frame();
}

bool ScenarioConsole::RunFramesWhile(const std::function<bool()>& keepGoing, double seconds) {
  const double dt = game_.options().frameDt;
  // Rounds up so a partial frame still counts: 1.01 s at 0.02 s a frame is 50.5, so 51 frames. The
  // small subtraction keeps a quotient that lands a hair above a whole number from adding a frame.
  const long long limit = static_cast<long long>(std::ceil(seconds / dt - 1e-9));
  for (long long i = 0; i < limit; ++i) {
    if (!keepGoing()) return true;
    game_.Frame();
  }
  // One last test after the final frame, so a condition met by that frame still counts as success.
  // With a limit of 0 no frame runs and this is the only test.
  return !keepGoing();
}

namespace {
constexpr int kMostPasses = 10000;  // beyond this a repeat count is a typo, not a test

// A quoted first word is not a keyword, so "end" in quotes does not close a block.
bool IsWord(const std::vector<Word>& words, const char* text) {
  return !words.empty() && !words[0].quoted && words[0].text == text;
}
}  // namespace

// Plain lines run as soon as they are read, so a malformed line further down stops the script
// after the earlier ones have taken effect. Faults from ReadBlock are printed without Where
// because they already name their line.
int ScenarioConsole::Run(std::istream& script) {
  std::string raw;
  read_ = 0;
  passes_.clear();
  while (std::getline(script, raw)) {
    Step step{++read_, raw, {}, 0, {}};
    line_ = step.line;
    SplitResult split = SplitScriptLine(raw);
    if (!split.error.empty()) {
      err_ << Where() << ": malformed line: " << split.error << "\n";
      return 2;
    }
    if (split.words.empty()) continue;
    step.words = std::move(split.words);
    if (IsWord(step.words, "repeat")) {
      if (Fault f = ReadBlock(script, step)) {
        err_ << f.message << "\n";
        return 2;
      }
    }
    switch (RunStep(step)) {
      case Outcome::Next:
        break;
      case Outcome::Quit:
        return quitCode_;
      case Outcome::ExpectFailed:
        return 1;
      case Outcome::ScriptFault:
        return 2;
    }
  }
  return 0;
}

// Reads the lines of the block `block` opens up to its `end`, nested blocks included, so a
// block that never closes is a fault before any of it runs. Faults carry their own line.
ScenarioConsole::Fault ScenarioConsole::ReadBlock(std::istream& script, Step& block) {
  const auto at = [](int line) { return "line " + std::to_string(line) + ": "; };
  long long passes = 0;
  const std::vector<Word>& w = block.words;
  char* end = nullptr;
  if (w.size() == 2) passes = std::strtoll(w[1].text.c_str(), &end, 10);
  // The size test comes first because `end` is still null unless there are exactly two words. A
  // count too large for strtoll saturates, so it fails the upper bound as well.
  if (w.size() != 2 || w[1].text.empty() || *end != '\0' || passes < 1 || passes > kMostPasses)
    return {at(block.line) + "usage: repeat N (a whole number from 1 to " + std::to_string(kMostPasses) +
            "), then the lines to repeat, then end"};
  block.passes = static_cast<int>(passes);
  std::string raw;
  while (std::getline(script, raw)) {
    Step step{++read_, raw, {}, 0, {}};
    SplitResult split = SplitScriptLine(raw);
    if (!split.error.empty()) return {at(step.line) + "malformed line: " + split.error};
    if (split.words.empty()) continue;
    step.words = std::move(split.words);
    if (IsWord(step.words, "end")) {
      if (step.words.size() != 1) return {at(step.line) + "end takes nothing after it"};
      return {};
    }
    if (IsWord(step.words, "repeat")) {
      // The nested call reads on from the same stream and consumes its own `end`, so the next
      // `end` seen here belongs to this block.
      if (Fault f = ReadBlock(script, step)) return f;
    }
    block.body.push_back(std::move(step));
  }
  return {at(block.line) + "repeat has no end (every repeat needs a line 'end' after its block)"};
}

// Recurses for nested blocks, with one entry on passes_ for each block that is running. line_ is
// set again for every inner step, so messages name the inner line and not the `repeat`.
ScenarioConsole::Outcome ScenarioConsole::RunStep(const Step& step) {
  line_ = step.line;
  if (step.passes == 0) return RunLine(step.words, step.raw);
  passes_.push_back({0, step.passes});
  for (int pass = 1; pass <= step.passes; ++pass) {
    passes_.back().current = pass;
    for (const Step& inner : step.body) {
      const Outcome o = RunStep(inner);
      if (o != Outcome::Next) return o;  // the passes stay for the caller's report
    }
  }
  passes_.pop_back();
  return Outcome::Next;
}

ScenarioConsole::Outcome ScenarioConsole::RunLine(const std::vector<Word>& words, const std::string& rawLine) {
  // ReadBlock consumes the `end` of every block, so one that arrives here has no `repeat` to
  // close.
  if (IsWord(words, "end")) {
    err_ << Where() << ": end without a repeat before it\n";
    return Outcome::ScriptFault;
  }
  return Execute(words, rawLine);
}

std::string ScenarioConsole::Where() const {
  std::string where = "line " + std::to_string(line_);
  for (auto it = passes_.rbegin(); it != passes_.rend(); ++it)
    where += (it == passes_.rbegin() ? " (pass " : ", in pass ") + std::to_string(it->current) + " of " +
             std::to_string(it->total);
  if (!passes_.empty()) where += ")";
  return where;
}

// Handlers can index their arguments freely, since exactly argCount words are passed. `pos` moves
// past the name and arguments before the handler runs: with one argument and the name at 1, it
// becomes 3.
ScenarioConsole::Fault ScenarioConsole::Evaluate(const std::vector<Word>& words, std::size_t& pos, Value& out) {
  if (pos >= words.size()) return {"missing expression"};
  const std::string& name = words[pos].text;
  auto it = expressions_.find(name);
  if (it == expressions_.end()) return {"unknown expression '" + name + "'"};
  const int argc = it->second.argCount;
  if (pos + 1 + static_cast<std::size_t>(argc) > words.size())
    return {"'" + name + "' takes " + std::to_string(argc) + " argument(s)"};
  std::vector<Word> args(words.begin() + static_cast<long>(pos) + 1,
                         words.begin() + static_cast<long>(pos) + 1 + argc);
  pos += 1 + static_cast<std::size_t>(argc);
  return it->second.fn(args, out);
}

// After the expression: OP VALUE [within SECONDS]. VALUE is a JSON literal; a quoted word is a
// string; unquoted words up to "within" are joined so "[1, 2, 3]" may hold spaces.
ScenarioConsole::Fault ScenarioConsole::ParseComparison(const std::vector<Word>& words, std::size_t& pos,
                                                        std::string& op, Value& rhs, double* within) {
  if (pos >= words.size() || !IsOp(words[pos].text)) return {"expected one of == != < <= > >= after the expression"};
  op = words[pos++].text;
  if (pos >= words.size()) return {"missing value after " + op};
  if (words[pos].quoted) {
    rhs = words[pos++].text;
  } else {
    std::string literal;
    // `within` is null for expect, so there the word is no terminator: "5 within 2" is taken as
    // one literal and fails to parse.
    while (pos < words.size() && !(within && words[pos].text == "within" && !words[pos].quoted)) {
      if (!literal.empty()) literal += ' ';
      literal += words[pos++].text;
    }
    // Parsing without exceptions gives a discarded value for bad text, and also for an empty
    // literal, as when "within" directly follows the operator.
    rhs = Value::parse(literal, nullptr, false);
    if (rhs.is_discarded()) return {"'" + literal + "' is not a JSON literal (quote strings)"};
  }
  if (within && pos < words.size() && words[pos].text == "within") {
    ++pos;
    if (pos >= words.size()) return {"missing seconds after 'within'"};
    char* end = nullptr;
    *within = std::strtod(words[pos].text.c_str(), &end);
    if (end == words[pos].text.c_str() || *end != '\0' || *within < 0) return {"'within' needs a number of seconds"};
    ++pos;
  }
  if (pos != words.size()) return {"unexpected '" + words[pos].text + "' at the end of the line"};
  return {};
}

ScenarioConsole::Outcome ScenarioConsole::ExpectOrUntil(const std::vector<Word>& words, const std::string& rawLine,
                                                        bool isUntil) {
  // The grammar is checked before any frame runs, so a malformed line is a script fault.
  std::size_t exprEnd = 1;
  if (Fault f = CheckExpression(words, exprEnd)) {
    err_ << Where() << ": " << f.message << "\n";
    return Outcome::ScriptFault;
  }
  std::string op;
  Value rhs;
  double within = 60.0;
  std::size_t cmpPos = exprEnd;
  if (Fault f = ParseComparison(words, cmpPos, op, rhs, isUntil ? &within : nullptr)) {
    err_ << Where() << ": " << f.message << "\n";
    return Outcome::ScriptFault;
  }
  Value lhs;
  Fault evalFault;
  std::string cmpError;
  bool held = false;
  // Evaluates afresh on each call and leaves its findings in the variables above, which the code
  // after the frame loop reads. A comparison error ends the waiting at once, while an evaluation
  // fault does not.
  auto check = [&] {
    std::size_t p = 1;
    Value v;
    evalFault = Evaluate(words, p, v);
    if (evalFault) return false;
    lhs = v;
    cmpError.clear();
    held = CompareValues(lhs, op, rhs, cmpError);
    return held;
  };
  check();
  if (isUntil && !held && cmpError.empty()) {
    // A path that does not exist yet may appear while frames run: keep trying until the limit.
    RunFramesWhile([&] { return !check() && cmpError.empty(); }, within);
  }
  // For expect a failed evaluation is a script fault. For until it counts as a failed expectation
  // once time is up, reported with a null actual value.
  if (evalFault && !isUntil) {
    err_ << Where() << ": " << evalFault.message << "\n";
    return Outcome::ScriptFault;
  }
  if (!cmpError.empty()) {
    err_ << Where() << ": " << cmpError << "\n";
    return Outcome::ScriptFault;
  }
  if (held) return Outcome::Next;
  std::string text = rawLine;
  const auto first = text.find_first_not_of(" \t");
  text = text.substr(first == std::string::npos ? 0 : first);
  if (evalFault) lhs = nullptr;
  // Drop the command word: the report names what was expected.
  const auto space = text.find(' ');
  text = space == std::string::npos ? std::string() : text.substr(text.find_first_not_of(' ', space));
  nlohmann::ordered_json report;
  report["line"] = line_;
  report["expect"] = text;
  report["actual"] = lhs;
  out_ << DumpJson(report) << std::endl;
  err_ << Where() << ": expectation failed: " << text << " (actual " << DumpJson(lhs) << ")";
  if (isUntil) err_ << " after " << within << " s";
  if (evalFault) err_ << ": " << evalFault.message;
  err_ << "\n";
  return Outcome::ExpectFailed;
}

// Makes the same lookup and count checks as Evaluate without calling the handler, so it has no
// effect on the game. The two must advance `pos` alike, or the comparison would be read from the
// wrong word.
ScenarioConsole::Fault ScenarioConsole::CheckExpression(const std::vector<Word>& words, std::size_t& pos) const {
  if (pos >= words.size()) return {"missing expression"};
  auto it = expressions_.find(words[pos].text);
  if (it == expressions_.end()) return {"unknown expression '" + words[pos].text + "'"};
  const auto argc = static_cast<std::size_t>(it->second.argCount);
  if (pos + 1 + argc > words.size())
    return {"'" + words[pos].text + "' takes " + std::to_string(argc) + " argument(s)"};
  pos += 1 + argc;
  return {};
}

// Needs at least one word, which holds because blank and comment lines are skipped on reading. The
// built-in names are tested first, so a registered command of the same name would never run.
ScenarioConsole::Outcome ScenarioConsole::Execute(const std::vector<Word>& words, const std::string& rawLine) {
  const std::string& cmd = words[0].text;
  if (cmd == "expect") return ExpectOrUntil(words, rawLine, false);
  if (cmd == "until") return ExpectOrUntil(words, rawLine, true);
  if (cmd == "print") {
    std::size_t pos = 1;
    Value v;
    Fault f = Evaluate(words, pos, v);
    if (!f && pos != words.size()) f = {"unexpected '" + words[pos].text + "' at the end of the line"};
    if (f) {
      err_ << Where() << ": " << f.message << "\n";
      return Outcome::ScriptFault;
    }
    std::string expr;
    for (std::size_t i = 1; i < words.size(); ++i) expr += (i > 1 ? " " : "") + words[i].text;
    nlohmann::ordered_json answer;
    answer["line"] = line_;
    answer["expr"] = expr;
    answer["value"] = v;
    out_ << DumpJson(answer) << std::endl;
    return Outcome::Next;
  }
  if (cmd == "quit") {
    // Reset first, so a bare `quit` ends with status 0.
    quitCode_ = 0;
    if (words.size() > 2) {
      err_ << Where() << ": quit takes at most one status\n";
      return Outcome::ScriptFault;
    }
    if (words.size() == 2) {
      char* end = nullptr;
      const long code = std::strtol(words[1].text.c_str(), &end, 10);
      if (*end != '\0' || end == words[1].text.c_str() || code < 0 || code > 255) {
        err_ << Where() << ": quit needs a status from 0 to 255\n";
        return Outcome::ScriptFault;
      }
      quitCode_ = static_cast<int>(code);
    }
    return Outcome::Quit;
  }
  auto it = commands_.find(cmd);
  if (it == commands_.end()) {
    err_ << Where() << ": unknown command '" << cmd << "'\n";
    return Outcome::ScriptFault;
  }
  // Handlers get the words after the command name, so their index 0 is the first argument.
  std::vector<Word> args(words.begin() + 1, words.end());
  if (Fault f = it->second(args)) {
    err_ << Where() << ": " << f.message << "\n";
    return Outcome::ScriptFault;
  }
  return Outcome::Next;
}

}  // namespace wr
