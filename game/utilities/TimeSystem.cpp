/*
 * Runs the game clock from a time server's answers instead of the device's clock. One component
 * claims the clock in Awake and OnEnable starts its two routines: one requests the time and passes
 * each answer to UpdateDateTime, the other raises TimeUpdated at intervals. The static queries
 * read the stored time plus the added hours, so between answers the time stands still. All
 * components and static calls share one ClockState.
 */
#include "game/utilities/TimeSystem.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "engine/routines/Routine.h"
#include "game/utilities/ITrustedTimeStore.h"
#include "platform/http/CurlHeadClient.h"
#include "platform/http/HeadResult.h"

namespace vestrel {

namespace {

struct ClockState {
  // Shifts each reading of the clock but is not written to the store, which keeps the server's
  // time.
  int addedHours = 0;
  bool isOnline = true;
  // The status at the previous answer; comparing it with isOnline limits the connectivity event to
  // changes.
  bool _lastOnlineStatus = true;
  // Not owned: whoever installs the store must keep it alive until it is replaced or reset.
  ITrustedTimeStore* store = nullptr;
  // The component whose loops run; a second one stays idle.
  const TimeSystem* running = nullptr;
  bool warnedNoStore = false;
};

ClockState& State() {
  static ClockState state;
  return state;
}

// A listener that throws must not end the loop that raised the event: the clock would stop.
void Raise(engine::Event<>& event, std::string_view name) {
  try {
    event.Invoke();
  } catch (const std::exception& e) {
    spdlog::error("Game clock: a {} listener threw: {}", name, e.what());
  } catch (...) {
    spdlog::error("Game clock: a {} listener threw", name);
  }
}

}  // namespace

engine::Event<> TimeSystem::TimeUpdated;
engine::Event<> TimeSystem::ConnectivityStatusUpdated;

DateTime TimeSystem::TrustedTimeStart() { return DateTime(2023, 1, 1); }

TimeSystem::TimeSystem(std::string serverURL, std::unique_ptr<platform::IHttpHeadClient> client,
                       std::chrono::milliseconds requestTimeout)
    : _serverURL(std::move(serverURL)), _requestTimeout(requestTimeout), _client(std::move(client)) {
  // A caller may pass its own client; null selects the curl one.
  if (!_client) {
    _client = std::make_unique<platform::CurlHeadClient>();
  }
  if (_requestTimeout <= std::chrono::milliseconds::zero()) {
    spdlog::error("Game clock: a request time-out of {} ms cannot end a request; using {} ms",
                  _requestTimeout.count(), DEFAULT_REQUEST_TIMEOUT.count());
    _requestTimeout = DEFAULT_REQUEST_TIMEOUT;
  }
}

TimeSystem::~TimeSystem() {
  // Only the holder gives up the clock, so destroying an idle second component does not stop the
  // first.
  if (State().running == this) {
    State().running = nullptr;
  }
}

// ---- the clock ----

DateTime TimeSystem::currentDateTime() {
  const ClockState& s = State();
  const DateTime trusted = s.store != nullptr ? s.store->lastSavedDateTime() : TrustedTimeStart();
  return trusted.AddHours(s.addedHours);
}

bool TimeSystem::isOnline() { return State().isOnline; }
int TimeSystem::addedHours() { return State().addedHours; }

DateTime TimeSystem::GetCurrentDateTimeSubtracted(TimeSpan minutesAndSecondsRemaining) {
  return currentDateTime() - minutesAndSecondsRemaining;
}

TimeSpan TimeSystem::GetTimePassed(const DateTime& startTime) { return currentDateTime() - startTime; }

TimeSpan TimeSystem::GetTimeUntilNextDay() {
  const DateTime now = currentDateTime();
  // Midnight of the next day minus now; at exactly midnight this is a full day.
  return now.date().AddDays(1) - now;
}

TimeSpan TimeSystem::GetTimeUntilNextWeek() {
  const DateTime now = currentDateTime();
  // The weekday of the day before: Sunday (0) on a Monday, so a Monday waits a whole week.
  const int d = static_cast<int>(now.AddDays(-1).dayOfWeek());
  // On a Wednesday the day before is Tuesday (2), so the target is midnight 5 days on, the next
  // Monday; on a Sunday it is 7 - 6 = 1 day on.
  return now.date().AddDays(7 - d) - now;
}

TimeSpan TimeSystem::GetTimeUntilNextMonth() {
  const DateTime now = currentDateTime();
  // Going back to the first before adding a month avoids month ends, where the next month may lack
  // the day.
  return DateTime(now.year(), now.month(), 1).AddMonths(1) - now;
}

int TimeSystem::GetMonthsDifference(const DateTime& dateTime) {
  const DateTime now = currentDateTime();
  // Counts calendar months and ignores days: from 31 December to 1 January gives 12 + 1 - 12 = 1.
  return (now.year() - dateTime.year()) * 12 + now.month() - dateTime.month();
}

bool TimeSystem::IsDifferentDay(const DateTime& dateTime) { return dateTime.date() != currentDateTime().date(); }

bool TimeSystem::IsDifferentWeek(const DateTime& dateTime) {
  // The same Monday is the same ISO week and the same week key, also across New Year: 31 December
  // and 1 January of one week must not start a new arena week in the middle of it.
  return StartOfWeek(dateTime) != StartOfWeek(currentDateTime());
}

bool TimeSystem::IsMoreThan10MinutesAgo(const DateTime& dateTime) {
  // Exactly 10 minutes is not enough, and a time in the future gives a negative span and so false.
  return GetTimePassed(dateTime).totalMinutes() > 10.0;
}

std::string TimeSystem::GetCurrentWeekPrefix() { return WeekPrefix(StartOfWeek(currentDateTime())); }

std::string TimeSystem::GetLastWeekPrefix() { return WeekPrefix(StartOfWeek(currentDateTime()).AddDays(-7)); }

DateTime TimeSystem::StartOfWeek(const DateTime& dt) {
  // Adding 6 modulo 7 makes Monday the start: Monday (1) gives 0 and Sunday (0) gives 6.
  const int daysSinceMonday = (static_cast<int>(dt.dayOfWeek()) + 6) % 7;
  return dt.date().AddDays(-daysSinceMonday);
}

std::string TimeSystem::WeekPrefix(const DateTime& monday) {
  // Year and week number both come from the Monday, so all days of a week share one key, even
  // across New Year. Monday 2 January 2023 gives "2023_1" and 9 January gives "2023_2".
  return fmt::format("{}_{}", monday.year(), monday.dayOfYear() / 7 + 1);
}

bool TimeSystem::TimeIsValid() { return currentDateTime().year() > LAST_INVALID_YEAR; }

void TimeSystem::SetTrustedTimeStore(ITrustedTimeStore* store) {
  State().store = store;
  // A store removed later may be warned about again.
  State().warnedNoStore = false;
}

ITrustedTimeStore* TimeSystem::trustedTimeStore() { return State().store; }

// Also drops every listener of both events, so they must subscribe again. The running component
// keeps its claim on the clock.
void TimeSystem::ResetStatics() {
  ClockState& s = State();
  s.addedHours = 0;
  s.isOnline = true;
  s._lastOnlineStatus = true;
  s.store = nullptr;
  s.warnedNoStore = false;
  TimeUpdated.Clear();
  ConnectivityStatusUpdated.Clear();
}

// ---- the component ----

bool TimeSystem::SetAddHour() {
  if constexpr (!TEST_SWITCHES_ENABLED) {
    spdlog::warn("Game clock: the test switches exist only in debug builds; addHour ignored");
    return false;
  }
  // Only sets a flag; the hour is added by TestingFunctions at the next broadcast.
  _addHour = true;
  return true;
}

bool TimeSystem::SetAddDay() {
  if constexpr (!TEST_SWITCHES_ENABLED) {
    spdlog::warn("Game clock: the test switches exist only in debug builds; addDay ignored");
    return false;
  }
  _addDay = true;
  return true;
}

void TimeSystem::Awake() {
  ClockState& s = State();
  if (s.running != nullptr && s.running != this) {
    spdlog::error("Game clock: a second TimeSystem on \"{}\" stays idle; one clock runs per process",
                  gameObject().name());
    return;
  }
  s.running = this;
}

void TimeSystem::OnEnable() {
  // Routines end when the object is switched off; they start again when it comes back.
  if (State().running != this) {
    return;
  }
  // The running check prevents a second loop beside one that is still going.
  if (!_requestLoop.IsRunning()) {
    _requestLoop = StartRoutine(IE_GetOnlineTimeContinuously());
  }
  if (!_tickLoop.IsRunning()) {
    _tickLoop = StartRoutine(IE_BroadcastTimeUpdated());
  }
}

void TimeSystem::OnDestroy() {
  // Frees the clock so that a component waking later can claim it.
  if (State().running == this) {
    State().running = nullptr;
  }
}

void TimeSystem::PollRequest() {
  if (auto answer = _client->Poll()) {
    UpdateDateTime(*answer);
  }
}

void TimeSystem::UpdateDateTime(const platform::HeadResult& result) {
  ClockState& s = State();
  bool success = result.success;
  std::string reason = result.error;
  if (success) {
    const auto trusted = DateTime::FromSysSeconds(result.date);
    // An answer with a date that cannot be represented counts as a failure, so it leaves the
    // stored time alone and lengthens the wait.
    if (!trusted) {
      success = false;
      reason = "the server's date lies outside the calendar";
    } else if (s.store != nullptr) {
      s.store->SetLastSavedDateTime(*trusted);
    } else if (!s.warnedNoStore) {
      s.warnedNoStore = true;
      spdlog::warn("Game clock: no trusted-time store is installed; the server's time is not kept");
    }
  }

  if (success) {
    _consecutiveFailures = 0;
    _nextRequestWait = WAIT_INTERVAL;
  } else {
    // An endless stream of doomed requests would only drain the battery: wait longer each time.
    _consecutiveFailures = std::min(_consecutiveFailures + 1, 30);
    // The wait doubles per failure: twice the interval after the first, 8 times after the third,
    // up to MAX_OFFLINE_WAIT. Limiting the shift to 20 keeps the factor in range.
    _nextRequestWait = std::min(WAIT_INTERVAL * static_cast<double>(1LL << std::min(_consecutiveFailures, 20)),
                                MAX_OFFLINE_WAIT);
  }

  // Set before the event is raised, so listeners calling isOnline() read the new status.
  s.isOnline = success;
  if (s.isOnline != s._lastOnlineStatus) {
    if (s.isOnline) {
      spdlog::info("Game clock: online again at {}", currentDateTime().ToString());
    } else {
      spdlog::warn("Game clock: offline ({}); the clock stands still at {}", reason, currentDateTime().ToString());
    }
    Raise(ConnectivityStatusUpdated, "ConnectivityStatusUpdated");
  } else if (!success) {
    spdlog::debug("Game clock: still offline ({}); next try in {} s", reason, _nextRequestWait);
  }
  // Releases the request loop, which waits for this flag. It is set after failures too, or the
  // loop would never try again.
  _onlineTimeRequestFinished = true;
  s._lastOnlineStatus = s.isOnline;
}

void TimeSystem::TestingFunctions() {
  if constexpr (TEST_SWITCHES_ENABLED) {
    ClockState& s = State();
    if (_addHour) {
      _addHour = false;
      s.addedHours += 1;
    }
    if (_addDay) {
      _addDay = false;
      s.addedHours += 24;
    }
  }
}

engine::Routine TimeSystem::IE_GetOnlineTimeContinuously() {
  for (;;) {
    _onlineTimeRequestFinished = false;
    // A request left over from before the object was switched off still owes its answer.
    if (!_client->busy()) {
      _client->StartHead(_serverURL, _requestTimeout);
    }
    // Polls once straight away, so an answer that is already there needs no wait.
    PollRequest();
    if (!_onlineTimeRequestFinished) {
      co_await engine::WaitUntil([this] {
        PollRequest();
        return _onlineTimeRequestFinished;
      });
    }
    // UpdateDateTime has just set this wait: the normal interval after a success, a longer one
    // after failures.
    co_await engine::WaitForSeconds(_nextRequestWait);
  }
}

engine::Routine TimeSystem::IE_BroadcastTimeUpdated() {
  for (;;) {
    // The wait comes first, so enabling the object does not raise the event at once.
    co_await engine::WaitForSeconds(WAIT_FOR_BROADCAST);
    // Applied before the broadcast so that listeners already see the added hours.
    TestingFunctions();
    // No event goes out while the clock still reads a year up to LAST_INVALID_YEAR.
    if (TimeIsValid()) {
      Raise(TimeUpdated, "TimeUpdated");
    }
  }
}

}  // namespace vestrel
