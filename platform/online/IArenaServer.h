#pragma once

#include <functional>
#include <string>

#include "platform/online/ArenaServerResults.h"

namespace vestrel::platform {

// The arena's steps that the server does itself: choosing this week's bucket, scoring a battle and
// paying last week's rank reward.
class IArenaServer {
public:
  virtual ~IArenaServer() = default;
  virtual void Join(const std::string& week, std::function<void(ArenaJoinResult)> done) = 0;
  virtual void PostResult(const ArenaBattleResult& result, std::function<void(ArenaResultAnswer)> done) = 0;
  virtual void WeeklyReward(std::function<void(ArenaWeeklyRewardAnswer)> done) = 0;
};

}  // namespace vestrel::platform
