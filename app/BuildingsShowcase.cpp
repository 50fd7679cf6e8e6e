/*
 * Builds one scene showing a single building, card, hero, palace or ship screen, picked by a text
 * name, on the loaded save with saving turned off. The beginning of the name picks the screen, and
 * marks such as ":work" or ":upgrade" in it pick a variant. Build sets up input, sound and canvas,
 * puts sample stocks and work into the save data if a variant asks for them, and only then builds
 * the resource bar and the screen on top of that state. Names it does not know itself go to the
 * deck showcase, and what that refuses too is logged.
 */
#include "app/BuildingsShowcase.h"
#include "app/DeckShowcase.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaInset.h"
#include "game/app/AppServices.h"
#include "game/cardprogress/CardPack.h"
#include "game/cards/CardSO.h"
#include "game/establishments/CocoaGardenGrowth.h"
#include "game/establishments/MarketplaceStock.h"
#include "game/establishments/WorkersProduction.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HeroScreens.h"
#include "game/scenes/PalaceScreens.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/HeroEditor.h"
#include "game/ui/establishments/BuildingsScreens.h"
#include "game/ui/establishments/CardEditor.h"
#include "game/ui/establishments/CardPackAnimator.h"
#include "game/ui/establishments/CardPackDisplay.h"
#include "game/ui/establishments/CocoaGardenTab.h"
#include "game/ui/establishments/EstablishmentFrame.h"
#include "game/ui/establishments/MarketplaceTab.h"
#include "game/ui/establishments/WorkersTab.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// Adds to whatever the loaded inventory already holds, so saving must be off before this runs. A
// null item is passed over, which lets callers hand in library lookups directly.
void Give(const ItemSO* item, int amount) {
  if (item != nullptr) SaveMaster::inventory().AddItem(ItemData(*item, amount));
}

// A sample state to look at: the stocks to buy and build with, workers at work for a while.
void SampleState(const std::string& screen) {
  const auto* settings = SOLibrary::establishmentSettings();
  // Wood, stone and cocoa beans come from these settings, so without them no sample state is made
  // at all, not even the gold.
  if (settings == nullptr) return;
  Give(SOLibrary::gold(), 900);
  Give(settings->wood(), 120);
  Give(settings->stone(), 40);
  Give(settings->cocoaBeans(), 200);
  Give(SOLibrary::jade(), 300);
  Give(SOLibrary::feathers(), 150);
  Give(SOLibrary::commonSoul(), 6);
  Give(SOLibrary::rareSoul(), 4);
  for (const WorkersSite site : {WorkersSite::Forest, WorkersSite::Mine}) {
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test: "mine:work" skips Forest and sets up Mine. For a name such as "market:work" neither
    // site is touched.
    if (screen.rfind(site == WorkersSite::Forest ? "forest" : "mine", 0) != 0) continue;
    WorkersProduction work(site);
    // Workers already hired in the player's save stay as they are, with their real start time.
    if (work.hoursHired() > 0) continue;
    work.SelectTimeFrame(1);
    work.Hire();
    // Back-date the start so the screen shows work in progress with loot found.
    const DateTime start = TimeSystem::currentDateTime() - TimeSpan::FromParts(0, 2, 17, 41);
    // Written after Hire, so the back-dated start is the one that remains. Each site has its own
    // start time.
    if (site == WorkersSite::Forest) {
      SaveMaster::establishmentData().SetForestWorkersStartTime(start);
    } else {
      SaveMaster::establishmentData().SetMineWorkersStartTime(start);
    }
  }
  if (screen.rfind("garden", 0) == 0) {
    // A new save's garden starts at the first tick (the start-up listens first): back-date it then.
    static const int BACKDATE_LISTENER = 0;
    // The static's address is the listener's key for both Add and Remove, and it stays valid after
    // this function has returned. The listener removes itself on its first call, so the garden is
    // back-dated once and later ticks let it grow on from there.
    TimeSystem::TimeUpdated.Add(&BACKDATE_LISTENER, [] {
      SaveMaster::establishmentData().SetCocoaGardenGrowthStart(TimeSystem::currentDateTime() - TimeSpan::FromParts(0, 3, 42, 5));
      // The hours and the finds are cleared together with the new start, so nothing counted from
      // the earlier start is left over.
      SaveMaster::establishmentData().SetCocoaGardenHoursPassed(0);
      SaveMaster::establishmentData().SetCocoaGardenItemsFound({});
      TimeSystem::TimeUpdated.Remove(&BACKDATE_LISTENER);
    });
  }
}

void Build(engine::Scene& scene, const AppServices& services, const std::string& screen) {
  // Nothing here reaches the player's save.
  SaveMaster::DisableSaving(true);
  engine::GameObject* systems = scene.CreateGameObject("Scene Systems");
  systems->AddComponent<KeyInputHandler>()->Setup(services.input, nullptr);
  systems->AddComponent<SfxPlayer>()->Setup(services.audio, services.clips);
  engine::GameObject* root = MakeScreenCanvas(scene, "Canvas", engine::Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  engine::GameObject* background = scene.CreateUIObject("Background", root);
  background->rectTransform()->Stretch();
  background->AddComponent<engine::Image>()->SetColor(HexColor("#0E1621"));
  // The background hangs directly on the canvas and fills the whole screen, while the resource bar
  // and the content go under this object and keep inside the device's insets.
  engine::GameObject* safe = scene.CreateUIObject("Safe Area", root);
  safe->rectTransform()->Stretch();
  safe->AddComponent<engine::SafeAreaInset>();

  // Looked for anywhere in the name, so variants can be combined, as in "editor:work:upgrade".
  const bool work = screen.find(":work") != std::string::npos;
  const bool upgrade = screen.find(":upgrade") != std::string::npos;
  // Has to come before the resource bar and the screen are built, so that both start from the
  // sample stocks. Other marks, such as ":info" or ":results", show the save as it is.
  if (work || upgrade) SampleState(screen);
  BuildingsScreens::BuildResourceBar(safe);
  engine::GameObject* content = scene.CreateUIObject("Content", safe);
  content->rectTransform()->Stretch();
  // Lowers the content's top edge by 100 units and leaves the other three edges on the safe area.
  content->rectTransform()->SetOffsetMax({0.0f, -100.0f});

  // Stays null for the screens without an EstablishmentFrame, which is how the last line of this
  // function knows whether there is an upgrade tab to open.
  EstablishmentFrame* frame = nullptr;
  if (screen.rfind("forest", 0) == 0) {
    frame = BuildingsScreens::BuildWorkersTab(content, WorkersSite::Forest);
  } else if (screen.rfind("mine", 0) == 0) {
    frame = BuildingsScreens::BuildWorkersTab(content, WorkersSite::Mine);
  } else if (screen.rfind("garden", 0) == 0) {
    frame = BuildingsScreens::BuildCocoaGardenTab(content);
  } else if (screen.rfind("market", 0) == 0) {
    MarketplaceTab* market = BuildingsScreens::BuildMarketplaceTab(content);
    frame = market;
  } else if (screen.rfind("editor", 0) == 0) {
    CardEditor* editor = BuildingsScreens::BuildCardEditor(content);
    const CardSO* card = SOLibrary::GetCardSO("AtlatlHunter");
    // If the named card is not in the library the first playable one stands in, which needs at
    // least one playable card to be loaded.
    if (card == nullptr) card = SOLibrary::GetAllPlayableCardSOs().front();
    if (work) {
      if (CardProgressData* progress = SaveMaster::playerData().GetCardProgressData(card->objectName())) {
        // Unlocked with no copy to spare: the souls fill the next level's need.
        if (progress->level() == 0) progress->AddCopiesOwned(1);
      }
    }
    // The card is shown first and the tab switched afterwards, so tab 1 is the one left open. The
    // editor is not an EstablishmentFrame and therefore opens its upgrade tab here.
    editor->Show(card->objectName());
    if (upgrade) editor->ShowTab(1);
  } else if (screen.rfind("packs", 0) == 0) {
    // The offer needs the animator, so the animator is built first. That leaves it before the
    // offer among the children, hence the move to the last place; it starts hidden.
    CardPackAnimator* animator = BuildingsScreens::BuildCardPackAnimator(content);
    BuildingsScreens::BuildCardPackOffer(content, animator);
    animator->gameObject().SetAsLastSibling();
    animator->gameObject().SetActive(false);
  } else if (screen.rfind("reveal", 0) == 0) {
    CardPackAnimator* animator = BuildingsScreens::BuildCardPackAnimator(content);
    animator->AddAndShow(CardPack::Draw(CardPack::CommonAmount(), CardPack::RareAmount(), CardPack::LegendaryAmount()), nullptr);
    // ":work" turns the top card over; ":results" skips to the results page.
    if (work) animator->ShowNextCard();
    if (screen.find(":results") != std::string::npos) animator->Skip();
  } else if (screen.rfind("heroes", 0) == 0) {
    // Built on the scene and not in the content area. ShowOrHide is a toggle, so it is called
    // exactly once to open the editor, before the info tab is asked for.
    HeroEditor* heroes = BuildHeroEditor(scene);
    heroes->ShowOrHide();
    if (screen.find(":info") != std::string::npos) heroes->ShowExtraInfoTab();
  } else if (screen.rfind("palace", 0) == 0) {
    BuildPalaceTab(content, nullptr);
  } else if (screen.rfind("ship", 0) == 0) {
    BuildMerchantShipTab(content, nullptr, nullptr);
  } else if (BuildDeckShowcase(safe, screen)) {
  } else {
    // Reached when no name matched and the deck showcase returned false; the empty branch above is
    // its success. The scene then keeps its background, resource bar and an empty content area.
    spdlog::error("Buildings showcase: no screen '{}' (forest, mine, garden, market, editor, packs, reveal, heroes, "
                  "palace, ship, collection, deck)", screen);
  }
  if (frame != nullptr && upgrade) frame->ShowUpgradeTab();
}

}  // namespace

// The services and the name are copied into the builder, so it does not depend on this call's
// arguments still existing when the scene is built.
void RegisterBuildingsShowcase(engine::SceneManager& scenes, const AppServices& services, std::string screen) {
  scenes.RegisterScene(BUILDINGS_SHOWCASE_SCENE,
                       [services, screen](engine::Scene& scene) { Build(scene, services, screen); });
}

}  // namespace vestrel
