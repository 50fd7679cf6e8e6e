#pragma once

#include <string_view>

namespace engine {
class Scene;
}  // namespace engine

namespace vestrel {

struct AppServices;

// The realtime-duel tab and its screens on a sample ladder state, nothing saved (--screen NAME):
// "duel" the ranked page (silver, 3 of 8 wins), "duel-casual" the casual page, "duel-queue" the
// ranked queue counting, "rank-up" the celebration of silver to gold, "new-season" a season begun
// two months after the last. The tab is built once the game clock is online (or after a few
// seconds without it), so the season check sees the real month.
bool IsDuelScreenName(std::string_view name);
void BuildDuelScreen(engine::Scene& scene, const AppServices& services, std::string_view name);

}  // namespace vestrel
