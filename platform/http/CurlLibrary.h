#pragma once

namespace vestrel::platform {

// libcurl, with the dozens of libraries it brings (TLS, SSH, LDAP, Kerberos, IDN, ...), is opened
// at its first use instead of by the loader before main: a window's first frame needs none of it.
// The curl_* functions the code calls are defined here and forward to the opened library, so
// callers use libcurl's own API unchanged. The game's start-up opens it on a thread of its own.
class CurlLibrary {
public:
  // Opens libcurl once; calls from other threads meanwhile wait for that one. False when it cannot
  // be opened (logged once): every curl_* call then fails as libcurl reports a failed start.
  static bool Load();
};

}  // namespace vestrel::platform
