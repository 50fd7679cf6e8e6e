// arena-load: the arena's load on a running vestrel-server. N clients (one thread and one
// connection each) sign in as guests, log in to the database and join this week's buckets, then
// run the arena sync's requests (own record read, short-record update, defence write, ordered
// bucket read) in a loop; then N value listeners follow one record while its owner renames it.
//
//   arena-load --server URL [--clients 500] [--seconds 10] [--writes 20]
//
// Prints the syncs per second with their p50, p99 and worst latency, and the listener fan-out's
// p50, p99 and worst delay from a write to each listener hearing it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "platform/online/DbListenSocket.h"
#include "platform/online/HttpTransport.h"
#include "protocol/ArenaRules.h"
#include "protocol/DbRoutes.h"
#include "protocol/Routes.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using vestrel::platform::HttpAnswer;
using vestrel::platform::HttpCallSpec;
using vestrel::platform::HttpTransport;

// One simulated player. The token is first the guest's access token, then the database's. The curl
// handle is made during set-up and reused until the end, by one thread at a time, since libcurl
// does not allow sharing it between threads.
struct Client {
  std::string uid;
  std::string token;
  std::string server;
  CURL* curl = nullptr;
};

HttpAnswer Call(Client& c, const std::string& method, const std::string& url, std::string body = {}) {
  HttpCallSpec callSpec;
  callSpec.method = method;
  callSpec.url = url;
  callSpec.bearer = c.token;
  callSpec.body = std::move(body);
  // Two minutes, so that an overloaded server shows up as long latencies rather than as failed
  // calls.
  callSpec.timeoutMs = 120000;
  return HttpTransport::Perform(callSpec, c.curl);
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  std::string server;
  int clients = 500;
  double seconds = 10;
  int writes = 20;
  // Reads name and value pairs; a last argument without a partner is not looked at.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--server") server = argv[i + 1];
    else if (arg == "--clients") clients = std::stoi(argv[i + 1]);
    else if (arg == "--seconds") seconds = std::stod(argv[i + 1]);
    else if (arg == "--writes") writes = std::stoi(argv[i + 1]);
  }
  if (server.empty() || clients < 2) {
    std::fprintf(stderr, "usage: arena-load --server URL [--clients 500] [--seconds 10] [--writes 20]\n");
    return 2;
  }
  // Must come before any thread starts, as libcurl's global set-up is not thread-safe in every
  // build.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Worked out once, so a run that crosses into a new week stays in the same buckets. This needs
  // calendar time; the measurements use the steady clock.
  const std::string week = vestrel::protocol::ArenaWeekKeyAt(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  const std::string db = server + std::string(vestrel::protocol::DB_PREFIX);

  // Set-up: guests, database users, bucket joins (the password hashing makes this the slow part).
  std::vector<Client> all(static_cast<std::size_t>(clients));
  const std::string guestUrl = server + std::string(vestrel::protocol::AUTH_GUEST);
  const std::string signUpUrl = server + std::string(vestrel::protocol::DB_SIGN_UP);
  const std::string joinUrl = server + std::string(vestrel::protocol::ARENA_JOIN);
  const std::string emptyBody = "{}";
  const std::string joinBody = json{{"week", week}}.dump();
  std::atomic<int> ready{0};
  {
    // 32 at a time: the server hashes each new user's password, which is meant to be slow.
    std::vector<std::thread> threads;
    // Shared work counter: each increment hands one index to one thread, so no two threads touch
    // the same client.
    std::atomic<std::size_t> next{0};
    for (int t = 0; t < 32; ++t) {
      threads.emplace_back([&] {
       for (std::size_t i = next++; i < all.size(); i = next++) {
        Client& c = all[i];
        c.curl = curl_easy_init();
        // Parsing without exceptions: a bad or empty body gives a value that is not an object and
        // the client is skipped. An exception leaving a thread would end the program.
        const auto guest = json::parse(Call(c, "POST", guestUrl, emptyBody).body,
                                       nullptr, false);
        if (!guest.is_object() || !guest.contains("accessToken")) continue;
        // Call sends whatever token is current, so the sign-up goes out as the guest and the join,
        // after the next change, as the database user.
        c.token = guest["accessToken"];
        const std::string email = guest["playerId"].get<std::string>() + std::string(vestrel::protocol::DB_MAIL_DOMAIN);
        const auto user = json::parse(Call(c, "POST", signUpUrl,
                                           json{{"email", email}, {"password", "Load-Test-Password-0123456789"}}.dump())
                                          .body,
                                      nullptr, false);
        if (!user.is_object() || !user.contains("idToken")) continue;
        c.token = user["idToken"];
        c.uid = user["uid"];
        const auto joined = json::parse(
            Call(c, "POST", joinUrl, joinBody).body,
            nullptr, false);
        if (!joined.is_object() || !joined.contains("server")) continue;
        c.server = joined["server"];
        // Reached only when all three steps worked, so the count means clients that are fully
        // ready.
        ++ready;
       }
      });
    }
    for (auto& t : threads) t.join();
  }
  // Both phases use every client's token, uid and server, and fewer clients would be a different
  // load, so one missing client ends the run.
  if (ready != clients) {
    std::fprintf(stderr, "arena-load: only %d of %d clients signed in and joined\n", ready.load(), clients);
    return 1;
  }

  // Phase 1: syncs.
  json defence = {{"_userId", ""}, {"_displayName", "Load"}, {"_heroName", "Itzel"}, {"_heroLevel", 3},
                  {"_arenaScore", 1000}, {"_cardBacksideIndex", 0}, {"_leanCardData", json::array()}};
  // Twenty cards give the defence write a body of some size; only the user id differs between
  // clients.
  for (int i = 0; i < 20; ++i)
    defence["_leanCardData"].push_back({{"_objectName", "JaguarWarrior"}, {"_level", 2}, {"_effectMaterialIndex", -1}});
  std::mutex mutex;
  std::vector<double> latencies;
  std::atomic<int> failures{0};
  // One deadline for all threads, looked at only between syncs: a sync begun before it runs to its
  // end and is counted.
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  {
    std::vector<std::thread> threads;
    for (auto& c : all) {
      // Binds each thread to its own element; the vector is not resized after set-up, so the
      // reference stays valid.
      threads.emplace_back([&, &c = c] {
        std::vector<double> mine;
        const std::string record = week + "/" + c.server + "/" + c.uid;
        json own = defence;
        own["_userId"] = c.uid;
        // Turned into text once, which keeps that work out of the measured time.
        const std::string ownText = own.dump();
        while (Clock::now() < end) {
          const auto t0 = Clock::now();
          // After a failed request the rest of the sync is skipped. It counts as one failure,
          // however many requests were left, and its time still goes into the latencies.
          bool ok = Call(c, "GET", db + "arenaServers/" + record).ok();
          ok = ok && Call(c, "PATCH", db + "arenaServers/" + record,
                          json{{"_displayName", "Load"}, {"_heroLevel", 3}, {"_heroName", "Itzel"},
                               {"_cardBacksideIndex", 0}, {"_deckPower", 420}}
                              .dump())
                         .ok();
          ok = ok && Call(c, "PUT", db + "arenaDefenceSetups/" + c.uid, ownText).ok();
          ok = ok && Call(c, "GET", db + "arenaServers/" + week + "/" + c.server + "?orderBy=_arenaScore").ok();
          if (!ok) ++failures;
          mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        // Each thread merges its times once, after its loop, so waiting for the lock is never part
        // of a measured sync.
        std::lock_guard lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    }
    for (auto& t : threads) t.join();
  }
  std::printf("arena syncs: %d clients, %.0f syncs/s, p50 %.1f ms, p99 %.1f ms, worst %.1f ms, %d failed\n", clients,
              static_cast<double>(latencies.size()) / seconds, Percentile(latencies, 0.5), Percentile(latencies, 0.99),
              Percentile(latencies, 1.0), failures.load());

  // Phase 2: every client listens to client 0's record; client 0 renames itself `writes` times.
  Client& owner = all[0];
  const std::string watched = "arenaServers/" + week + "/" + owner.server + "/" + owner.uid;
  const std::string rest = server.substr(server.find("://") + 3);
  const std::string host = rest.substr(0, rest.rfind(':'));
  const std::string port = rest.substr(rest.rfind(':') + 1);
  std::atomic<int> heard{0};
  // 0 means that no write is being timed; events that arrive then are counted but give no delay.
  std::atomic<long long> writeStart{0};
  std::vector<double> delays;
  // Declared after the counters and delays that the callbacks refer to, so an early return
  // destroys the sockets first.
  std::vector<std::unique_ptr<vestrel::platform::DbListenSocket>> sockets;
  for (auto& c : all) {
    // The listener's events are taken where they arrive: the measure is the wire, not a frame loop.
    auto socket = std::make_unique<vestrel::platform::DbListenSocket>(
        host, port, std::string(vestrel::protocol::DB_LISTEN), c.token, [](std::function<void()> work) { work(); });
    socket->Listen(watched, [&](const vestrel::platform::DbValueEvent& event) {
      if (event.error) return;
      const long long start = writeStart.load();
      if (start == 0) {
        ++heard;
        return;
      }
      // Takes the clock's ticks as nanoseconds: a difference of 2500000 is 2.5 ms.
      const double ms = static_cast<double>(Clock::now().time_since_epoch().count() - start) / 1e6;
      std::lock_guard lock(mutex);
      // Stored before the count goes up, so once the main thread sees every listener counted,
      // their delays are in the list.
      delays.push_back(ms);
      ++heard;
    });
    sockets.push_back(std::move(socket));
  }
  // Waits up to about 5 seconds for a first event on each listener, which shows that it is
  // attached; a write sent earlier could be missed.
  for (int i = 0; i < 500 && heard < clients; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (heard < clients) {
    std::fprintf(stderr, "arena-load: only %d of %d listeners attached\n", heard.load(), clients);
    return 1;
  }
  for (int w = 0; w < writes; ++w) {
    // Both are set before the write goes out, because listeners can hear it before the PUT itself
    // returns.
    heard = 0;
    writeStart = Clock::now().time_since_epoch().count();
    // The number makes each name differ from the one before, so every write is a real change.
    Call(owner, "PUT", db + watched + "/_displayName", json("Load" + std::to_string(w)).dump());
    // Waits up to about a second after the PUT returns. The owner listens too, so a full round is
    // one event per client.
    for (int i = 0; i < 1000 && heard < clients; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    writeStart = 0;
  }
  // The last two numbers show what was missed: 500 clients and 20 writes should give 10000 delays.
  std::printf("listener fan-out: %d listeners, %d writes, p50 %.1f ms, p99 %.1f ms, worst %.1f ms, %zu of %d heard\n",
              clients, writes, Percentile(delays, 0.5), Percentile(delays, 0.99), Percentile(delays, 1.0),
              delays.size(), clients * writes);
  // Closes the listeners while the state their callbacks use still exists, then frees the curl
  // handles.
  sockets.clear();
  for (auto& c : all) curl_easy_cleanup(c.curl);
  return 0;
}
