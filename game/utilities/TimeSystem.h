#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/RoutineHandle.h"
#include "game/content/DateTime.h"
#include "game/content/TimeSpan.h"
#include "platform/http/IHttpHeadClient.h"

namespace vestrel {

class ITrustedTimeStore;

// The game's one clock. It asks a web server for the UTC time by HTTP HEAD, keeps each answer as
// the trusted time in the installed store (the saved device record), and reports that time plus a
// test offset as now. Between answers and while offline it stands still. Every daily, weekly and
// monthly rule reads it, never the device's clock.
//
// Everything a caller reads is static. One component per process runs the two loops: requests
// (0.5 s after each answer, backing off while offline, each with a time-out) and the once-a-second
// tick. Both waits run on scaled game time.
class TimeSystem : public engine::Component {
public:
  static constexpr std::string_view DEFAULT_SERVER_URL = "https://www.wikipedia.org/";
  // Pause after an answer while the server answers.
  static constexpr double WAIT_INTERVAL = 0.5;
  // While offline the pause doubles with each failure (1, 2, 4 ... s) up to this.
  static constexpr double MAX_OFFLINE_WAIT = 30.0;
  static constexpr double WAIT_FOR_BROADCAST = 1.0;
  static constexpr std::chrono::milliseconds DEFAULT_REQUEST_TIMEOUT{5000};
  // The tick is raised only while the clock's year is above this.
  static constexpr int LAST_INVALID_YEAR = 2022;
#ifdef NDEBUG
  static constexpr bool TEST_SWITCHES_ENABLED = false;
#else
  static constexpr bool TEST_SWITCHES_ENABLED = true;
#endif

  // Where a new save's clock starts: 2023-01-01 00:00.
  static DateTime TrustedTimeStart();

  // The client defaults to libcurl. Tests pass a loopback address (the default server must never
  // be contacted by them) and may pass a shorter time-out.
  explicit TimeSystem(std::string serverURL = std::string(DEFAULT_SERVER_URL),
                      std::unique_ptr<platform::IHttpHeadClient> client = nullptr,
                      std::chrono::milliseconds requestTimeout = DEFAULT_REQUEST_TIMEOUT);
  ~TimeSystem() override;

  // ---- the clock, for everyone ----

  // The trusted time plus the test offset.
  static DateTime currentDateTime();
  static bool isOnline();
  // The test offset in hours; only moves forward and is never saved.
  static int addedHours();

  static DateTime GetCurrentDateTimeSubtracted(TimeSpan minutesAndSecondsRemaining);
  // Now minus startTime; negative when startTime lies ahead.
  static TimeSpan GetTimePassed(const DateTime& startTime);
  // Until the next 00:00; a full day at 00:00 itself.
  static TimeSpan GetTimeUntilNextDay();
  // Until the next Monday 00:00; on a Monday that is the Monday a week later.
  static TimeSpan GetTimeUntilNextWeek();
  // Until the first of the next month, 00:00.
  static TimeSpan GetTimeUntilNextMonth();
  // Calendar months from dateTime to now; the days of the month play no part.
  static int GetMonthsDifference(const DateTime& dateTime);
  static bool IsDifferentDay(const DateTime& dateTime);
  // Different ISO weeks (ISO week-year and week number): the weeks the week keys name.
  static bool IsDifferentWeek(const DateTime& dateTime);
  static bool IsMoreThan10MinutesAgo(const DateTime& dateTime);
  // "year_number" of this week's Monday: the Monday's year and its day of the year / 7 + 1.
  static std::string GetCurrentWeekPrefix();
  static std::string GetLastWeekPrefix();

  // Once a second of game time while the clock's year is above 2022.
  static engine::Event<> TimeUpdated;
  // When isOnline changes; listeners read the new value.
  static engine::Event<> ConnectivityStatusUpdated;

  // The store of the trusted time (not owned): the device record of the loaded save. Without one
  // the clock reads the start time and keeps no answer.
  static void SetTrustedTimeStore(ITrustedTimeStore* store);
  static ITrustedTimeStore* trustedTimeStore();

  // Tests: online, offset 0, no listeners, no store.
  static void ResetStatics();

  // ---- the running component ----

  const std::string& serverURL() const { return _serverURL; }
  std::chrono::milliseconds requestTimeout() const { return _requestTimeout; }
  // The pause before the next request: WAIT_INTERVAL after a success, longer after failures.
  double nextRequestWait() const { return _nextRequestWait; }
  int consecutiveFailures() const { return _consecutiveFailures; }

  // Test switches, applied at the next tick: one hour, or 24 hours, onto the offset. Only debug
  // builds have them; a release build logs and refuses (false).
  bool SetAddHour();
  bool SetAddDay();
  bool addHour() const { return _addHour; }
  bool addDay() const { return _addDay; }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

private:
  static DateTime StartOfWeek(const DateTime& dt);
  static std::string WeekPrefix(const DateTime& monday);
  static bool TimeIsValid();

  void PollRequest();
  void UpdateDateTime(const platform::HeadResult& result);
  void TestingFunctions();
  engine::Routine IE_GetOnlineTimeContinuously();
  engine::Routine IE_BroadcastTimeUpdated();

  bool _addHour = false;
  bool _addDay = false;
  bool _onlineTimeRequestFinished = false;
  std::string _serverURL;
  std::chrono::milliseconds _requestTimeout;
  std::unique_ptr<platform::IHttpHeadClient> _client;
  double _nextRequestWait = WAIT_INTERVAL;
  int _consecutiveFailures = 0;
  engine::RoutineHandle _requestLoop;
  engine::RoutineHandle _tickLoop;
};

}  // namespace vestrel
