#pragma once
// The three store pages the main menu opens and the app's package identifier, from
// data/store.json. Every address must be an http or https address (AppServices::IsSafeAddress)
// and the identifier a dotted package name; a file that breaks a rule is refused whole.

#include <string>

#include <nlohmann/json.hpp>

namespace wr {

struct StoreLinks {
  std::string packageIdentifier;  // this app
  std::string moreGames;          // the maker's games
  std::string appDetails;         // + an identifier: an app's page
  std::string siblingGame;        // the maker's other game
};

struct StoreLinksLoad {
  StoreLinks links;   // valid when `error` is empty
  std::string error;  // "store.json: moreGames: ..." when refused
};

StoreLinksLoad ParseStoreLinks(const nlohmann::json& doc);
// Reads and checks data/store.json.
StoreLinksLoad LoadStoreLinks();
// The links the game runs with, read once and kept (a refused file stops the program); the
// identifier is handed to AppServices.
const StoreLinks& GameStoreLinks();

}  // namespace wr
