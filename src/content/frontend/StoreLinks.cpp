/*
 * Reads the store addresses and the package identifier from JSON, checks them and keeps one
 * accepted set for the whole program. GameStoreLinks loads through LoadStoreLinks and
 * ParseStoreLinks on its first call, and on each call brings the identifier in AppServices into
 * line. Parsing stops at the first broken rule and reports it in the error text.
 */
#include "content/frontend/StoreLinks.hpp"

#include "content/DataFiles.hpp"
#include "platform/AppServices.hpp"

namespace wr {

namespace {

constexpr const char* kFile = "store.json";

// After a failure out may already hold the refused text, so a caller must not use it.
bool ReadAddress(JsonFields& fields, const char* key, std::string& out, std::string& error) {
  if (!fields.String(key, out)) {
    error = fields.error();
    return false;
  }
  if (!AppServices::IsSafeAddress(out)) {
    error = fields.Where(key) + ": expected an http:// or https:// address without blanks, got \"" + out + "\"";
    return false;
  }
  return true;
}

}  // namespace

StoreLinksLoad ParseStoreLinks(const nlohmann::json& doc) {
  StoreLinksLoad load;
  if (!doc.is_object()) {
    load.error = std::string(kFile) + ": expected an object";
    return load;
  }
  // Unknown keys are looked for first, so a misspelt "moreGame" is named itself instead of being
  // reported as a lacking "moreGames".
  for (const auto& [key, _] : doc.items()) {
    if (key != "packageIdentifier" && key != "moreGames" && key != "appDetails" && key != "siblingGame") {
      load.error = std::string(kFile) + ": unknown field \"" + key +
                   "\" (packageIdentifier, moreGames, appDetails, siblingGame)";
      return load;
    }
  }
  JsonFields root(doc, std::string(kFile) + ":");
  StoreLinks links;
  if (!root.String("packageIdentifier", links.packageIdentifier)) {
    load.error = root.error();
    return load;
  }
  if (!AppServices::IsValidIdentifier(links.packageIdentifier)) {
    load.error = root.Where("packageIdentifier") +
                 ": expected a dotted package name of letters, digits and underscores, got \"" +
                 links.packageIdentifier + "\"";
    return load;
  }
  // The chain stops at the first failure, so its message is not overwritten by a later one.
  if (!ReadAddress(root, "moreGames", links.moreGames, load.error) ||
      !ReadAddress(root, "appDetails", links.appDetails, load.error) ||
      !ReadAddress(root, "siblingGame", links.siblingGame, load.error))
    return load;
  // Copied only once all four fields have passed, so a refused load carries empty links.
  load.links = links;
  return load;
}

StoreLinksLoad LoadStoreLinks() { return LoadDataFile<StoreLinksLoad>(DataPath(kFile), ParseStoreLinks); }

const StoreLinks& GameStoreLinks() {
  static const StoreLinks links = RequiredData(LoadStoreLinks()).links;
  // The file is read once; the identifier is each run's own, told when the run first asks.
  if (AppServices::identifier() != links.packageIdentifier) AppServices::SetIdentifier(links.packageIdentifier);
  return links;
}

}  // namespace wr
