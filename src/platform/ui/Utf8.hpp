#pragma once
// UTF-8 checks and repairs for text that comes from outside (typed, scripted, stored).

#include <cstddef>
#include <string>
#include <string_view>

namespace wr::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;  // stands in for each broken sequence

// Byte offset of the first byte that does not start a well-formed sequence, or npos when the
// whole text is well formed. Overlong forms, surrogates and values above U+10FFFF are faults.
std::size_t FirstInvalid(std::string_view text);
inline bool IsValid(std::string_view text) { return FirstInvalid(text) == std::string_view::npos; }

// The text with every maximal ill-formed subsequence replaced by one U+FFFD.
std::string Repair(std::string_view text);

// Decodes the code point at `pos` of well-formed text and moves `pos` past it.
char32_t Next(std::string_view text, std::size_t& pos);
void Append(std::string& out, char32_t codePoint);

// Code points of well-formed text.
std::size_t Length(std::string_view text);
// The first `count` code points of well-formed text.
std::string_view Prefix(std::string_view text, std::size_t count);

}  // namespace wr::utf8
