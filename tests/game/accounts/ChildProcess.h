#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vestrel::test {

// A program started by a test, its standard output readable line by line while it runs, its
// standard error gathered; killed (SIGKILL) if still running when destroyed.
class ChildProcess {
public:
  explicit ChildProcess(std::vector<std::string> argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output, or none at its end or after the time-out.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Waits for the end; the exit code (128 + signal when killed by one), or none after the time-out.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  void Signal(int signal);
  // What is left of standard output and all of standard error, read after the end.
  std::string RestOfOutput();
  std::string errors();

private:
  void Drain(bool all);
  pid_t _pid = -1;
  int _out = -1;
  int _err = -1;
  std::string _outBuffer;
  std::string _errBuffer;
  std::optional<int> _exitCode;
};

// vestrel-client with these arguments, run to its end.
struct ClientRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};
ClientRun RunProgram(std::vector<std::string> argv, std::chrono::milliseconds timeout = std::chrono::seconds(90));

}  // namespace vestrel::test
