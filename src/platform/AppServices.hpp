#pragma once
// What the game asks of the device it runs on: open an address in the system's browser or
// store, and the app's own package identifier. (Network reachability is the advert services'
// setting, AdServices::NetworkReachable.)
//
// An address is handed to the system only when it is an http or https address with no blanks
// or control characters in it; it never passes through a shell. With a window up, SDL hands it
// to the desktop; a headless run only writes the log line. Tests may install their own opener.

#include <functional>
#include <string>
#include <string_view>

namespace wr {

class AppServices {
 public:
  // Opens `url`. False (with a log line naming the address and why) when it is refused or the
  // system could not open it. Every accepted address is logged as "Opening URL <url>".
  static bool OpenURL(std::string_view url);
  // True for "http://" or "https://" followed by at least one character, all of them printable
  // ASCII other than the space (so nothing can be slipped past the system's handler).
  static bool IsSafeAddress(std::string_view url);

  // The app's package identifier ("com.example.game"), set by content from its data.
  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  // True for dot-separated names of letters, digits and underscores, at least two of them.
  static bool IsValidIdentifier(std::string_view id);

  // Replaces what opening does after the checks (tests); an empty function puts the system's
  // opener back. The function returns whether the address was opened.
  using Opener = std::function<bool(const std::string& url)>;
  static void SetOpener(Opener opener);
};

}  // namespace wr
