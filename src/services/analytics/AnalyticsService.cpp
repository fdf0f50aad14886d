/*
 * Checks events, turns them into JSON records, appends them to a local file and, when a collector
 * is configured, gathers them into numbered batches posted over HTTP. Batches from first_ up to
 * but not including next_ are closed and unsent; the one still open is stored under next_ itself.
 * Each batch stays in the store until the collector accepts it, so a later run can pick it up.
 * logEvent fills the open batch, while update closes it on time and sends one batch at a time,
 * oldest first.
 */
#include "services/analytics/AnalyticsService.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/net/HttpUrl.h"
#include "engine/storage/SaveStore.h"
#include "services/common/RetryBackoff.h"

namespace Runner::Services {

namespace {
constexpr std::chrono::milliseconds kPostDeadline{10000};

std::string batchKey(long long n) { return AnalyticsService::kBatchKeyPrefix + std::to_string(n); }

long long unixMillis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
}  // namespace

std::string formatEventTime(std::chrono::system_clock::time_point t) {
  const long long ms = unixMillis(t);
  // Rounds down before 1970 as well, where plain division would round towards zero. For -1 ms the
  // seconds are (-1 - 999) / 1000 = -1 and the milliseconds below come to 999, giving 23:59:59.999
  // of the day before.
  const std::time_t secs = std::time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                int(((ms % 1000) + 1000) % 1000));
  return buf;
}

AnalyticsService::AnalyticsService(Options options) : options_(std::move(options)) {
  if (!options_.wallClock) options_.wallClock = [] { return std::chrono::system_clock::now(); };
  if (!options_.eventFile.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.eventFile.parent_path(), ec);
    file_.open(options_.eventFile, std::ios::app | std::ios::binary);
    if (!file_)
      spdlog::warn("ZUM Analytics: cannot write {}; events are not kept on disk",
                   options_.eventFile.string());
  }
  collector_ = !options_.settings.collectorUrl.empty() && options_.http;
  // Must run before the first event is logged, or new batches would reuse the numbers of stored
  // ones.
  if (collector_) loadOutbox();
}

AnalyticsService::~AnalyticsService() {
  // Only stores the last events for a later run; nothing is posted here.
  if (collector_) closeOpenBatch();
}

bool AnalyticsService::validName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || !std::isalpha((unsigned char)name[0]))
    return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// The timeout measures the gap since the previous event, not the session's length. With a timeout
// of 30 minutes, events at minutes 0, 20 and 40 share a session and one at minute 71 starts
// another. The name comes from its first event's time: 5 s after the epoch gives "s5000".
std::string AnalyticsService::sessionFor(std::chrono::system_clock::time_point t) {
  const auto timeout = sessionTimeout_.load();
  if (session_.empty() || !lastEventAt_ || t - *lastEventAt_ > timeout)
    session_ = "s" + std::to_string(unixMillis(t));
  lastEventAt_ = t;
  return session_;
}

// Returns true once the event is accepted, even if the file could not be opened. A bad event name
// refuses the event, but a bad parameter name loses only that parameter.
bool AnalyticsService::logEvent(const std::string& name, const Params& params) {
  if (!collecting_) return false;
  if (!validName(name)) {
    spdlog::warn("ZUM Analytics: event name \"{}\" is not taken (1-40 letters, digits or _)", name);
    return false;
  }
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    // Counts the parameters kept so far, so refused names use up no place and a repeated name
    // counts once, its last value winning.
    if (p.size() >= kMaxParams) {
      spdlog::warn("ZUM Analytics: {} has more than {} parameters; the rest are left out", name,
                   kMaxParams);
      break;
    }
    if (!validName(key)) {
      spdlog::warn("ZUM Analytics: parameter name \"{}\" of {} is not taken", key, name);
      continue;
    }
    p[key] = value.size() > kMaxValueLength ? value.substr(0, kMaxValueLength) : value;
  }
  const auto t = options_.wallClock();
  nlohmann::json record{{"time", formatEventTime(t)},
                        {"session", sessionFor(t)},
                        {"name", name},
                        {"params", std::move(p)}};
  // Has to come before the record is moved into the open batch below.
  const std::string line = record.dump();
  if (file_) {
    file_ << line << '\n';
    file_.flush();
  }
  ++logged_;
  if (collector_) {
    // Takes the time of the last update rather than the wall clock, because update compares it
    // with its own time to decide when the batch is due.
    if (open_.empty()) openedAt_ = lastNow_;
    open_.push_back(std::move(record));
    if (int(open_.size()) >= options_.settings.batchSize)
      closeOpenBatch();
    else
      saveOpenBatch();
  }
  return true;
}

void AnalyticsService::loadOutbox() {
  auto* s = store();
  if (!s) return;
  if (auto index = s->loadRecord(kOutboxKey)) {
    // A missing field reads as 0, while one of the wrong type gives nothing and makes the whole
    // index unusable.
    const auto number = [&](const char* field) -> std::optional<long long> {
      if (!index->is_object()) return std::nullopt;
      const auto it = index->find(field);
      if (it == index->end()) return 0LL;
      if (!it->is_number_integer()) return std::nullopt;
      return it->get<long long>();
    };
    const auto first = number("first"), next = number("next");
    if (first && next) {
      first_ = *first;
      next_ = std::max(*next, *first);
    } else {
      // Kept before the next index replaces it; the batches it counted stay where they are.
      s->quarantine(kOutboxKey, "is not an outbox index ({\"first\": n, \"next\": n})");
    }
  }
  // A batch that was still open when the last run ended is sent like a closed one.
  if (auto open = s->loadRecord(batchKey(next_)); open && open->is_object()) {
    ++next_;
    saveOutboxIndex();
  }
  if (next_ > first_)
    spdlog::debug("ZUM Analytics: {} unsent batches from earlier runs", next_ - first_);
}

void AnalyticsService::saveOutboxIndex() {
  if (auto* s = store()) s->saveRecord(kOutboxKey, {{"first", first_}, {"next", next_}});
}

void AnalyticsService::saveOpenBatch() {
  if (auto* s = store()) s->saveRecord(batchKey(next_), {{"events", open_}});
}

void AnalyticsService::closeOpenBatch() {
  if (!collector_ || open_.empty()) return;
  // The batch is stored before the index moves on. If the run ends between the two, the old index
  // still points at this batch and loadOutbox takes it up.
  saveOpenBatch();
  ++next_;
  open_ = nlohmann::json::array();
  openedAt_ = -1.0;
  // Beyond the cap the oldest unsent batches go.
  const long long cap = options_.settings.maxStoredBatches;
  while (next_ - first_ > cap) {
    // The batch being posted is not dropped, so the store may exceed the cap until a later close.
    // Otherwise, with a cap of 3, first 2 and next 6, batch 2 goes and three remain.
    if (first_ == inFlightBatch_) break;
    if (auto* s = store()) s->deleteKey(batchKey(first_));
    spdlog::warn("ZUM Analytics: more than {} unsent batches; the oldest is dropped", cap);
    ++first_;
  }
  saveOutboxIndex();
}

void AnalyticsService::update(double now) {
  lastNow_ = now;
  if (!collector_) return;
  if (!open_.empty() && openedAt_ >= 0.0 && now - openedAt_ >= options_.settings.batchSeconds)
    closeOpenBatch();
  if (inFlight_) {
    // While a post is still unanswered no other is started, which keeps the batches in order.
    if (inFlight_->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    takeAnswer(now);
  }
  if (first_ >= next_ || now < nextAttemptAt_) return;
  auto* s = store();
  std::optional<nlohmann::json> batch = s ? s->loadRecord(batchKey(first_)) : std::nullopt;
  if (!batch || !batch->is_object() || !batch->contains("events")) {
    // Nothing usable under that number (a store in memory after a restart, or a damaged
    // record): go on with the next.
    ++first_;
    saveOutboxIndex();
    return;
  }
  engine::net::HttpRequest call;
  call.method = "POST";
  call.url = options_.settings.collectorUrl;
  call.body = nlohmann::json{{"batch", first_}, {"events", (*batch)["events"]}}.dump();
  call.deadline = kPostDeadline;
  call.maxResponseBytes = 16 * 1024;
  inFlightBatch_ = first_;
  inFlight_ = options_.http(std::move(call));
}

// Success removes the batch and lets the next one go out in the same update. Any failure,
// including an error status from the collector, leaves the batch in the store to be posted again
// under the same number after a delay based on the failures in a row.
void AnalyticsService::takeAnswer(double now) {
  const engine::net::HttpResponse answer = inFlight_->get();
  inFlight_.reset();
  const long long batch = inFlightBatch_;
  inFlightBatch_ = -1;
  if (answer.success()) {
    if (batch == first_) {
      if (auto* s = store()) s->deleteKey(batchKey(first_));
      ++first_;
      saveOutboxIndex();
    }
    ++posted_;
    attempts_ = 0;
    nextAttemptAt_ = now;
    return;
  }
  ++failedPosts_;
  ++attempts_;
  nextAttemptAt_ = now + RetryDelaySeconds(attempts_);
  spdlog::warn("ZUM Analytics: posting batch {} to {} failed ({}); next try in {} s", batch,
               engine::net::shownHttpUrl(options_.settings.collectorUrl),
               answer.ok() ? "HTTP " + std::to_string(answer.status) : answer.error,
               RetryDelaySeconds(attempts_));
}

// The hook checks alive_ before touching this object, so the engine may outlive the service.
void AnalyticsService::attach(engine::Engine& engine) {
  auto* e = &engine;
  std::weak_ptr<bool> alive = alive_;
  hook_ = engine.addHook(engine::FramePhase::EndOfFrame, [this, e, alive] {
    if (!alive.expired()) update(double(e->time().unscaledTime()));
  });
}

}  // namespace Runner::Services
