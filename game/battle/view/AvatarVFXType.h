#pragma once

namespace vestrel {

// The portrait's own effects: a value gained or life lost.
enum class AvatarVFXType { RestoreMana = 0, RestoreEnergy = 1, RestoreHealth = 2, LoseHealth = 3 };

}  // namespace vestrel
