/*
 * Checks, repairs, reads and writes UTF-8 on top of one strict decoder. Decode returns a positive
 * length for a well-formed sequence and a negative one for a broken prefix, never zero, so the
 * loops that step by its magnitude move on and end. Callers must keep the position below the
 * text's size, because the first byte is read unchecked. Next steps over broken input as one
 * U+FFFD, so Length and Prefix count it as one code point.
 */
#include "platform/ui/Utf8.hpp"

namespace wr::utf8 {

namespace {

// Length of the well-formed sequence at `pos` (and its value), or the length of the maximal
// ill-formed prefix found there as a negative number.
int Decode(std::string_view s, std::size_t pos, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  int need;
  // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so they match no
  // branch and count as one broken byte, as does a stray continuation byte.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i <= need; ++i) {
    // The missing or wrong byte is left out of the count, so a wrong one is decoded afresh: E2 41
    // gives -1 and the 'A' survives, while E2 82 at the end of the text gives -2.
    if (pos + i >= s.size()) return -i;
    const auto b = static_cast<unsigned char>(s[pos + i]);
    const unsigned char low = i == 1 ? lo : 0x80, high = i == 1 ? hi : 0xBF;
    if (b < low || b > high) return -i;
    // E2 82 AC builds up as 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  return need + 1;
}

}  // namespace

std::size_t FirstInvalid(std::string_view text) {
  char32_t cp;
  for (std::size_t pos = 0; pos < text.size();) {
    const int n = Decode(text, pos, cp);
    if (n < 0) return pos;
    pos += static_cast<std::size_t>(n);
  }
  return std::string_view::npos;
}

std::string Repair(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char32_t cp;
  for (std::size_t pos = 0; pos < text.size();) {
    const int n = Decode(text, pos, cp);
    if (n > 0) {
      out.append(text.substr(pos, static_cast<std::size_t>(n)));
      pos += static_cast<std::size_t>(n);
    } else {
      // U+FFFD takes three bytes, so the output can outgrow the reserved size.
      Append(out, kReplacement);
      pos += static_cast<std::size_t>(-n);
    }
  }
  return out;
}

char32_t Next(std::string_view text, std::size_t& pos) {
  char32_t cp = kReplacement;
  const int n = Decode(text, pos, cp);
  pos += static_cast<std::size_t>(n > 0 ? n : -n);
  // After a failure cp may hold a half-built value, so it is not returned.
  return n > 0 ? cp : kReplacement;
}

void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
  return count;
}

std::string_view Prefix(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) Next(text, pos);
  return text.substr(0, pos);
}

}  // namespace wr::utf8
