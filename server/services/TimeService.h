#pragma once

#include "server/core/Service.h"

namespace vestrel::server {

// HEAD (and GET) /time: an empty answer whose Date header is the server clock, which every answer
// carries; the game clock reads it.
class TimeService final : public Service {
public:
  void Register(Router& router) override;
};

}  // namespace vestrel::server
