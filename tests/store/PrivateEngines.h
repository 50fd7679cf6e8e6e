#pragma once

#include <string>

namespace vestrel::server {

// The PostgreSQL and Redis that these tests use, both on loopback. Under CTest a fixture starts
// them once (scripts/services) and names the file holding their addresses in
// VESTREL_TEST_SERVICES; a test program run by hand starts its own for the process and stops them
// at exit. Empty when they could not be started (the reason is printed).
struct PrivateEngines {
  std::string postgres;  // libpq connection text
  std::string redis;     // redis://host:port

  static const PrivateEngines& Get();
};

}  // namespace vestrel::server
