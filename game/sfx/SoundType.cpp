/*
 * Turns a sound type into its name, which SfxPlayer uses as the last part of a clip's path.
 */
#include "game/sfx/SoundType.h"

namespace vestrel {

const char* SoundTypeName(SoundType type) {
  switch (type) {
    case SoundType::Click: return "Click";
    case SoundType::Return: return "Return";
    case SoundType::Purchase: return "Purchase";
    case SoundType::Upgrade: return "Upgrade";
    case SoundType::Drink: return "Drink";
    case SoundType::Collect: return "Collect";
    case SoundType::PopupAppear: return "PopupAppear";
    case SoundType::PopupDisappear: return "PopupDisappear";
    case SoundType::Add: return "Add";
    case SoundType::Select: return "Select";
    case SoundType::DrawCard: return "DrawCard";
    case SoundType::PlayCard: return "PlayCard";
    case SoundType::DestroyCard: return "DestroyCard";
    case SoundType::Dissolve: return "Dissolve";
    case SoundType::DrumRoll: return "DrumRoll";
    case SoundType::TaskDissolve: return "TaskDissolve";
    case SoundType::Victory: return "Victory";
    case SoundType::Ready: return "Ready";
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new sound without a name. None and values outside the enumeration reach the return below.
    case SoundType::None: break;
  }
  return "None";
}

}  // namespace vestrel
