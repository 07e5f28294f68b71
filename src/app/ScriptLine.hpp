#pragma once
// Splits one console line into words: spaces separate, "double quotes" group (\" inside),
// '#' outside quotes starts a comment.

#include <optional>
#include <string>
#include <vector>

namespace wr {

struct Word {
  std::string text;     // without the quotes
  bool quoted = false;  // written in double quotes
};

struct SplitResult {
  std::vector<Word> words;  // empty for a blank or comment line
  std::string error;        // set for a malformed line (an unclosed quote)
};

SplitResult SplitScriptLine(const std::string& line);

}  // namespace wr
