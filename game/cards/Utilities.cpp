/*
 * Computes deck power, builds and levels decks, shuffles and sorts cards, and turns card names
 * into records and back, with a few helpers for transforms and the platform. Everything is static,
 * and random choices advance the shared generator, except in the ShuffleCards overload that is
 * handed one. Decks and names are resolved against LiveContent, so the content has to be loaded
 * before they are asked for. A null list pointer is treated as an empty list throughout.
 */
#include "game/cards/Utilities.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "game/cards/CardSO.h"
#include "game/content/LiveContent.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/Rounding.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace vestrel {

float Utilities::RarityWeight(Rarity rarity) { return static_cast<float>(static_cast<int>(rarity)) * 0.5f + 1.0f; }

int Utilities::GetPower(const std::vector<CardData>* cards) {
  if (cards == nullptr || cards->empty()) {
    return 0;
  }
  float levelSum = 0.0f;
  float raritySum = 0.0f;
  for (const auto& card : *cards) {
    levelSum += static_cast<float>(card.level());
    const CardSO* definition = card.cardSO();
    if (definition == nullptr) {
      spdlog::error("GetPower: no card definition \"{}\"; counted as common", card.objectName());
      // The card's level is already in the sum and the card counts in the divisor, so it needs a
      // weight as well.
      raritySum += RarityWeight(Rarity::Common);
    } else {
      raritySum += RarityWeight(definition->rarity());
    }
  }
  // A level 2 Common with a level 4 Legendary: levels 6 × 5 = 30, weights 1 + 2 = 3, and 90 over 2
  // cards gives 45. The count divides a product of two sums, so power still grows with deck size.
  const float levels = levelSum * 5.0f;
  const float weighted = raritySum * levels;
  return Rounding::RoundQuotient(weighted, static_cast<float>(cards->size()));
}

// Matches the CardData version for a deck of level 1 cards, where the level sum equals the card
// count and cancels the divisor. Twenty Commons give 5 × 20 = 100. Null entries add nothing.
int Utilities::GetPower(const std::vector<const CardSO*>* cards) {
  if (cards == nullptr || cards->empty()) {
    return 0;
  }
  float raritySum = 0.0f;
  for (const CardSO* card : *cards) {
    if (card != nullptr) {
      raritySum += RarityWeight(card->rarity());
    }
  }
  return Rounding::RoundProduct(5.0f, raritySum);
}

float Utilities::GetRandomRoll() { return RandomSource::Shared().Range(0.0f, 100.0f); }

int Utilities::GetRandomPositiveRoll(int maxNumber) {
  // maxNumber + 1 would overflow for the highest int; its range then stops one short.
  const int upper = maxNumber < INT_MAX ? maxNumber + 1 : INT_MAX;
  // The integer Range excludes its upper bound, hence the + 1: a maxNumber of 6 asks for Range(1,
  // 7) and rolls 1 to 6.
  return RandomSource::Shared().Range(1, upper);
}

bool Utilities::GetCoinFlip() { return RandomSource::Shared().Range(0.0f, 1.0f) < 0.5f; }

// Works from the end: each draw picks one of the first n cards and swaps it into the last of those
// places, which is then settled. Four cards take draws below 4, 3 and 2; an empty or single-card
// list takes none. nextBelow must return 0 to n - 1, as its result is used directly as an index.
template <class Random>
void Utilities::Shuffle(std::vector<CardData>& cards, Random&& nextBelow) {
  int n = static_cast<int>(cards.size());
  while (n > 1) {
    // Drawn before n drops, so that a card can also stay where it is.
    const int k = nextBelow(n);
    --n;
    std::swap(cards[static_cast<std::size_t>(k)], cards[static_cast<std::size_t>(n)]);
  }
}

void Utilities::ShuffleCards(std::vector<CardData>& cards) {
  Shuffle(cards, [](int n) { return RandomSource::Shared().Range(0, n); });
}

// Two machines reach the same order only if they pass the cards in the same order and a generator
// in the same state. Changing the number or the bounds of the draws would also shift every later
// roll from that generator.
void Utilities::ShuffleCards(std::vector<CardData>& cards, RandomSource& seeded) {
  Shuffle(cards, [&seeded](int n) { return seeded.Next(n); });
}

const CardSO* Utilities::GetRandomCardOfRarity(Rarity rarity) {
  std::vector<const CardSO*> ofRarity;
  for (const CardSO* card : LiveContent::playableCards()) {
    if (card != nullptr && card->rarity() == rarity) {
      ofRarity.push_back(card);
    }
  }
  if (ofRarity.empty()) {
    spdlog::error("GetRandomCardOfRarity: no playable card of rarity {}", static_cast<int>(rarity));
    return nullptr;
  }
  // One draw over the collected matches gives each the same chance.
  return ofRarity[static_cast<std::size_t>(RandomSource::Shared().Range(0, static_cast<int>(ofRarity.size())))];
}

std::vector<const CardSO*> Utilities::GetRandomCards(bool unlockedOnly,
                                                     const std::vector<const CardSO*>* cardsAlreadyIncluded,
                                                     const std::function<bool(const std::string&)>& isUnlocked) {
  constexpr int SIZE = GameLimits::STANDARD_DECK_SIZE;
  std::vector<const CardSO*> deck(SIZE, nullptr);
  RandomSource& random = RandomSource::Shared();
  // Upper bounds are exclusive: 8 to 10 creatures and 3 to 5 counters. Spells take the rest, 5 to
  // 9 when nothing is included.
  int creatures = random.Range(8, 11);
  int counters = random.Range(3, 6);

  int n = 0;
  if (cardsAlreadyIncluded != nullptr) {
    for (const CardSO* card : *cardsAlreadyIncluded) {
      if (n == SIZE) {
        spdlog::warn("GetRandomCards: more than {} cards included; the rest are left out", SIZE);
        break;
      }
      // Included cards keep their order at the front of the deck and use up the quota of their
      // kind.
      deck[static_cast<std::size_t>(n++)] = card;
      if (card != nullptr && card->cardType() == CardType::Creature) {
        --creatures;
      } else if (card != nullptr && card->cardType() == CardType::Counter) {
        --counters;
      }
    }
    // Including more of a kind than its quota must not leave a negative count, which would put e1
    // before n.
    creatures = std::max(creatures, 0);
    counters = std::max(counters, 0);
  }

  // Creatures fill n to e1 - 1, spells e1 to e2 - 1, counters the rest. With quotas of 9 and 4 and
  // five creatures and one counter included, n is 6 and the quotas drop to 4 and 3: e1 = 10,
  // spells get 20 - 4 - 3 - 6 = 7, e2 = 17, and three slots remain for counters.
  const int e1 = std::min(n + creatures, SIZE);
  const int e2 = std::min(e1 + std::max(0, SIZE - creatures - counters - n), SIZE);
  const auto inDeck = [&deck](const CardSO* card) { return std::find(deck.begin(), deck.end(), card) != deck.end(); };
  const auto eligible = [&](CardType type) {
    std::vector<const CardSO*> result;
    for (const CardSO* card : LiveContent::playableCards()) {
      if (card == nullptr || card->cardType() != type || inDeck(card)) {
        continue;
      }
      // Without an isUnlocked callback, unlockedOnly makes no card eligible.
      if (unlockedOnly && (!isUnlocked || !isUnlocked(card->objectName()))) {
        continue;
      }
      result.push_back(card);
    }
    return result;
  };

  // Drawing among the eligible cards is the same as redrawing the kind until one is eligible, but
  // it ends when none is left. A drawn card leaves the candidates, as it is in the deck from then on.
  std::vector<const CardSO*> drawn;
  // Fills begin to end - 1 with runs of one card: two copies, and a third half of the time, cut
  // short by the end of the range. Seven slots may become 3 + 2 + 2 or 2 + 2 + 2 + 1. If the
  // candidates run out, the remaining slots stay null for the later pass.
  const auto fill = [&](CardType type, int begin, int end) {
    auto candidates = eligible(type);
    int s = begin;
    while (s < end) {
      if (candidates.empty()) {
        spdlog::warn("GetRandomCards: no further card of kind {} can be added", static_cast<int>(type));
        return;
      }
      const auto pick = candidates.begin() + random.Range(0, static_cast<int>(candidates.size()));
      // The pointer is copied out first because erase invalidates pick.
      const CardSO* card = *pick;
      candidates.erase(pick);
      drawn.push_back(card);
      deck[static_cast<std::size_t>(s)] = card;
      int last = s;
      if (s + 1 < end) {
        deck[static_cast<std::size_t>(s + 1)] = card;
        last = s + 1;
        if (s + 2 < end && random.Range(0.0f, 1.0f) < 0.5f) {
          deck[static_cast<std::size_t>(s + 2)] = card;
          last = s + 2;
        }
      }
      s = last + 1;
    }
  };
  fill(CardType::Creature, n, e1);
  fill(CardType::Spell, e1, e2);
  fill(CardType::Counter, e2, SIZE);

  // Too few eligible cards: give the new cards of the slot's kind a third copy where they have
  // two (then those of any kind), and leave what is still open out of the deck.
  const auto copies = [&deck](const CardSO* card) { return std::count(deck.begin(), deck.end(), card); };
  const auto kindOfSlot = [&](int slot) {
    return slot < e1 ? CardType::Creature : (slot < e2 ? CardType::Spell : CardType::Counter);
  };
  // Copies are recounted for each slot, since the slot before may have used one up. Only cards in
  // drawn are repeated, so included cards gain no copies here.
  for (int slot = n; slot < SIZE; ++slot) {
    if (deck[static_cast<std::size_t>(slot)] != nullptr) {
      continue;
    }
    const CardSO* extra = nullptr;
    // The first pass wants the slot's own kind, the second takes any. The null test on extra keeps
    // the first match, so the earliest drawn card is used first.
    for (const bool sameKind : {true, false}) {
      for (const CardSO* card : drawn) {
        if (extra == nullptr && copies(card) < 3 && (!sameKind || card->cardType() == kindOfSlot(slot))) {
          extra = card;
        }
      }
    }
    deck[static_cast<std::size_t>(slot)] = extra;
  }
  std::vector<const CardSO*> result;
  for (const CardSO* card : deck) {
    if (card != nullptr) {
      result.push_back(card);
    }
  }
  if (static_cast<int>(result.size()) < SIZE) {
    spdlog::warn("GetRandomCards: only {} cards could be found for the deck", result.size());
  }
  return result;
}

// Holds the average near the difficulty by mixing two adjacent levels. Measured in level steps, a
// difficulty of 2.5 gives d = 2: the first card gets level 4 (3 steps, mean 3), the next two level
// 3 (mean 2.5, then 2.33), and the fourth level 4 again. This assumes different cards and a cap
// that allows level 4.
std::vector<CardData> Utilities::GetCards(const std::vector<const CardSO*>& cards, float difficulty,
                                          int absoluteMaxCardLevel) {
  // NaN is caught first because std::clamp would let it through and converting it to int is
  // undefined.
  const float clampedDifficulty =
      std::isnan(difficulty) ? 0.0f : std::clamp(difficulty, 0.0f, GameLimits::MAX_ENEMY_DIFFICULTY);
  // A cap below 1 allows level 1 only (and INT_MIN - 1 would overflow).
  const int highestStep = absoluteMaxCardLevel > 1 ? absoluteMaxCardLevel - 1 : 0;
  const int d = std::clamp(
      static_cast<int>(std::floor(clampedDifficulty / GameLimits::DIFFICULTY_REQ_PER_CARD_LVL)), 0, highestStep);
  float mean = 0.0f;
  int count = 0;
  std::vector<CardData> result;
  result.reserve(cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CardSO* card = cards[i];
    if (card == nullptr) {
      spdlog::error("GetCards: an opponent card is missing; left out");
      continue;
    }
    int level = 1;
    if (card->maxLevel() > 1) {
      // Copies share a level only when they stand side by side in the input. The previous entry
      // was not null here, so result.back() is its record.
      if (i > 0 && cards[i - 1] == card && !result.empty()) {
        level = result.back().level();
      } else {
        // Testing d against highestStep keeps d + 2 within absoluteMaxCardLevel.
        level = mean < clampedDifficulty && d < highestStep ? d + 2 : d + 1;
      }
      // The mean covers only cards that can have more than one level; the others stay at level 1
      // and do not pull it down.
      const float sum = mean * static_cast<float>(count) +
                        static_cast<float>(level - 1) * GameLimits::DIFFICULTY_REQ_PER_CARD_LVL;
      mean = sum / static_cast<float>(count + 1);
      ++count;
    }
    result.emplace_back(*card, level);
  }
  return result;
}

std::vector<CardData> Utilities::GetMaxLevelCards(const std::vector<CardData>& cards) {
  std::vector<CardData> result;
  result.reserve(cards.size());
  for (const auto& card : cards) {
    const CardSO* definition = card.cardSO();
    if (definition == nullptr) {
      spdlog::error("GetMaxLevelCards: no card definition \"{}\"; kept as it is", card.objectName());
      result.push_back(card);
      continue;
    }
    result.emplace_back(*definition, definition->maxLevel());
  }
  return result;
}

void Utilities::SortDeck(std::vector<const CardSO*>* cards) {
  if (cards == nullptr) {
    return;
  }
  // Two nulls compare as equal, which keeps this the strict ordering that std::sort requires.
  std::sort(cards->begin(), cards->end(), [](const CardSO* a, const CardSO* b) {
    if (a == nullptr || b == nullptr) {
      return a != nullptr && b == nullptr;  // missing cards last
    }
    return AlphabeticalLess(a->sortingName(), b->sortingName());
  });
}

std::vector<CardData> Utilities::CardNamesToCardData(const std::vector<std::string>* cardNames,
                                                     const std::function<CardData(const CardSO&)>& progress) {
  std::vector<CardData> result;
  if (cardNames == nullptr) {
    return result;
  }
  result.reserve(cardNames->size());
  for (const auto& name : *cardNames) {
    const CardSO* definition = LiveContent::Find<CardSO>(name);
    if (definition == nullptr) {
      spdlog::error("CardNamesToCardData: no card definition \"{}\"; left out", name);
      // Skipping makes the result shorter than cardNames, so the two cannot be matched by index.
      continue;
    }
    result.push_back(progress ? progress(*definition) : CardData::FromProgress(*definition, 0, -1));
  }
  return result;
}

int Utilities::GetAmountOfCardsInList(const CardSO& cardToCheck, const std::vector<const CardSO*>* cards) {
  if (cards == nullptr) {
    return 0;
  }
  return static_cast<int>(std::count_if(cards->begin(), cards->end(), [&](const CardSO* card) {
    // Compares names, not addresses, so separate objects with the same name count together.
    return card != nullptr && card->objectName() == cardToCheck.objectName();
  }));
}

engine::Vector3 Utilities::GetCenterPosition(const engine::RectTransform& rect) {
  const engine::Rect local = rect.rect();
  engine::Vector3 center = rect.TransformPoint({local.x + local.width * 0.5f, local.y + local.height * 0.5f, 0.0f});
  // In a tilted rectangle the centre can lie at another depth than its position, so z is replaced.
  center.z = rect.position().z;
  return center;
}

void Utilities::CopyTransformValues(const engine::Transform& from, engine::Transform& to) {
  // Position and rotation are applied even when the scale step below is given up.
  to.SetPosition(from.position());
  to.SetEulerAngles(from.eulerAngles());
  const float toScale = to.lossyScale().x;
  if (toScale == 0.0f) {
    spdlog::error("CopyTransformValues: the target has no scale; its scale is left alone");
    return;
  }
  // With a target local scale of 2, a world scale of 4 and a source world scale of 6, the new
  // local scale is 2 × 6 / 4 = 3. Only x sets the ratio, so the target keeps its own proportions.
  to.SetLocalScale(to.localScale() * (from.lossyScale().x / toScale));
}

// "apple" sorts before "Banana", although B has the lower character code; "Card" before "cards",
// as the shorter; and "card" before "Card". Characters pass through unsigned char because tolower
// and islower are undefined for negative values.
bool Utilities::AlphabeticalLess(const std::string& a, const std::string& b) {
  // Letters first compare without case (as a dictionary does); only names equal but for case
  // are then ordered, lower case first. Digits and other characters keep their code order.
  const auto fold = [](unsigned char c) { return static_cast<unsigned char>(std::tolower(c)); };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = fold(static_cast<unsigned char>(a[i]));
    const unsigned char cb = fold(static_cast<unsigned char>(b[i]));
    if (ca != cb) {
      return ca < cb;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size();
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) {
      // Both characters fold to the same letter here, so the first place where the case differs
      // decides.
      return std::islower(ca) != 0 && std::islower(cb) == 0;
    }
  }
  return false;
}

std::vector<std::string> Utilities::CardDataToCardNames(const std::vector<CardData>* cards) {
  std::vector<std::string> names;
  if (cards == nullptr) {
    return names;
  }
  names.reserve(cards->size());
  for (const auto& card : *cards) {
    names.push_back(card.objectName());
  }
  return names;
}

engine::Vector3 Utilities::GetCenterPosition(const std::vector<engine::Vector3>& positions) {
  if (positions.empty()) {
    return engine::Vector3::Zero();
  }
  engine::Vector3 sum = engine::Vector3::Zero();
  for (const auto& position : positions) {
    sum += position;
  }
  return sum / static_cast<float>(positions.size());
}

bool Utilities::IsPCVersion() {
  // The override comes before the platform checks, so it can also turn a phone build into a
  // desktop one.
  if (_pcVersionOverride) return *_pcVersionOverride;
#if defined(__ANDROID__)
  return false;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  // TARGET_OS_IPHONE comes from TargetConditionals.h; a macOS build goes on to the last branch.
  return false;
#else
  return true;
#endif
}

}  // namespace vestrel
