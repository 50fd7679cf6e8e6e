/*
 * Starts a program with its standard output and error on two pipes and collects both while it
 * runs. Reads never block: ReadLine and Wait loop over Drain until they have their answer or their
 * deadline passes. Once Wait has stored an exit code the process is reaped, and from then on
 * neither Signal nor the destructor uses its pid, which the system may have given to another
 * process.
 */
#include "game/accounts/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

namespace vestrel::test {

ChildProcess::ChildProcess(std::vector<std::string> argv) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
  _pid = fork();
  if (_pid == 0) {
    // The copies made by dup2 do not carry close-on-exec, so the new program keeps descriptors 1
    // and 2 while the original pipe ends close.
    dup2(out[1], 1);
    dup2(err[1], 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails; _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
  }
  // End of file arrives only when no write end is open, the parent's included.
  close(out[1]);
  close(err[1]);
  _out = out[0];
  _err = err[0];
  fcntl(_out, F_SETFL, O_NONBLOCK);
  fcntl(_err, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  if (_pid > 0 && !_exitCode) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  if (_out >= 0) close(_out);
  if (_err >= 0) close(_err);
}

void ChildProcess::Drain(bool all) {
  char buf[4096];
  for (int fd : {_out, _err}) {
    if (fd < 0) continue;
    for (;;) {
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      (fd == _out ? _outBuffer : _errBuffer).append(buf, static_cast<std::size_t>(n));
      if (!all && fd == _out) break;
    }
  }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Drain(false);
    const auto nl = _outBuffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = _outBuffer.substr(0, nl);
      _outBuffer.erase(0, nl + 1);
      return line;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
    poll(fds, 2, 20);
  }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (_exitCode) return _exitCode;
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // A child blocked on a full pipe would never exit, so the pipes are emptied on each pass.
    Drain(true);
    int status = 0;
    const pid_t r = waitpid(_pid, &status, WNOHANG);
    if (r == _pid) {
      Drain(true);
      // A child ended by SIGKILL, signal 9, gives 137.
      _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return _exitCode;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ChildProcess::Signal(int signal) {
  if (_pid > 0 && !_exitCode) kill(_pid, signal);
}

std::string ChildProcess::RestOfOutput() {
  Drain(true);
  return std::exchange(_outBuffer, {});
}

std::string ChildProcess::errors() {
  Drain(true);
  return _errBuffer;
}

ClientRun RunProgram(std::vector<std::string> argv, std::chrono::milliseconds timeout) {
  ChildProcess child(std::move(argv));
  ClientRun run;
  const auto code = child.Wait(timeout);
  run.exitCode = code.value_or(-1);
  run.out = child.RestOfOutput();
  run.err = child.errors();
  return run;
}

}  // namespace vestrel::test
