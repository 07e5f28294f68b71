#pragma once
// The three store pages the main menu opens and the app's package identifier, from
// data/store.json. Every address must be an http or https address (AppServices::IsSafeAddress)
// and the identifier a dotted package name; a file that breaks a rule is refused whole.

#include <string>

#include <nlohmann/json.hpp>

namespace wr {

struct StoreLinks {
  std::string packageIdentifier = "com.wildroar.savannah";                                // this app
  std::string moreGames = "https://play.google.com/store/apps/developer?id=Wildroar+Studio";  // the maker's games
  std::string appDetails = "https://play.google.com/store/apps/details?id=";  // + an identifier: an app's page
  std::string siblingGame = "https://play.google.com/store/apps/details?id=com.wildroar.skykings";
};

struct StoreLinksLoad {
  StoreLinks links;   // valid when `error` is empty
  std::string error;  // "store.json: moreGames: ..." when refused
};

StoreLinksLoad ParseStoreLinks(const nlohmann::json& doc);
// The links the game runs with: the data file's, or the built-in ones when it is missing or
// refused (with a log line that says why). Read once and kept; the identifier is handed to
// AppServices.
const StoreLinks& GameStoreLinks();

}  // namespace wr
