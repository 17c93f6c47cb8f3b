#pragma once

#include <string>

namespace sluice {

// Files going out of the game and coming in where the player has no folder to type: the
// browser's download and its file picker. On the desktop each call does nothing and says so.
class FileExchange {
  public:
    // Whether files go through the browser rather than paths the player types.
    static bool InBrowser();
    // Offers `bytes` as a download named `fileName`; false where there is no browser.
    static bool Download(const std::string& fileName, const std::string& bytes);
    // Opens the browser's file picker; false where there is none. What the player picks arrives
    // later, through TakePicked.
    static bool Pick(std::size_t maxBytes);
    // The file picked since the last call, copied to `path` (at most maxBytes + 1 of it, so an
    // oversized one still reads as oversized); `name` is the player's own name for it.
    static bool TakePicked(std::string& path, std::string& name);
};

}  // namespace sluice
