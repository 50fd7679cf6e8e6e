// vestrel-load: simulated players against one address of vestrel-server (an instance, or a load
// balancer in front of several), each on the game's own online client code.
//
//   vestrel-load [--server URL] [--players 200] [--seconds 30] [--think-ms 3000] [--save-bytes 8192]
//                [--shards 8] [--duel-share 0.1] [--messages 20] [--progress]
//                [--db-connections N/8] [--cloud-connections N/32] [--auth-connections 32] [--processes K]
//                [--watch PID,...]
//
// Without --server it starts vestrel-server beside itself on a free loopback port with a database
// file in a scratch folder. Each player signs in as a new guest (ServerPlatformAuth), logs in to
// the database with a user of its own (ServerDbAuth), joins this week's arena bucket and listens
// to its own record there (ServerRealtimeDb with its listener socket). Then, for S seconds, each
// one waits about think-ms (spread at random) between operations and takes turns at an arena
// sync (own record read, short-record update, defence write, ordered bucket read) and a cloud
// save (ServerCloudKeyValueStore). A player whose listener drops opens it again.
// A share of the players (--duel-share, in pairs) duels instead: each pair signs in two guests
// and, a think time apart, plays duels over the relay, every other one a private duel met by the
// lobby's code and a ranked one met through the ranked queue (DuelPair, tools/load/).
//
// Prints per operation the count, errors, p50 and p99 of its latency (from the call to its answer
// on the player's thread), then checks every acknowledged write: each player's cloud save and its
// record's last sync number must be on the server (the same number or a later one), and its
// listener must have heard its last acknowledged sync. The closing line is "N passed, M failed":
// a failure is an error or a lost acknowledged write. Exit code 0 only when nothing failed.
// Players are spread over a few shard threads, each pumping its players' answers as the game's
// frame loop does. --progress prints a line a second of the answers and errors in it.
//
// The players of a shard share its kept HTTP connections, a pool per kind of operation (the
// database's reads and writes, the cloud saves, the sign-ins and logins; the --X-connections of
// the whole driver, split over the shards), as the game's client code allows: it only needs a
// transport to send on. What is long-lived per player by nature stays so: each arena player's
// listener socket (with its io thread), each duelling pair's lobby events and relay links. The
// driver counts the open files that takes, raises its own limit to it and refuses to start, with
// the figures, when the system's hard limit is lower. At the end it prints its own CPU over the
// run (per player too: it runs beside the servers), the CPU of the processes named by --watch
// (and of the server it started itself), the load average, and its peak of open files and threads.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/online/CredentialFile.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/ServerCloudKeyValueStore.h"
#include "platform/online/ServerDbAuth.h"
#include "platform/online/ServerPlatformAuth.h"
#include "platform/online/ServerRealtimeDb.h"
#include "protocol/ArenaRules.h"
#include "protocol/DbRoutes.h"
#include "protocol/Routes.h"
#include "tools/load/DuelPair.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace pf = vestrel::platform;

const char* const SAVE_KEY = "VestrelCloudSaveKey";

using Stat = vestrel::tools::LoadStat;
using Stats = vestrel::tools::LoadStats;

// Every player's answers so far, for the progress lines.
std::atomic<long> g_ok{0};
std::atomic<long> g_errors{0};

std::string Why(const std::optional<pf::OnlineError>& error) {
  if (!error) return {};
  return std::to_string(error->httpStatus) + " " + error->code + " " + error->message;
}

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

struct Options {
  std::string url;
  int players = 200;
  double seconds = 30;
  int thinkMs = 3000;
  std::size_t saveBytes = 8192;
  int shards = 8;
  double duelShare = 0.1;
  int messages = 20;
  bool progress = false;
  // 0: by the number of players (a database connection for 8 of them, a cloud one for 32), so
  // that the pools are not what the latency measures.
  int dbConnections = 0;
  int cloudConnections = 0;
  int authConnections = 32;
  std::vector<int> watch;  // server processes whose CPU over the run is printed
  int processes = 0;       // driver processes; 0: as many as the open-file limit needs
  // Given to a driver process by the one that spread the players over several:
  int pairs = -1;          // its duelling pairs (of its players)
  int pairOffset = 0;      // the number of its first pair among all
  std::string report;      // where its outcome goes; it waits for "go" on stdin after its set-up
};

// What one player keeps open, measured on this driver (ls /proc/PID/fd during a run): an arena
// player's listener is its socket and its io thread's epoll, event and timer descriptors; a pair
// holds its two HTTP connections, its host's lobby events link and, in a duel, both relay links,
// each link a socket with an io context of its own, and a kept HTTP connection is a socket
// (with curl's own wake-up pair while it works).
constexpr long FILES_PER_LISTENER = 4;
constexpr long FILES_PER_PAIR = 24;
constexpr long FILES_PER_CONNECTION = 3;
constexpr long FILES_BESIDE = 64;  // the program, its logs and pipes, the server it starts
constexpr long THREADS_PER_PAIR = 6;
// Past this many driver processes the machine is the limit, not the open files.
constexpr int MOST_PROCESSES = 8;

long Now100ths() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 100 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 10000;
}

// A process's CPU so far in seconds; negative when it cannot be read.
double CpuSecondsOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long ticks = 0;
  // After the name: state is the 3rd field, utime and stime the 14th and 15th.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

long OpenFiles() {
  std::error_code ec;
  long n = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++n;
  return n;
}

long Threads() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Threads:", 0) == 0) return std::stol(line.substr(8));
  }
  return 0;
}

struct Player {
  int index = 0;
  std::unique_ptr<pf::ServerPlatformAuth> auth;
  std::unique_ptr<pf::ServerDbAuth> dbAuth;
  std::unique_ptr<pf::ServerRealtimeDb> db;
  std::unique_ptr<pf::ServerCloudKeyValueStore> cloud;
  std::string uid;
  std::string idToken;
  std::string record;  // arenaServers/<week>/<bucket>/<uid>
  bool ready = false;
  bool busy = false;
  bool relisten = false;
  bool failedSetUp = false;
  bool saving = false;
  Clock::time_point due;
  int syncs = 0;       // sync numbers sent
  int syncAcked = 0;   // the newest acknowledged
  int saves = 0;
  int saveAcked = 0;
  int heard = 0;       // the newest sync number its listener heard
  // Writes whose call failed on the player's side (a time-out, say): the server may still carry
  // one out later, over a newer acknowledged write, which the check at the end tells apart.
  std::set<int> syncsGivenUp;
  std::set<int> savesGivenUp;
};

// The players of one thread: their answers come back on its queue and are run by its pump.
class Shard {
public:
  Shard(const Options& options, std::vector<Player*> players, const std::filesystem::path& scratch, std::string week)
      : _options(options), _players(std::move(players)), _scratch(scratch), _week(std::move(week)),
        _random(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this))) {
    const int shards = std::max(1, options.shards);
    auto share = [shards](int connections) { return std::max(1, connections / shards); };
    _db = std::make_unique<pf::HttpTransport>(_queue, share(options.dbConnections));
    _cloud = std::make_unique<pf::HttpTransport>(_queue, share(options.cloudConnections));
    _auth = std::make_unique<pf::HttpTransport>(_queue, share(options.authConnections));
    _save = "{\"n\":0,\"padding\":\"";
    while (_save.size() + 2 < options.saveBytes) _save.push_back(static_cast<char>('a' + _save.size() % 26));
    _save += "\"}";
  }

  Stats stats;
  // The most requests that waited for a free connection of each kind at one moment.
  std::size_t mostWaiting[3] = {0, 0, 0};

  // Sign-in, database login, bucket join and listener of each player, four at a time a shard: the
  // password hashing of the logins is slow on purpose, and a burst of them queues on the server.
  void SetUp(std::atomic<bool>& abandon) {
    std::size_t next = 0;
    int inFlight = 0;
    while (!abandon && (next < _players.size() || inFlight > 0)) {
      while (next < _players.size() && inFlight < 4) {
        ++inFlight;
        StartSetUp(*_players[next++], [&inFlight] { --inFlight; });
      }
      Pump();
    }
  }

  void Run(Clock::time_point end) {
    std::uniform_int_distribution<int> spread(0, std::max(1, _options.thinkMs));
    for (Player* p : _players) {
      if (!p->ready) continue;
      p->due = Clock::now() + std::chrono::milliseconds(spread(_random));
      _due.push({p->due, p});
    }
    _running = true;
    while (Clock::now() < end) {
      // Only the players whose think time is over are looked at, the soonest first.
      const auto now = Clock::now();
      while (!_due.empty() && _due.top().first <= now) {
        Player* p = _due.top().second;
        _due.pop();
        if (p->relisten) {
          Relisten(*p);
        } else if ((p->syncs + p->saves) % 2 == 0) {
          Sync(*p);
        } else {
          Save(*p);
        }
      }
      const std::size_t waiting[3] = {_db->waiting(), _cloud->waiting(), _auth->waiting()};
      for (int k = 0; k < 3; ++k) mostWaiting[k] = std::max(mostWaiting[k], waiting[k]);
      Pump();
    }
    _running = false;
    // Let the answers in flight come back (they are counted too).
    const auto drain = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < drain && std::any_of(_players.begin(), _players.end(), [](Player* p) { return p->busy; })) {
      Pump();
    }
  }

  // Lets the listeners hear what was acknowledged last.
  void Settle(Clock::time_point until) {
    while (Clock::now() < until) {
      if (std::all_of(_players.begin(), _players.end(),
                      [](Player* p) { return !p->ready || p->relisten || p->heard >= p->syncAcked; })) {
        return;
      }
      Pump();
    }
  }

  // A player's operation may still be on its way (answers slower than the drain's wait): the
  // workers go first, and what they answered is never run, since it would go on with the
  // player's clients, which go next.
  void Close() {
    _db.reset();
    _cloud.reset();
    _auth.reset();
    for (Player* p : _players) {
      p->db.reset();
      p->cloud.reset();
      p->dbAuth.reset();
      p->auth.reset();
    }
  }

private:
  void Pump() {
    const int ran = _queue.Pump();
    // A save's answer completes it on this queue; what the store answers by itself (a refusal
    // before sending) comes through its Poll.
    for (std::size_t i = 0; i < _saving.size();) {
      Player* p = _saving[i];
      if (p->cloud) p->cloud->Poll();
      if (!p->saving) {
        _saving[i] = _saving.back();
        _saving.pop_back();
      } else {
        ++i;
      }
    }
    for (std::size_t i = 0; i < _waits.size();) {
      if (_waits[i].first()) {
        auto then = std::move(_waits[i].second);
        _waits.erase(_waits.begin() + static_cast<std::ptrdiff_t>(i));
        then();
      } else {
        ++i;
      }
    }
    if (ran == 0) {
      // Until the next player is due, at most a millisecond (answers come meanwhile).
      auto pause = std::chrono::steady_clock::duration(std::chrono::milliseconds(1));
      if (!_due.empty()) pause = std::min(pause, _due.top().first - Clock::now());
      if (pause > pause.zero()) std::this_thread::sleep_for(pause);
    }
  }

  void When(std::function<bool()> done, std::function<void()> then) { _waits.emplace_back(std::move(done), std::move(then)); }

  void Record(const char* op, Clock::time_point t0, bool ok, const std::string& why = {}) {
    Stat& s = stats[op];
    if (!ok && s.errors < 3) std::fprintf(stderr, "%s failed: %s\n", op, why.empty() ? "-" : why.substr(0, 200).c_str());
    if (ok) {
      s.ms.push_back(Ms(t0));
      ++g_ok;
    } else {
      ++s.errors;
      ++g_errors;
    }
  }

  void Next(Player& p) {
    p.busy = false;
    std::uniform_int_distribution<int> think(_options.thinkMs / 2, _options.thinkMs * 3 / 2);
    p.due = Clock::now() + std::chrono::milliseconds(think(_random));
    if (_running) _due.push({p.due, &p});
  }

  void StartSetUp(Player& p, std::function<void()> finished) {
    p.auth = std::make_unique<pf::ServerPlatformAuth>(_options.url, *_auth,
                                                      pf::CredentialFile(_scratch / ("player" + std::to_string(p.index) + ".json")));
    auto fail = [&p, finished] {
      p.failedSetUp = true;
      finished();
    };
    const auto t0 = Clock::now();
    auto init = p.auth->Initialize();
    When([init] { return init->isDone(); }, [this, &p, init, t0, fail, finished] {
      auto signIn = p.auth->SignInAnonymously();
      When([signIn] { return signIn->isDone(); }, [this, &p, signIn, t0, fail, finished] {
        Record("sign-in", t0, signIn->succeeded(), Why(signIn->error()));
        if (!signIn->succeeded()) {
          fail();
          return;
        }
        p.dbAuth = std::make_unique<pf::ServerDbAuth>(_options.url, *_auth, *p.auth);
        p.cloud = std::make_unique<pf::ServerCloudKeyValueStore>(_options.url, *p.auth, *_cloud);
        const auto t1 = Clock::now();
        const std::string email = p.auth->playerId() + std::string(vestrel::protocol::DB_MAIL_DOMAIN);
        auto login = p.dbAuth->CreateUser(email, "Load-Player-Password-" + std::to_string(p.index) + "-0123");
        When([login] { return login->isDone(); }, [this, &p, login, t1, fail, finished] {
          Record("database login", t1, login->succeeded(), Why(login->error()));
          if (!login->succeeded()) {
            fail();
            return;
          }
          p.uid = login->result().uid;
          p.idToken = p.dbAuth->idToken();
          p.db = NewDb(p);
          const auto t2 = Clock::now();
          p.db->Join(_week, [this, &p, t2, fail, finished](pf::ArenaJoinResult joined) {
            Record("arena join", t2, !joined.error, joined.error.message);
            if (joined.error) {
              fail();
              return;
            }
            p.record = "arenaServers/" + _week + "/" + joined.server + "/" + p.uid;
            Listen(p);
            p.ready = true;
            finished();
          });
        });
      });
    });
  }

  std::unique_ptr<pf::ServerRealtimeDb> NewDb(Player& p) {
    const std::string token = p.idToken;
    return std::make_unique<pf::ServerRealtimeDb>(_options.url, *_db, _queue, [token] { return token; });
  }

  void Listen(Player& p) {
    auto first = std::make_shared<Clock::time_point>(Clock::now());
    p.db->AddValueListener(p.record + "/_deckPower", [this, &p, first](const pf::DbValueEvent& event) {
      if (event.error) {
        ++stats["listener"].errors;
        ++g_errors;
        // Looked at again once its think time is over.
        p.relisten = true;
        return;
      }
      if (*first != Clock::time_point{}) {
        Record("listener", *first, true);  // attached: its first value heard
        *first = Clock::time_point{};
      }
      if (event.value.is_number_integer()) p.heard = std::max(p.heard, event.value.get<int>());
    });
  }

  void Relisten(Player& p) {
    // A listener whose connection dropped (its instance went) comes back on a new connection.
    p.relisten = false;
    p.db = NewDb(p);
    Listen(p);
    Next(p);
  }

  void Sync(Player& p) {
    p.busy = true;
    const int number = ++p.syncs;
    const auto t0 = Clock::now();
    auto failed = [this, &p, t0, number](const std::string& why) {
      p.syncsGivenUp.insert(number);
      Record("arena sync", t0, false, why);
      Next(p);
    };
    p.db->Get(p.record, [this, &p, t0, number, failed](pf::DbValueResult own) {
      if (own.error) return failed(own.error.message);
      const json shortRecord = {{"_displayName", "Load" + std::to_string(p.index % 1000)}, {"_heroLevel", 3},
                                {"_heroName", "Itzel"}, {"_cardBacksideIndex", 0}, {"_deckPower", number}};
      p.db->UpdateChildren(p.record, shortRecord, [this, &p, t0, number, failed](pf::DbError e) {
        if (e) return failed(e.message);
        p.syncAcked = std::max(p.syncAcked, number);
        json defence = {{"_userId", p.uid}, {"_displayName", "Load"}, {"_heroName", "Itzel"}, {"_heroLevel", 3},
                        {"_cardBacksideIndex", 0}, {"_leanCardData", json::array()}};
        for (int i = 0; i < 20; ++i) {
          defence["_leanCardData"].push_back({{"_objectName", "JaguarWarrior"}, {"_level", 2}, {"_effectMaterialIndex", -1}});
        }
        p.db->SetRawJson("arenaDefenceSetups/" + p.uid, defence.dump(), [this, &p, t0, failed](pf::DbError e2) {
          if (e2) return failed(e2.message);
          const std::string bucket = p.record.substr(0, p.record.rfind('/'));
          p.db->GetOrderedByChild(bucket, "_arenaScore", [this, &p, t0, failed](pf::DbChildrenResult children) {
            if (children.error) return failed(children.error.message);
            Record("arena sync", t0, true);
            Next(p);
          });
        });
      });
    });
  }

  void Save(Player& p) {
    p.busy = true;
    const int number = ++p.saves;
    std::string body = _save;
    const std::string head = "{\"n\":" + std::to_string(number);
    body.replace(0, 6, head);
    const auto t0 = Clock::now();
    auto call = p.cloud->ForceSave({{SAVE_KEY, body}});
    p.saving = true;
    _saving.push_back(&p);
    When([call] { return call->isDone(); }, [this, &p, call, t0, number] {
      p.saving = false;
      Record("cloud save", t0, call->succeeded(), call->error() ? call->error()->message : std::string("no answer"));
      if (call->succeeded()) p.saveAcked = std::max(p.saveAcked, number);
      if (!call->succeeded()) p.savesGivenUp.insert(number);
      Next(p);
    });
  }

  const Options& _options;
  std::vector<Player*> _players;
  std::filesystem::path _scratch;
  std::string _week;
  std::mt19937 _random;
  pf::MainThreadQueue _queue;
  std::unique_ptr<pf::HttpTransport> _db;
  std::unique_ptr<pf::HttpTransport> _cloud;
  std::unique_ptr<pf::HttpTransport> _auth;
  std::string _save;
  std::vector<std::pair<std::function<bool()>, std::function<void()>>> _waits;
  using Due = std::pair<Clock::time_point, Player*>;
  std::priority_queue<Due, std::vector<Due>, std::greater<>> _due;  // the players thinking, soonest first
  bool _running = false;
  std::vector<Player*> _saving;
};

enum class Check { Kept, Lost, OverwrittenLate };

// What the server holds for a player now, read afresh: each acknowledged write there (or a later
// one), or gone, or replaced by an older write of the player whose call had failed on its side
// and which the server carried out after the acknowledged one anyway.
Check Verify(const Options& options, const Player& p, CURL* curl, std::string& why) {
  pf::HttpCallSpec callSpec;
  callSpec.url = options.url + std::string(vestrel::protocol::DB_PREFIX) + p.record + "/_deckPower";
  callSpec.bearer = p.idToken;
  callSpec.timeoutMs = 30000;
  pf::HttpAnswer answer = pf::HttpTransport::Perform(callSpec, curl);
  const json power = json::parse(answer.body, nullptr, false);
  const int stored = power.is_number_integer() ? power.get<int>() : 0;
  if (!answer.ok() || stored < p.syncAcked) {
    why = "sync " + std::to_string(p.syncAcked) + " acknowledged, the record holds " + answer.body.substr(0, 40);
    if (answer.ok() && p.syncsGivenUp.count(stored) > 0) {
      why += ", a sync whose call had failed";
      return Check::OverwrittenLate;
    }
    return Check::Lost;
  }
  if (p.saveAcked > 0) {
    callSpec.url = options.url + std::string(vestrel::protocol::CLOUD_PREFIX) + SAVE_KEY;
    callSpec.bearer = p.auth->bearer();
    answer = pf::HttpTransport::Perform(callSpec, curl);
    const json save = json::parse(answer.body, nullptr, false);
    const int n = save.is_object() && save.contains("n") && save["n"].is_number_integer() ? save["n"].get<int>() : 0;
    if (!answer.ok() || n < p.saveAcked) {
      why = "save " + std::to_string(p.saveAcked) + " acknowledged, the server holds " + std::to_string(n);
      if (answer.ok() && p.savesGivenUp.count(n) > 0) {
        why += ", a save whose call had failed";
        return Check::OverwrittenLate;
      }
      return Check::Lost;
    }
  }
  return Check::Kept;
}


// What one driver process saw; the driver that spread its players over several merges them.
struct Outcome {
  Stats stats;
  long arena = 0;
  long ready = 0;
  long pairs = 0;
  long duelsPassed = 0;
  long duelsFailed = 0;
  long lost = 0;
  long late = 0;  // acknowledged writes replaced by an older one the player had given up on
  long unheard = 0;
  double ran = 0;
  double cpu = 0;
  long filesMost = 0;
  long threadsMost = 0;
  std::size_t mostWaiting[3] = {0, 0, 0};
};

json ToJson(const Outcome& o) {
  json stats = json::object();
  for (const auto& [name, stat] : o.stats) stats[name] = {{"ms", stat.ms}, {"errors", stat.errors}};
  return {{"stats", stats},          {"arena", o.arena},       {"ready", o.ready},
          {"pairs", o.pairs},        {"duelsPassed", o.duelsPassed}, {"duelsFailed", o.duelsFailed},
          {"lost", o.lost},          {"late", o.late},         {"unheard", o.unheard},   {"ran", o.ran},
          {"cpu", o.cpu},            {"filesMost", o.filesMost}, {"threadsMost", o.threadsMost},
          {"mostWaiting", {o.mostWaiting[0], o.mostWaiting[1], o.mostWaiting[2]}}};
}

void MergeInto(Outcome& into, const json& j) {
  for (const auto& [name, stat] : j.at("stats").items()) {
    Stat& s = into.stats[name];
    const auto ms = stat.at("ms").get<std::vector<double>>();
    s.ms.insert(s.ms.end(), ms.begin(), ms.end());
    s.errors += stat.at("errors").get<long>();
  }
  into.arena += j.at("arena").get<long>();
  into.ready += j.at("ready").get<long>();
  into.pairs += j.at("pairs").get<long>();
  into.duelsPassed += j.at("duelsPassed").get<long>();
  into.duelsFailed += j.at("duelsFailed").get<long>();
  into.lost += j.at("lost").get<long>();
  into.late += j.at("late").get<long>();
  into.unheard += j.at("unheard").get<long>();
  into.ran = std::max(into.ran, j.at("ran").get<double>());
  into.cpu += j.at("cpu").get<double>();
  into.filesMost = std::max(into.filesMost, j.at("filesMost").get<long>());
  into.threadsMost = std::max(into.threadsMost, j.at("threadsMost").get<long>());
  for (int k = 0; k < 3; ++k) {
    into.mostWaiting[k] = std::max(into.mostWaiting[k], j.at("mostWaiting").at(static_cast<std::size_t>(k)).get<std::size_t>());
  }
}

// The machine's load and the CPU of the watched processes over the run.
class Watcher {
public:
  explicit Watcher(std::vector<int> pids) : _pids(std::move(pids)) {}
  void Start() {
    for (int pid : _pids) _atStart.push_back(CpuSecondsOf(pid));
    _loadAtStart = _loadMost = LoadAverage();
    _thread = std::thread([this] {
      while (!_stop) {
        for (int i = 0; i < 50 && !_stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        _loadMost = std::max(_loadMost.load(), LoadAverage());
      }
    });
  }
  void Stop() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    for (int pid : _pids) _atEnd.push_back(CpuSecondsOf(pid));
    _loadAtEnd = LoadAverage();
  }
  void Print(double ran) const {
    for (std::size_t i = 0; i < _pids.size(); ++i) {
      if (_atStart[i] < 0 || _atEnd[i] < 0) {
        std::printf("process %d: its CPU could not be read\n", _pids[i]);
      } else {
        const double used = _atEnd[i] - _atStart[i];
        std::printf("process %d: %.1f s of CPU in the run (%.2f cores)\n", _pids[i], used, used / ran);
      }
    }
    std::printf("load average (1 min): %.1f at the start, %.1f at most, %.1f at the end; %d cores\n", _loadAtStart,
                _loadMost.load(), _loadAtEnd, static_cast<int>(std::thread::hardware_concurrency()));
  }

private:
  std::vector<int> _pids;
  std::vector<double> _atStart;
  std::vector<double> _atEnd;
  double _loadAtStart = 0;
  double _loadAtEnd = 0;
  std::atomic<double> _loadMost{0};
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

// What `players` arena players and `pairs` duelling pairs keep open in one driver process.
long FilesNeeded(long arena, long pairs, long connections) {
  return FILES_BESIDE + arena * FILES_PER_LISTENER + pairs * FILES_PER_PAIR + connections * FILES_PER_CONNECTION;
}

// The players of this process: their set-up, their run, the check of what was acknowledged.
// A driver process of several waits for "go" after its set-up, so that all run together.
Outcome RunHere(const Options& options, int arenaPlayers, int duelPairs, const std::filesystem::path& scratch,
                const std::string& week, Watcher* watcher) {
  Outcome outcome;
  outcome.arena = arenaPlayers;
  outcome.pairs = duelPairs;
  std::vector<Player> players(static_cast<std::size_t>(arenaPlayers));
  for (int i = 0; i < arenaPlayers; ++i) players[static_cast<std::size_t>(i)].index = i;
  std::vector<std::unique_ptr<Shard>> shards;
  for (int s = 0; s < options.shards; ++s) {
    std::vector<Player*> mine;
    for (std::size_t i = static_cast<std::size_t>(s); i < players.size(); i += static_cast<std::size_t>(options.shards)) {
      mine.push_back(&players[i]);
    }
    shards.push_back(std::make_unique<Shard>(options, std::move(mine), scratch, week));
  }
  auto onEach = [&](const std::function<void(Shard&)>& work) {
    std::vector<std::thread> threads;
    for (auto& shard : shards) threads.emplace_back([&work, &shard] { work(*shard); });
    for (auto& t : threads) t.join();
  };

  const auto setUpStart = Clock::now();
  std::atomic<bool> abandon{false};
  onEach([&](Shard& s) { s.SetUp(abandon); });
  outcome.ready = std::count_if(players.begin(), players.end(), [](const Player& p) { return p.ready; });
  std::printf("set-up: %ld of %d players signed in, logged in, in a bucket and listening, in %.1f s\n", outcome.ready,
              arenaPlayers, Ms(setUpStart) / 1000);
  std::fflush(stdout);
  if (!options.report.empty()) {
    char go[8];
    if (!std::fgets(go, sizeof go, stdin)) abandon = true;
  }

  const auto runStart = Clock::now();
  const auto end = runStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  std::atomic<bool> running{true};
  const long cpuAtStart = Now100ths();
  if (watcher) watcher->Start();
  outcome.filesMost = OpenFiles();
  outcome.threadsMost = Threads();
  std::thread progress([&] {
    // One line a second: what was answered and refused in it, so a fault's window shows; the
    // driver's own open files and threads are sampled on the way.
    long lastOk = g_ok.load();
    long lastErrors = g_errors.load();
    for (int second = 1; running; ++second) {
      const auto tick = runStart + std::chrono::seconds(second);
      while (running && Clock::now() < tick) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      outcome.filesMost = std::max(outcome.filesMost, OpenFiles());
      outcome.threadsMost = std::max(outcome.threadsMost, Threads());
      if (!options.progress) continue;
      const long ok = g_ok.load();
      const long errors = g_errors.load();
      std::printf("at %3d s: %6ld answered, %4ld errors\n", second, ok - lastOk, errors - lastErrors);
      std::fflush(stdout);
      lastOk = ok;
      lastErrors = errors;
    }
  });
  // The duelling pairs, one thread each; their points keep each pair out of the others' reach in
  // the ranked queue, so only the first 300 pairs of all play ranked duels.
  std::vector<std::unique_ptr<vestrel::tools::DuelPair>> duels;
  for (int i = 0; i < duelPairs; ++i) {
    const int pair = options.pairOffset + i;
    vestrel::tools::DuelPair::Settings settings;
    settings.hostUrl = options.url;
    settings.guestUrl = options.url;
    settings.messages = options.messages;
    settings.thinkMs = options.thinkMs;
    settings.ranked = pair < 300;
    settings.rankedPoints = 1000 + 250 * pair;
    settings.stepPrefix = "duel ";
    settings.connections = 2;  // a pair has at most two requests out at once
    duels.push_back(std::make_unique<vestrel::tools::DuelPair>(settings, scratch, "pair" + std::to_string(pair)));
    duels.back()->counted = [](bool ok) { ++(ok ? g_ok : g_errors); };
  }
  std::vector<std::thread> duelThreads;
  if (!abandon) {
    for (auto& pair : duels) duelThreads.emplace_back([&pair, runStart, end] { pair->Run(runStart, end); });
    onEach([&](Shard& s) { s.Run(end); });
  }
  for (auto& t : duelThreads) t.join();
  running = false;
  progress.join();
  outcome.ran = Ms(runStart) / 1000;
  outcome.cpu = static_cast<double>(Now100ths() - cpuAtStart) / 100;
  if (watcher) watcher->Stop();
  const auto settleUntil = Clock::now() + std::chrono::seconds(10);
  onEach([&](Shard& s) { s.Settle(settleUntil); });

  for (auto& pair : duels) {
    for (auto& [name, stat] : pair->stats) {
      Stat& into = outcome.stats[name];
      into.ms.insert(into.ms.end(), stat.ms.begin(), stat.ms.end());
      into.errors += stat.errors;
    }
    outcome.duelsPassed += pair->passed;
    outcome.duelsFailed += pair->failed;
  }
  duels.clear();
  for (auto& shard : shards) {
    for (auto& [name, stat] : shard->stats) {
      Stat& into = outcome.stats[name];
      into.ms.insert(into.ms.end(), stat.ms.begin(), stat.ms.end());
      into.errors += stat.errors;
    }
    for (int k = 0; k < 3; ++k) outcome.mostWaiting[k] = std::max(outcome.mostWaiting[k], shard->mostWaiting[k]);
  }

  // Every acknowledged write, read back afresh through the same address.
  {
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
      threads.emplace_back([&] {
        CURL* curl = curl_easy_init();
        for (std::size_t i = next++; i < players.size(); i = next++) {
          const Player& p = players[i];
          if (!p.ready) continue;
          std::string why;
          const Check check = Verify(options, p, curl, why);
          if (check == Check::Lost) {
            std::lock_guard lock(mutex);
            if (++outcome.lost <= 10) std::fprintf(stderr, "lost: player %d: %s\n", p.index, why.c_str());
          } else if (check == Check::OverwrittenLate) {
            std::lock_guard lock(mutex);
            if (++outcome.late <= 10) std::fprintf(stderr, "overwritten late: player %d: %s\n", p.index, why.c_str());
          }
          if (!p.relisten && p.heard < p.syncAcked) {
            std::lock_guard lock(mutex);
            if (++outcome.unheard <= 10) {
              std::fprintf(stderr, "unheard: player %d's listener heard sync %d of %d\n", p.index, p.heard, p.syncAcked);
            }
          }
        }
        curl_easy_cleanup(curl);
      });
    }
    for (auto& t : threads) t.join();
  }
  for (auto& shard : shards) shard->Close();
  return outcome;
}

// The table and the closing lines; the number of failures.
long Print(const Options& options, Outcome& o, const Watcher& watcher, int processes) {
  long passed = 0;
  long failed = 0;
  const double ran = std::max(o.ran, 0.001);
  std::printf("%-26s %9s %7s %9s %9s %9s %9s\n", "operation", "count", "errors", "per s", "p50 ms", "p99 ms", "max ms");
  for (auto& [name, stat] : o.stats) {
    const double worst = stat.ms.empty() ? 0 : *std::max_element(stat.ms.begin(), stat.ms.end());
    // The set-up's steps happen before the run, once a player.
    const bool setUp = name == "sign-in" || name == "database login" || name == "arena join" || name == "listener";
    const double perSecond = setUp ? 0 : static_cast<double>(stat.ms.size()) / ran;
    std::printf("%-26s %9zu %7ld %9.1f %9.1f %9.1f %9.1f\n", name.c_str(), stat.ms.size(), stat.errors, perSecond,
                Percentile(stat.ms, 0.5), Percentile(stat.ms, 0.99), worst);
    passed += static_cast<long>(stat.ms.size());
    failed += stat.errors;
  }
  if (o.pairs > 0) {
    std::printf("duels: %ld went through (%.1f a second), %ld did not\n", o.duelsPassed,
                static_cast<double>(o.duelsPassed) / ran, o.duelsFailed);
  }
  std::printf("driver: %.1f s of CPU in %.1f s (%.2f cores), %.3f ms of CPU a player a second; at most %ld open "
              "files and %ld threads%s\n",
              o.cpu, ran, o.cpu / ran, 1000 * o.cpu / ran / options.players, o.filesMost, o.threadsMost,
              processes > 1 ? " in one of its processes" : "");
  watcher.Print(ran);
  std::printf("requests waiting for a kept connection in a shard, at most: %zu database, %zu cloud, %zu sign-in\n",
              o.mostWaiting[0], o.mostWaiting[1], o.mostWaiting[2]);
  std::printf("acknowledged writes checked for %ld players: %ld lost; %ld overwritten by an older write whose call had "
              "failed (carried out late); %ld listeners short of their last sync\n",
              o.ready, o.lost, o.late, o.unheard);
  // A player that never got through its set-up counts once (its failed step is among the errors).
  failed += o.lost + o.late + o.unheard;
  std::printf("%ld passed, %ld failed\n", passed, failed);
  std::fflush(stdout);
  return failed;
}

// One driver process of several.
struct Part {
  pid_t pid = -1;
  FILE* out = nullptr;  // its standard output
  int go = -1;          // its standard input
  std::filesystem::path report;
  std::thread lines;
};

// Spreads the players over `processes` driver processes (each with its own open-file limit),
// starts their runs together once every set-up is done, and merges what they saw.
long RunParts(const Options& options, int processes, int arenaPlayers, int duelPairs, const std::filesystem::path& scratch,
              Watcher& watcher) {
  const auto self = std::filesystem::canonical("/proc/self/exe");
  std::vector<Part> parts(static_cast<std::size_t>(processes));
  int pairOffset = 0;
  const auto setUpStart = Clock::now();
  for (int i = 0; i < processes; ++i) {
    Part& part = parts[static_cast<std::size_t>(i)];
    const int arena = arenaPlayers / processes + (i < arenaPlayers % processes ? 1 : 0);
    const int pairs = duelPairs / processes + (i < duelPairs % processes ? 1 : 0);
    part.report = scratch / ("part" + std::to_string(i) + ".json");
    std::vector<std::string> args{self.string(), "--server", options.url, "--players", std::to_string(arena + 2 * pairs),
                                  "--pairs", std::to_string(pairs), "--pair-offset", std::to_string(pairOffset),
                                  "--seconds", std::to_string(options.seconds), "--think-ms", std::to_string(options.thinkMs),
                                  "--save-bytes", std::to_string(options.saveBytes), "--shards", std::to_string(options.shards),
                                  "--messages", std::to_string(options.messages),
                                  "--db-connections", std::to_string(std::max(1, options.dbConnections / processes)),
                                  "--cloud-connections", std::to_string(std::max(1, options.cloudConnections / processes)),
                                  "--auth-connections", std::to_string(std::max(1, options.authConnections / processes)),
                                  "--processes", "1", "--report", part.report.string()};
    if (options.progress) args.emplace_back("--progress");
    pairOffset += pairs;
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
      std::perror("vestrel-load: pipe");
      return 1;
    }
    part.pid = fork();
    if (part.pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(self.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    part.go = in[1];
    part.out = fdopen(out[0], "r");
  }
  // Each one's set-up line; the runs start together after the last.
  long ready = 0;
  bool allReady = true;
  for (int i = 0; i < processes; ++i) {
    Part& part = parts[static_cast<std::size_t>(i)];
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof line, part.out)) {
      if (std::strncmp(line, "set-up: ", 8) == 0) {
        ready += std::atol(line + 8);
        found = true;
        break;
      }
    }
    if (!found) {
      std::fprintf(stderr, "vestrel-load: driver process %d ended before its set-up was done\n", i);
      allReady = false;
    }
  }
  std::printf("set-up: %ld of %d players signed in, logged in, in a bucket and listening, in %.1f s (%d driver "
              "processes)\n",
              ready, arenaPlayers, Ms(setUpStart) / 1000, processes);
  std::fflush(stdout);
  watcher.Start();
  for (auto& part : parts) {
    // A process that is gone reads nothing: what it saw is missing from its report.
    if (allReady) {
      [[maybe_unused]] const auto written = write(part.go, "go\n", 3);
    }
    close(part.go);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Part& part = parts[i];
    part.lines = std::thread([&part, i, &options] {
      char line[512];
      while (std::fgets(line, sizeof line, part.out)) {
        if (options.progress && std::strncmp(line, "at ", 3) == 0) {
          std::printf("part %zu %s", i, line);
          std::fflush(stdout);
        }
      }
    });
  }
  Outcome merged;
  long failed = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Part& part = parts[i];
    int status = 0;
    waitpid(part.pid, &status, 0);
    part.lines.join();
    std::fclose(part.out);
    std::ifstream in(part.report);
    const json report = json::parse(in, nullptr, false);
    try {
      MergeInto(merged, report);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vestrel-load: driver process %zu left no readable outcome (%s)\n", i, e.what());
      ++failed;
    }
  }
  watcher.Stop();
  return failed + Print(options, merged, watcher, processes);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--progress") options.progress = true;
    else if (a == "--server" && hasValue) options.url = argv[++i];
    else if (a == "--players" && hasValue) options.players = std::stoi(argv[++i]);
    else if (a == "--seconds" && hasValue) options.seconds = std::stod(argv[++i]);
    else if (a == "--think-ms" && hasValue) options.thinkMs = std::stoi(argv[++i]);
    else if (a == "--save-bytes" && hasValue) options.saveBytes = static_cast<std::size_t>(std::stoul(argv[++i]));
    else if (a == "--shards" && hasValue) options.shards = std::stoi(argv[++i]);
    else if (a == "--duel-share" && hasValue) options.duelShare = std::stod(argv[++i]);
    else if (a == "--messages" && hasValue) options.messages = std::stoi(argv[++i]);
    else if (a == "--db-connections" && hasValue) options.dbConnections = std::stoi(argv[++i]);
    else if (a == "--cloud-connections" && hasValue) options.cloudConnections = std::stoi(argv[++i]);
    else if (a == "--auth-connections" && hasValue) options.authConnections = std::stoi(argv[++i]);
    else if (a == "--processes" && hasValue) options.processes = std::stoi(argv[++i]);
    else if (a == "--pairs" && hasValue) options.pairs = std::stoi(argv[++i]);
    else if (a == "--pair-offset" && hasValue) options.pairOffset = std::stoi(argv[++i]);
    else if (a == "--report" && hasValue) options.report = argv[++i];
    else if (a == "--watch" && hasValue) {
      std::stringstream pids(argv[++i]);
      for (std::string pid; std::getline(pids, pid, ',');) {
        if (!pid.empty()) options.watch.push_back(std::stoi(pid));
      }
    } else {
      std::fprintf(stderr, "usage: vestrel-load [--server URL] [--players N] [--seconds S] [--think-ms MS] "
                           "[--save-bytes B] [--shards K] [--duel-share F] [--messages M] [--progress] "
                           "[--db-connections N] [--cloud-connections N] [--auth-connections N] [--processes K] "
                           "[--watch PID,...]\n");
      return 2;
    }
  }
  if (options.dbConnections == 0) options.dbConnections = std::clamp(options.players / 8, 256, 2048);
  if (options.cloudConnections == 0) options.cloudConnections = std::clamp(options.players / 32, 64, 512);
  if (options.players < 1 || options.shards < 1 || options.saveBytes < 16 || options.duelShare < 0 ||
      options.duelShare > 1 || options.messages < 0 || options.dbConnections < 1 || options.cloudConnections < 1 ||
      options.authConnections < 1 || options.processes < 0 || options.processes > MOST_PROCESSES ||
      2 * options.pairs > options.players) {
    return 2;
  }
  const int duelPairs = options.pairs >= 0 ? options.pairs : static_cast<int>(options.players * options.duelShare / 2 + 0.5);
  const int arenaPlayers = options.players - 2 * duelPairs;
  const auto perShard = [&options](int connections) { return std::max(1, connections / options.shards) * options.shards; };
  const long connections = perShard(options.dbConnections) + perShard(options.cloudConnections) +
                           perShard(options.authConnections) + 16;  // and the check's at the end
  const long filesNeeded = FilesNeeded(arenaPlayers, duelPairs, connections);
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) {
    std::perror("vestrel-load: getrlimit");
    return 1;
  }
  // One process when its limit can be raised to what the players need (anyone may go up to the
  // hard limit, only a privileged process above it); else as few as fit under it, each with its
  // share of the players and of the kept connections.
  int processes = options.processes;
  long filesEach = filesNeeded;
  auto raise = [&files](long want) {
    if (files.rlim_cur >= static_cast<rlim_t>(want)) return true;
    rlimit raised = files;
    raised.rlim_cur = static_cast<rlim_t>(want);
    if (raised.rlim_max < raised.rlim_cur) raised.rlim_max = raised.rlim_cur;
    if (setrlimit(RLIMIT_NOFILE, &raised) != 0) return false;
    files = raised;
    return true;
  };
  if (processes == 0) processes = raise(filesNeeded) ? 1 : 0;
  for (int k = 2; processes == 0 && k <= MOST_PROCESSES; ++k) {
    const long each = FilesNeeded((arenaPlayers + k - 1) / k, (duelPairs + k - 1) / k, connections / k + 16);
    // The part's own limit is raised in the part; the parent holds little.
    if (each <= static_cast<long>(files.rlim_max)) {
      processes = k;
      filesEach = each;
    }
  }
  if (options.processes > 1) {
    const int k = options.processes;
    filesEach = FilesNeeded((arenaPlayers + k - 1) / k, (duelPairs + k - 1) / k, connections / k + 16);
  }
  if (processes == 0 || (processes == 1 && !raise(filesNeeded))) {
    std::fprintf(stderr,
                 "vestrel-load: %d players need about %ld open files (%d listeners x %ld, %d duelling pairs x %ld, "
                 "%ld kept connections x %ld, %ld besides), but this system lets the driver open %llu at most "
                 "(the hard limit, ulimit -Hn), and %d driver processes sharing them out would not fit either. "
                 "Raise it (ulimit -Hn %ld as root, or a nofile line in /etc/security/limits.conf), or run fewer "
                 "players.\n",
                 options.players, filesNeeded, arenaPlayers, FILES_PER_LISTENER, duelPairs, FILES_PER_PAIR, connections,
                 FILES_PER_CONNECTION, FILES_BESIDE, static_cast<unsigned long long>(files.rlim_max), MOST_PROCESSES,
                 filesNeeded);
    return 1;
  }
  // One thread per listener and a few per pair; the shards' workers beside.
  const long threadsNeeded = 64 + arenaPlayers + duelPairs * THREADS_PER_PAIR + connections + options.shards;
  rlimit tasks{};
  if (getrlimit(RLIMIT_NPROC, &tasks) == 0 && tasks.rlim_cur != RLIM_INFINITY && tasks.rlim_cur < static_cast<rlim_t>(threadsNeeded)) {
    std::fprintf(stderr, "vestrel-load: %d players need about %ld threads, but this user may run %llu (ulimit -u)\n",
                 options.players, threadsNeeded, static_cast<unsigned long long>(tasks.rlim_cur));
    return 1;
  }
  // The io threads of the listeners need little stack: a small default keeps thousands light.
  pthread_attr_t small;
  if (pthread_attr_init(&small) == 0) {
    pthread_attr_setstacksize(&small, 512 * 1024);
    pthread_setattr_default_np(&small);
    pthread_attr_destroy(&small);
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  spdlog::set_level(spdlog::level::warn);  // the client code's own notes, one a player, are not the figures
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("vestrel-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  std::filesystem::permissions(scratch, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  pid_t server = -1;
  if (options.url.empty()) {
    const auto program = std::filesystem::canonical("/proc/self/exe").parent_path() / "vestrel-server";
    int out[2];
    if (pipe(out) != 0) return 1;
    server = fork();
    if (server == 0) {
      dup2(out[1], 1);
      // Its log goes beside its database, out of the figures.
      const std::string log = (scratch / "server.log").string();
      if (FILE* f = std::fopen(log.c_str(), "w")) dup2(fileno(f), 2);
      const std::string db = (scratch / "server.db").string();
      execl(program.c_str(), program.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(out[0]);
    if (line.rfind("http ", 0) != 0) {
      std::fprintf(stderr, "vestrel-load: the server did not start\n");
      return 1;
    }
    options.url = line.substr(5);
  }
  const std::string week = vestrel::protocol::ArenaWeekKeyAt(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  if (options.report.empty()) {
    std::printf("server %s, %d players (%d in the arena, %d duelling in pairs), %.0f s, an operation every %d ms or so "
                "each, saves of %zu bytes, %d messages a duel\n",
                options.url.c_str(), options.players, arenaPlayers, 2 * duelPairs, options.seconds, options.thinkMs,
                options.saveBytes, options.messages);
    std::printf("connections kept: %d database, %d cloud, %d sign-in (over %d shards); open files needed about %ld "
                "(limit %llu); %d driver process%s (about %ld open files each); threads about %ld\n",
                perShard(options.dbConnections), perShard(options.cloudConnections), perShard(options.authConnections),
                options.shards, filesNeeded, static_cast<unsigned long long>(processes > 1 ? files.rlim_max : files.rlim_cur),
                processes, processes > 1 ? "es" : "", filesEach, threadsNeeded);
    std::fflush(stdout);
  }
  if (server > 0) options.watch.insert(options.watch.begin(), static_cast<int>(server));
  Watcher watcher(options.watch);

  long failed = 0;
  if (processes > 1) {
    failed = RunParts(options, processes, arenaPlayers, duelPairs, scratch, watcher);
  } else {
    const bool part = !options.report.empty();
    Outcome outcome = RunHere(options, arenaPlayers, duelPairs, scratch, week, part ? nullptr : &watcher);
    if (part) {
      std::ofstream(options.report) << ToJson(outcome).dump();
    } else {
      failed = Print(options, outcome, watcher, 1);
    }
  }
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return failed == 0 ? 0 : 1;
}
