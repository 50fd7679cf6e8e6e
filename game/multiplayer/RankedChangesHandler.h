#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class MatchmakingDisplay;
class RankUpDisplay;

// When the home scene starts: readies the ranked queue screen and opens the rank-up screen a
// ranked victory left pending.
class RankedChangesHandler : public engine::Component {
public:
  void Setup(MatchmakingDisplay* matchmakingDisplay, RankUpDisplay* rankUpDisplay);

protected:
  void Start() override;

private:
  engine::Ref<MatchmakingDisplay> _matchmakingDisplay;
  engine::Ref<RankUpDisplay> _rankUpDisplay;
};

}  // namespace vestrel
