/*
 * Checks addresses before they are opened and keeps the app's identifier. OpenURL refuses a bad
 * address first, then logs a good one and passes it to the installed opener, or to SDL when none
 * is set. Identifier and opener live in the engine's service state, so they belong to the running
 * engine.
 */
#include "platform/AppServices.hpp"

#include <SDL.h>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace wr {

namespace {

struct AppState {
  std::string identifier;            // the package identifier
  AppServices::Opener opener;        // test opener; empty = the system's
};

// The live engine's: each run chooses its identifier anew.
AppState& State() { return Engine::Get().Service<AppState>(); }

// SDL's opener runs the desktop's handler directly (no shell); it needs SDL's video side, which
// only a window run starts.
bool SystemOpen(const std::string& url) {
  // A run without video reports success, so callers carry on as if the address had opened.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Write("No window: " + url + " is not opened");
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Write("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool AppServices::IsSafeAddress(std::string_view url) {
  std::size_t rest = 0;
  if (url.starts_with("https://")) rest = 8;
  else if (url.starts_with("http://")) rest = 7;
  else return false;
  if (url.size() <= rest) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

bool AppServices::OpenURL(std::string_view url) {
  // The copy gives SDL a null-terminated string, which a string_view does not promise.
  const std::string address(url);
  if (!IsSafeAddress(url)) {
    Log::Write("Refused to open \"" + address + "\": not an http or https address without blanks");
    return false;
  }
  Log::Write("Opening URL " + address);
  AppState& s = State();
  return s.opener ? s.opener(address) : SystemOpen(address);
}

const std::string& AppServices::identifier() { return State().identifier; }

void AppServices::SetIdentifier(std::string id) { State().identifier = std::move(id); }

bool AppServices::IsValidIdentifier(std::string_view id) {
  int parts = 0;
  std::size_t partLength = 0;
  for (char c : id) {
    if (c == '.') {
      // Catches a leading dot and two in a row; the check after the loop catches a trailing dot
      // and the empty string.
      if (partLength == 0) return false;
      ++parts;
      partLength = 0;
    } else if (IsNameChar(c)) {
      ++partLength;
    } else {
      return false;
    }
  }
  if (partLength == 0) return false;
  // parts counts the dots, one fewer than the names: "a.b" has one dot and passes, "a" has none
  // and fails.
  return parts + 1 >= 2;
}

void AppServices::SetOpener(Opener opener) { State().opener = std::move(opener); }

}  // namespace wr
