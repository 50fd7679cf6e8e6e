/*
 * Takes a typed code through to its rewards. ApplyCode normalises the text, IE_ApplyCode wraps the
 * attempt in the busy flag and an input block, and TryRedeemCode checks the code, asks the service
 * and hands out what it grants. The local checks come before the request, and each way out of
 * TryRedeemCode sets its result through ShowOutcome, which also drives the two message texts.
 * TryRedeemCode neither reads nor sets the busy flag; that belongs to the other two.
 */
#include "game/settings/RedeemCodeDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/InputBlocker.h"
#include "platform/online/ICodeRedeemer.h"
#include "protocol/RedeemCode.h"

namespace vestrel {

void RedeemCodeDisplay::Setup(engine::InputField* inputField, engine::GameObject* background,
                              engine::GameObject* invalidCodeText, engine::GameObject* codeNotAvailableText,
                              RewardsDisplayer* rewardsDisplayer, InputBlocker* inputBlocker) {
  _inputField = inputField;
  _background = background;
  _invalidCodeText = invalidCodeText;
  _codeNotAvailableText = codeNotAvailableText;
  _rewardsDisplayer = rewardsDisplayer;
  _inputBlocker = inputBlocker;
}

// Looked up at each attempt instead of being stored, so the service comes from the accounts
// component that exists at that moment. The result may be null, and TryRedeemCode has a branch for
// it.
platform::ICodeRedeemer* RedeemCodeDisplay::redeemer() const {
  if (_redeemer != nullptr) return _redeemer;
  const AuthenticationManager* accounts = AuthenticationManager::instance();
  return accounts != nullptr ? accounts->services().codes : nullptr;
}

void RedeemCodeDisplay::Show() {
  gameObject().SetActive(true);
  if (auto* background = _background.get()) background->SetActive(true);
  ShowOutcome(Outcome::None);
  if (FadePanel* fade = fadePanel()) fade->Darken(FadePanel::DEFAULT_FADE_TIME);
}

void RedeemCodeDisplay::HideBackground() {
  if (auto* background = _background.get()) background->SetActive(false);
}

void RedeemCodeDisplay::Hide() { gameObject().SetActive(false); }

void RedeemCodeDisplay::EscapeKeyPressed() {
  if (_busy) return;
  HideBackground();
  Hide();
}

void RedeemCodeDisplay::ApplyCode() {
  if (_busy) return;
  // Upper-casing happens here and not in TryRedeemCode, so spring24 typed in the field goes on as
  // SPRING24, while a direct caller of TryRedeemCode has to pass capitals.
  const std::string code = protocol::UpperCaseCode(_inputField ? _inputField->text() : std::string());
  if (code.empty()) return;
  StartRoutine(IE_ApplyCode(code));
}

// The code is taken by value so that the coroutine frame owns it across the waits; a reference to
// ApplyCode's local would dangle once that method returned.
engine::Routine RedeemCodeDisplay::IE_ApplyCode(std::string code) {
  _busy = true;
  if (auto* blocker = _inputBlocker.get()) blocker->BlockInput();
  co_await TryRedeemCode(std::move(code));
  if (auto* blocker = _inputBlocker.get()) blocker->DeblockInput();
  _busy = false;
}

// Both texts are set on every call, so at most one of them shows; None and Redeemed hide both.
void RedeemCodeDisplay::ShowOutcome(Outcome outcome) {
  _lastOutcome = outcome;
  if (auto* text = _invalidCodeText.get()) text->SetActive(outcome == Outcome::Invalid);
  if (auto* text = _codeNotAvailableText.get()) text->SetActive(outcome == Outcome::NotAvailable);
}

engine::Routine RedeemCodeDisplay::TryRedeemCode(std::string codeName) {
  // The last attempt's outcome and rewards go first, so an early return can't leave lastRewards()
  // describing an older code.
  ShowOutcome(Outcome::None);
  _lastRewards.clear();
  // The code becomes a database path on the server: nothing else is ever sent.
  if (!protocol::IsRedeemCode(codeName)) {
    ShowOutcome(Outcome::Invalid);
    co_return;
  }
  // Redeemed on this save already: no need to ask.
  if (SaveMaster::appAndDeviceData().IsCodeClaimed(codeName)) {
    ShowOutcome(Outcome::NotAvailable);
    co_return;
  }
  platform::ICodeRedeemer* service = redeemer();
  if (service == nullptr) {
    spdlog::warn("RedeemCodeDisplay: no online services; {} cannot be looked up", codeName);
    ShowOutcome(Outcome::Invalid);
    co_return;
  }
  auto call = service->Redeem(codeName);
  co_await call;
  if (!call->succeeded()) {
    const auto& error = call->error();
    if (error && (error->Is(protocol::CODE_NOT_AVAILABLE) || error->Is(protocol::CODE_ALREADY_REDEEMED))) {
      ShowOutcome(Outcome::NotAvailable);
    } else {
      // Unknown, unreadable or no answer (offline): the one message there is for all of these.
      if (error && error->kind == platform::OnlineError::Kind::Request) {
        spdlog::warn("RedeemCodeDisplay: {} could not be looked up: {}", codeName, error->message);
      }
      ShowOutcome(Outcome::Invalid);
    }
    co_return;
  }
  std::vector<ItemData> rewards;
  for (const auto& [item, amount] : call->result().rewards) {
    // A bad entry is dropped alone and the others stay: 500 of a known item next to 0 of another
    // still pays the 500. The code counts as redeemed even when nothing is left to pay.
    if (SOLibrary::GetItemSO(item) == nullptr || amount <= 0) {
      spdlog::error("RedeemCodeDisplay: code {} grants {} x '{}', which this game does not have; left out", codeName,
                    amount, item);
      continue;
    }
    rewards.emplace_back(item, amount);
  }
  // The key it was looked up under, which the server redeemed: the same one the save keeps.
  SaveMaster::appAndDeviceData().AddCodeClaimed(codeName);
  ShowOutcome(Outcome::Redeemed);
  _lastRewards = rewards;
  if (auto* displayer = _rewardsDisplayer.get(); displayer != nullptr && !rewards.empty()) {
    displayer->ShowAndAdd(rewards);
  } else if (!rewards.empty()) {
    // No popup here (a headless run): straight into the inventory.
    SaveMaster::inventory().AddItems(rewards);
  }
  // Requested last, after the claim mark is set and the rewards are handed over, so the save isn't
  // asked for between the two.
  SaveMaster::RequestFullSave();
}

}  // namespace vestrel
