#include "game/scenes/HeroScreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/scenes/HeroScreenParts.h"
#include "game/ui/ExitButton.h"
#include "game/ui/HeroInDeckSelectionDisplay.h"
#include "game/ui/HeroSelectButton.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {

using engine::GameObject;
using namespace hub;

constexpr int DECK_HERO_POPUP_SORTING = 22;  // over the deck editor and the item popup
constexpr float HERO_BUTTON_SIZE = 200.0f;

}  // namespace

HeroInDeckSelectionDisplay* BuildHeroInDeckPopup(engine::Scene& scene) {
  const std::vector<const HeroSO*> heroes = SOLibrary::GetAllHeroSOs();
  const int rows = static_cast<int>((heroes.size() + 3) / 4);
  Popup popup = MakePopup(scene, DECK_HERO_POPUP, DECK_HERO_POPUP_SORTING,
                          {960.0f, 620.0f + static_cast<float>(rows) * 230.0f});
  Localised(Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 90.0f}),
            LocalisedString("id_deck_hero"), 56.0f, INK);
  Localised(Place(popup.body, "Dynamic Text", {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 60.0f}),
            LocalisedString("id_deck_hero_dynamic"), 34.0f, INK);
  HeroSelectButton* dynamic = MakeHeroSelectButton(popup.body, DECK_HERO_DYNAMIC_BUTTON, {0.0f, 0.0f},
                                                   HERO_BUTTON_SIZE, false);
  dynamic->gameObject().rectTransform()->PlaceByCenter({0.0f, -280.0f}, {HERO_BUTTON_SIZE, HERO_BUTTON_SIZE},
                                                       {0.5f, 1.0f});
  Localised(Place(popup.body, "Fixed Text", {0.5f, 1.0f}, {0.0f, -430.0f}, {900.0f, 60.0f}),
            LocalisedString("id_deck_hero_fixed"), 34.0f, INK);
  std::vector<HeroSelectButton*> fixed;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const int column = static_cast<int>(i % 4);
    const int row = static_cast<int>(i / 4);
    const std::size_t inRow = std::min<std::size_t>(4, heroes.size() - static_cast<std::size_t>(row) * 4);
    const float x = (static_cast<float>(column) - (static_cast<float>(inRow) - 1.0f) / 2.0f) * 220.0f;
    const std::string name = "Hero " + heroes[i]->objectName();
    HeroSelectButton* button = MakeHeroSelectButton(popup.body, name.c_str(), {0.0f, 0.0f}, HERO_BUTTON_SIZE, true);
    button->gameObject().rectTransform()->PlaceByCenter({x, -580.0f - static_cast<float>(row) * 230.0f},
                                                        {HERO_BUTTON_SIZE, HERO_BUTTON_SIZE}, {0.5f, 1.0f});
    button->SetHero(heroes[i]);
    fixed.push_back(button);
  }
  auto* display = popup.root->AddComponent<HeroInDeckSelectionDisplay>();
  display->Setup(popup.root, popup.backdrop);
  display->SetParts(popup.animation, dynamic, fixed);
  engine::Ref<HeroInDeckSelectionDisplay> ref(display);
  TextButton* close = MakeTextButton(popup.body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {0.0f, 80.0f},
                                     {320.0f, 100.0f}, BAR,
                                     [ref] { if (HeroInDeckSelectionDisplay* d = ref.get()) d->Close(); });
  close->gameObject().AddComponent<ExitButton>()->Setup(close->button());
  popup.root->SetActive(false);
  return display;
}

}  // namespace vestrel
