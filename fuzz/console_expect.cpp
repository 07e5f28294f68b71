// The console's comparison reader and answers on any line: "expect|until|print WORD [OP VALUE
// [within S]]". The word after the command stands in for the expression's value (its JSON
// reading, or the word as text), so the literal parser, the comparison of any two values and
// the JSON answer all see hostile input. Every answer must be valid JSON whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "app/ScenarioConsole.hpp"
#include "app/ScriptLine.hpp"

namespace {
void MustBeJson(const std::string& text) {
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(text, doc)) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  wr::SplitResult split = wr::SplitScriptLine(line);
  if (!split.error.empty() || split.words.size() < 2) return 0;
  const auto& words = split.words;
  nlohmann::json lhs;
  if (words[1].quoted || !wr::fuzz::ReadJson(words[1].text, lhs)) lhs = words[1].text;

  nlohmann::ordered_json answer;
  answer["line"] = 1;
  if (words[0].text == "print") {
    std::string expr;
    for (std::size_t i = 1; i < words.size(); ++i) expr += (i > 1 ? " " : "") + words[i].text;
    answer["expr"] = expr;
    answer["value"] = lhs;
    MustBeJson(wr::DumpJson(answer));
    return 0;
  }
  std::size_t pos = 2;
  std::string op;
  wr::ScenarioConsole::Value rhs;
  double within = 60.0;
  const bool until = words[0].text == "until";
  if (auto fault = wr::ScenarioConsole::ParseComparison(words, pos, op, rhs, until ? &within : nullptr)) {
    if (pos > words.size()) __builtin_trap();
    MustBeJson(wr::DumpJson(nlohmann::json(fault.message)));
    return 0;
  }
  if (pos != words.size() || within < 0) __builtin_trap();
  std::string error;
  const bool held = wr::CompareValues(lhs, op, rhs, error);
  if (held && !error.empty()) __builtin_trap();
  answer["expect"] = line;
  answer["actual"] = lhs;
  answer["error"] = error;
  MustBeJson(wr::DumpJson(answer));
  return 0;
}
