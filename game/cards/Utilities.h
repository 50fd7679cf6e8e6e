#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/cards/CardData.h"
#include "game/cards/Rarity.h"
#include "game/utilities/RandomSource.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace vestrel {

class CardSO;

// Card and deck helpers shared by every part of the game. Every roll draws from RandomSource::Shared()
// unless a generator is passed in (the duel's synchronised one).
class Utilities {
public:
  // Deck power: level sum × 5 × rarity weight sum ÷ card count, halves to even; 0 for no cards.
  static int GetPower(const std::vector<CardData>* cards);
  static int GetPower(const std::vector<CardData>& cards) { return GetPower(&cards); }
  // Definition power: 5 × rarity weight sum, halves to even; 0 for none.
  static int GetPower(const std::vector<const CardSO*>* cards);
  static int GetPower(const std::vector<const CardSO*>& cards) { return GetPower(&cards); }
  // The weight of a rarity in the power: Common 1, Rare 1.5, Legendary 2.
  static float RarityWeight(Rarity rarity);

  // A float in [0, 100].
  static float GetRandomRoll();
  // An int from 1 to maxNumber.
  static int GetRandomPositiveRoll(int maxNumber);
  static bool GetCoinFlip();

  // A playable definition of the rarity, from the live content; none (logged) when it has none.
  static const CardSO* GetRandomCardOfRarity(Rarity rarity);
  // A random deck of 20 built around the cards already included (see the source for the rules).
  // isUnlocked answers for unlockedOnly whether the player owns a card (by object name).
  static std::vector<const CardSO*> GetRandomCards(bool unlockedOnly,
                                                   const std::vector<const CardSO*>* cardsAlreadyIncluded,
                                                   const std::function<bool(const std::string&)>& isUnlocked);
  // The levels of a computer opponent's cards for a difficulty, one record per definition in order.
  static std::vector<CardData> GetCards(const std::vector<const CardSO*>& cards, float difficulty,
                                        int absoluteMaxCardLevel);
  // Each card at its definition's maxLevel (capped as fixed levels are), without effect.
  static std::vector<CardData> GetMaxLevelCards(const std::vector<CardData>& cards);

  // Fisher-Yates: the platform source, or exactly count - 1 draws of the given generator.
  static void ShuffleCards(std::vector<CardData>& cards);
  static void ShuffleCards(std::vector<CardData>& cards, RandomSource& seeded);

  // By sortingName, alphabetically (letters compared without case first); a null list is left alone.
  static void SortDeck(std::vector<const CardSO*>* cards);
  // Alphabetical comparison of the deck sort: true when a comes before b.
  static bool AlphabeticalLess(const std::string& a, const std::string& b);

  // Cards built from names with the player's progress (progress gives the record for a definition).
  static std::vector<CardData> CardNamesToCardData(const std::vector<std::string>* cardNames,
                                                   const std::function<CardData(const CardSO&)>& progress);
  static std::vector<std::string> CardDataToCardNames(const std::vector<CardData>* cards);
  static int GetAmountOfCardsInList(const CardSO& cardToCheck, const std::vector<const CardSO*>* cards);

  template <class T>
  static int GetTrueListCount(const std::vector<T>* list) {
    return list == nullptr ? 0 : static_cast<int>(list->size());
  }
  template <class T>
  static int GetTrueListCount(const std::optional<std::vector<T>>& list) {
    return list ? static_cast<int>(list->size()) : 0;
  }
  template <class T>
  static int GetTrueArrayCount(const std::vector<T>* array) {
    return GetTrueListCount(array);
  }
  template <class T>
  static int GetTrueArrayCount(const std::optional<std::vector<T>>& array) {
    return GetTrueListCount(array);
  }
  template <class T>
  static std::optional<std::vector<T>> ToArrayOrNull(const std::vector<T>* list) {
    if (list == nullptr) {
      return std::nullopt;
    }
    return *list;
  }

  // World centre of a UI rectangle, at the rectangle's own world depth.
  static engine::Vector3 GetCenterPosition(const engine::RectTransform& rect);
  // Mean of world positions; zero for none.
  static engine::Vector3 GetCenterPosition(const std::vector<engine::Vector3>& positions);
  // to takes from's world position and rotation; its scale follows the ratio of world x scales.
  static void CopyTransformValues(const engine::Transform& from, engine::Transform& to);

  // Every platform but the two phone systems counts as the desktop build, unless a run setting
  // (tests, the phone rehearsal switch of the desktop app) says otherwise.
  static bool IsPCVersion();
  static void SetPCVersionOverride(std::optional<bool> isPCVersion) { _pcVersionOverride = isPCVersion; }

private:
  inline static std::optional<bool> _pcVersionOverride;

  template <class Random>
  static void Shuffle(std::vector<CardData>& cards, Random&& nextBelow);
};

}  // namespace vestrel
