#pragma once
// The start-up check of the game's data files. Every file the game needs is read and checked
// once before anything else runs, so a missing or broken one stops the program at once with one
// line naming the file and the field, instead of failing later inside a scene. Levels are not
// among them: a broken level is refused on its own panel and the rest of the game plays.

#include <string>

namespace wr {

// True when every required file reads and passes its checks; otherwise false with the first
// fault in `error` ("economy.json: wallet.startingCoins: expected a whole number").
bool CheckGameData(std::string& error);

}  // namespace wr
