#pragma once

#include <string>

namespace vestrel {

// The game's outside pages and the problem-report address: configured values, set for a release
// here and nowhere else. Opened in the system browser or mail client, never fetched by the game.
struct OutsideLinks {
  std::string website = "https://vestrel.example/";
  std::string credits = "https://vestrel.example/credits";
  std::string moreGames = "https://vestrel.example/games";
  std::string privacyPolicy = "https://vestrel.example/privacy";
  std::string ratePage = "https://vestrel.example/rate";
  std::string socialPage = "https://vestrel.example/social";
  std::string communityInvite = "https://vestrel.example/community";
  std::string contactAddress = "support@vestrel.example";
};

}  // namespace vestrel
