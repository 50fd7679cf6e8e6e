#pragma once

namespace vestrel::server {

class Router;

// One online service: registers its routes (and WebSocket endpoints) with the router. Each
// service lives in its own file under server/services/ and is added in ServerMain.
class Service {
public:
  virtual ~Service() = default;
  virtual void Register(Router& router) = 0;
};

}  // namespace vestrel::server
