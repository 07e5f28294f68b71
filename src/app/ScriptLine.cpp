/*
 * Cuts a line into words in one left-to-right pass, marking the quoted ones so that callers can
 * tell a string from a keyword or literal.
 */
#include "app/ScriptLine.hpp"

namespace wr {

SplitResult SplitScriptLine(const std::string& line) {
  SplitResult out;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so a#b stays one word.
    if (c == '#') break;
    Word w;
    if (c == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        // A backslash before any other character is kept as written.
        if (line[i] == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          w.text += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          w.text += line[i++];
        }
      }
      if (!closed) {
        out.error = "unclosed quote";
        out.words.clear();
        return out;
      }
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
    }
    out.words.push_back(std::move(w));
  }
  return out;
}

}  // namespace wr
