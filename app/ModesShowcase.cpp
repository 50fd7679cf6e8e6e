/*
 * Builds one screen of a battle mode as a scene of its own, picked by a string.
 * RegisterModesShowcase binds that string to a scene name, and Build does the work when the scene
 * is made: input, sound, canvas and safe area first, then sample progress written through
 * SaveMaster, then the tab. The order counts: saving goes off before anything is written, and the
 * data is in place before the tab that shows it is built.
 */
#include "app/ModesShowcase.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/SafeAreaInset.h"
#include "game/app/AppServices.h"
#include "game/campaign/CampaignMapTab.h"
#include "game/campaign/RuinsTab.h"
#include "game/campaign/TempleTab.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/ScreenCanvas.h"

namespace vestrel {
namespace {

// A name the library does not know is skipped without a message, so a misspelt one shows only as
// missing stock.
void Give(const char* name, int amount) {
  if (const ItemSO* item = SOLibrary::GetItemSO(name)) SaveMaster::inventory().AddItem(ItemData(*item, amount));
}

// A player some way in: 14 levels won with a mix of stars, chest 1's first box claimed.
void SampleCampaign() {
  CampaignData& campaign = SaveMaster::campaignData();
  // Progress beyond level 1 is left as it is, so a loaded save shows its own map and the wins are
  // not played over it.
  if (campaign.highestLevelUnlocked() > 1) return;
  for (int level = 1; level <= 14; ++level) {
    // The level is set first because SetLevelCompleted takes no level number. The remainders vary
    // the stars: level 2 gets all three flags, level 3 misses the second, level 5 the third, and
    // level 9 both.
    campaign.SetLevelBeingChallenged(level);
    campaign.SetLevelCompleted(true, level % 3 != 0, level % 4 != 1, SaveMaster::statisticsData());
  }
  campaign.SetChestRewardClaimed(1, 0);
}

void Build(engine::Scene& scene, const AppServices& services, const std::string& screen) {
  SaveMaster::DisableSaving(true);
  engine::GameObject* systems = scene.CreateGameObject("Scene Systems");
  systems->AddComponent<KeyInputHandler>()->Setup(services.input, nullptr);
  systems->AddComponent<SfxPlayer>()->Setup(services.audio, services.clips);
  engine::GameObject* root = MakeScreenCanvas(scene, "Canvas", engine::Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  engine::GameObject* safe = scene.CreateUIObject("Safe Area", root);
  safe->rectTransform()->Stretch();
  safe->AddComponent<engine::SafeAreaInset>();

  if (screen == "campaign" || screen == "preview" || screen == "chest") {
    SampleCampaign();
    engine::GameObject* tab = scene.CreateUIObject("Tab Campaign", safe);
    tab->rectTransform()->Stretch();
    auto* map = tab->AddComponent<CampaignMapTab>();
    map->Setup(nullptr, nullptr);
    map->Build();
    if (screen == "preview") {
      // Two below the highest unlocked level, to land on one already won: with 15 unlocked it is
      // level 13.
      const int level = SaveMaster::campaignData().highestLevelUnlocked() - 2;
      map->ShowBattlePreview(level, CampaignMapTab::LevelBackground(level));
    }
    if (screen == "chest") map->ShowChest(1);
  } else if (screen == "temple") {
    // Floor 3 won since the last look: the tower glides from floor 3 to floor 4.
    if (SaveMaster::statisticsData().templeFloorCleared() == 0) {
      SaveMaster::statisticsData().SetTempleFloorCleared(3);
      SaveMaster::playerData().SetLastTempleFloor(3);
    }
    TempleTab::BuildTab(safe, nullptr, nullptr, nullptr);
  } else if (screen.rfind("ruins", 0) == 0) {
    // This branch takes any name that starts with "ruins", so an unknown suffix shows the plain
    // ruins screen.
    if (screen == "ruins:closed") SaveMaster::establishmentData().SetLastRuinsCompletionTime();
    if (screen == "ruins:upgrade") {
      Give("Gold", 2000);
      Give("Wood", 300);
      Give("Stone", 200);
    }
    engine::GameObject* tab = RuinsTab::BuildTab(safe, nullptr, nullptr, nullptr);
    if (screen == "ruins:upgrade") tab->GetComponent<RuinsTab>()->ShowUpgradeTab();
  } else {
    spdlog::error("Modes showcase: no screen '{}' (campaign, preview, chest, temple, ruins, ruins:closed, ruins:upgrade)",
                  screen);
  }
}

}  // namespace

void RegisterModesShowcase(engine::SceneManager& scenes, const AppServices& services, std::string screen) {
  // The lambda keeps its own copies of services and screen, because it runs later than this call.
  scenes.RegisterScene(MODES_SHOWCASE_SCENE, [services, screen](engine::Scene& scene) { Build(scene, services, screen); });
}

}  // namespace vestrel
