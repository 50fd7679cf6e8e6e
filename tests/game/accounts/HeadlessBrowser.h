#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vestrel::test {

class ChildProcess;

// Debian's chromium, headless, driven through its DevTools WebSocket: open a page, run script in
// it, take a screenshot. A fresh profile folder per browser; loopback only.
class HeadlessBrowser {
public:
  static constexpr const char* PROGRAM = "/usr/bin/chromium";
  static bool Available();

  HeadlessBrowser();
  ~HeadlessBrowser();

  bool started() const { return !_devtoolsPort.empty(); }
  // Opens the address in a new tab and waits until it has loaded; false on a failure.
  bool Open(const std::string& url);
  // The script's value as JSON text (none on a failure).
  std::optional<std::string> Evaluate(const std::string& script);
  // Evaluates until the script gives true, at most `seconds`.
  bool WaitFor(const std::string& script, double seconds);
  bool Screenshot(const std::filesystem::path& png);

private:
  std::optional<std::string> Call(const std::string& method, const std::string& paramsJson);

  std::filesystem::path _profile;
  std::unique_ptr<ChildProcess> _process;
  std::string _devtoolsPort;
  struct Socket;
  std::unique_ptr<Socket> _socket;
  int _nextId = 1;
};

}  // namespace vestrel::test
