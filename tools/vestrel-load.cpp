// vestrel-load: a load driver for vestrel-server, real requests on loopback.
//
//   vestrel-load [--server URL] [--clients N] [--seconds S] [--save-bytes B]
//
// Without --server it starts build/.../vestrel-server beside itself on a free loopback port with a
// database file in a scratch folder (a real disk, as a player's server has). Each of N clients (200
// by default) is a thread with its own connection. Phase 1: every client signs in as a new guest
// over and over for S seconds. Phase 2: every client (signed in once) stores a B-byte save
// (100 KB by default) under its cloud key over and over for S seconds. Prints, per phase, the
// requests per second and the 50th, 99th percentile and worst latency.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "platform/online/HttpTransport.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"

namespace {

using vestrel::platform::HttpCallSpec;
using vestrel::platform::HttpTransport;
using Clock = std::chrono::steady_clock;

struct Phase {
  std::vector<double> latenciesMs;
  long failures = 0;
  double seconds = 0;
};

void Report(const char* name, Phase& p) {
  auto& l = p.latenciesMs;
  std::sort(l.begin(), l.end());
  auto at = [&](double q) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<std::size_t>(q * static_cast<double>(l.size())))]; };
  std::printf("%-22s %8zu ok %6ld failed  %8.1f /s  p50 %7.1f ms  p99 %7.1f ms  max %7.1f ms\n", name, l.size(), p.failures,
              static_cast<double>(l.size()) / p.seconds, at(0.50), at(0.99), l.empty() ? 0.0 : l.back());
}

std::string SignIn(const std::string& url, CURL* curl, double* ms) {
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = url + std::string(vestrel::protocol::AUTH_GUEST);
  callSpec.body = "{}";
  const auto t0 = Clock::now();
  const auto answer = HttpTransport::Perform(callSpec, curl);
  *ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  if (!answer.ok()) return {};
  const auto res = vestrel::protocol::Parse<vestrel::protocol::SignInResponse>(answer.body);
  return res ? res->accessToken : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string url;
  int clients = 200;
  double seconds = 10;
  std::size_t saveBytes = 100 * 1024;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--server") url = argv[i + 1];
    else if (a == "--clients") clients = std::stoi(argv[i + 1]);
    else if (a == "--seconds") seconds = std::stod(argv[i + 1]);
    else if (a == "--save-bytes") saveBytes = static_cast<std::size_t>(std::stoul(argv[i + 1]));
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  pid_t server = -1;
  std::filesystem::path scratch;
  if (url.empty()) {
    scratch = std::filesystem::temp_directory_path() / ("vestrel-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    const auto program = std::filesystem::canonical("/proc/self/exe").parent_path() / "vestrel-server";
    int out[2];
    if (pipe(out) != 0) return 1;
    server = fork();
    if (server == 0) {
      dup2(out[1], 1);
      const std::string db = (scratch / "server.db").string();
      execl(program.c_str(), program.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    if (line.rfind("http ", 0) != 0) {
      std::fprintf(stderr, "vestrel-load: the server did not start\n");
      return 1;
    }
    url = line.substr(5);
  }
  std::printf("server %s, %d clients, %.0f s per phase, saves of %zu bytes\n", url.c_str(), clients, seconds, saveBytes);

  // A save-like JSON text of the wanted size.
  std::string save = "{\"padding\":\"";
  while (save.size() + 2 < saveBytes) save.push_back(static_cast<char>('a' + save.size() % 26));
  save += "\"}";

  auto run = [&](auto work) {
    Phase phase;
    std::mutex mutex;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const auto t0 = Clock::now();
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        CURL* curl = curl_easy_init();
        std::vector<double> mine;
        long failed = 0;
        work(i, curl, stop, mine, failed);
        curl_easy_cleanup(curl);
        std::lock_guard lock(mutex);
        phase.latenciesMs.insert(phase.latenciesMs.end(), mine.begin(), mine.end());
        phase.failures += failed;
      });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    phase.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return phase;
  };

  Phase signIns = run([&](int, CURL* curl, std::atomic<bool>& stop, std::vector<double>& mine, long& failed) {
    while (!stop) {
      double ms = 0;
      if (SignIn(url, curl, &ms).empty()) ++failed;
      else mine.push_back(ms);
    }
  });
  Report("guest sign-in", signIns);

  Phase saves = run([&](int, CURL* curl, std::atomic<bool>& stop, std::vector<double>& mine, long& failed) {
    double ms = 0;
    const std::string token = SignIn(url, curl, &ms);
    if (token.empty()) {
      ++failed;
      return;
    }
    HttpCallSpec callSpec;
    callSpec.method = "PUT";
    callSpec.url = url + std::string(vestrel::protocol::CLOUD_PREFIX) + "VestrelCloudSaveKey";
    callSpec.bearer = token;
    callSpec.body = save;
    callSpec.timeoutMs = 60000;
    while (!stop) {
      const auto t0 = Clock::now();
      const auto answer = HttpTransport::Perform(callSpec, curl);
      if (answer.ok()) mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      else ++failed;
    }
  });
  char name[64];
  std::snprintf(name, sizeof name, "cloud save %zu KB", saveBytes / 1024);
  Report(name, saves);

  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  return 0;
}
