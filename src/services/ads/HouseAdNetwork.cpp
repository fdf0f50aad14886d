/*
 * Simulates an ad network: each configured unit moves from Idle through Loading and Ready to
 * Showing and back to Idle, with loads filled from local creatives or by an ad server. Calls such
 * as load and show only change unit state and queue events; update, called once per step,
 * completes initialisation, finishes due loads and then delivers the queue to subscribers.
 * Initialisation therefore needs initializeSdk followed by an update before a load can succeed.
 * Fullscreen ads and banners are handed to the presenter, whose callbacks queue further events.
 * Callbacks and hooks hold a weak reference to alive_, so they do nothing once the network is
 * gone.
 */
#include "services/ads/HouseAdNetwork.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/json/JsonReader.h"

namespace Runner::Services {

namespace {
constexpr std::size_t kMaxServerAnswer = 64 * 1024;

// The cast to unsigned char in the parameter matters: isalnum is undefined for negative char
// values. Only the form of the key is checked here, and an empty key fails.
bool validKeyText(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}
}  // namespace

HouseAdNetwork::HouseAdNetwork(Options options)
    : options_(std::move(options)), rng_(options_.seed) {
  // Units are created only here, so the map never grows later and pointers to its entries stay
  // valid. Empty ids are skipped, and if two settings share an id the later add decides its
  // format.
  const auto add = [this](const std::string& id, AdFormat f) {
    if (!id.empty()) units_[id].format = f;
  };
  add(options_.settings.interstitialUnit, AdFormat::Interstitial);
  add(options_.settings.interstitialUnit2, AdFormat::Interstitial);
  add(options_.settings.rewardedUnit, AdFormat::Rewarded);
  add(options_.settings.bannerUnit, AdFormat::Banner);
  add(options_.settings.appOpenUnit, AdFormat::AppOpen);
  // From here on the presenter is never null, which show, showBanner and hideBanner rely on.
  if (!options_.presenter) options_.presenter = std::make_shared<HeadlessAdPresenter>(true);
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::setSdkKey(const std::string& key) {
  sdkKey_ = key;
  keyValid_ = validKeyText(key);
}

// Only marks initialisation as pending; the next update completes it and calls the handlers.
// Repeated calls have no effect. A bad key does not stop initialisation, but load then answers
// INVALID_SDK_KEY.
void HouseAdNetwork::initializeSdk() {
  if (initialized_ || initPending_) return;
  initPending_ = true;
  if (!keyValid_) spdlog::warn("ZUM Ads: the SDK key is missing or malformed; no ad will load");
}

// The handlers run once, in the update that completes initialisation, so one added after that step
// is not called. The subscription holds the registry weakly and can thus be cancelled after the
// network has been destroyed.
AdSubscription HouseAdNetwork::onSdkInitialized(std::function<void()> handler) {
  const int id = registry_->nextId++;
  registry_->sdkInit.emplace_back(id, std::move(handler));
  std::weak_ptr<Registry> weak = registry_;
  return AdSubscription([weak, id] {
    if (auto r = weak.lock())
      std::erase_if(r->sdkInit, [id](const auto& h) { return h.first == id; });
  });
}

AdSubscription HouseAdNetwork::subscribe(AdFormat format, AdEventHandler handler) {
  const int id = registry_->nextId++;
  registry_->handlers.push_back({id, format, std::move(handler)});
  std::weak_ptr<Registry> weak = registry_;
  return AdSubscription([weak, id] {
    if (auto r = weak.lock())
      std::erase_if(r->handlers, [id](const Handler& h) { return h.id == id; });
  });
}

// Handlers are not called from here, so a caller of load or show gets control back before any
// subscriber hears of the result.
void HouseAdNetwork::emit(AdEvent e) { queue_.push_back(std::move(e)); }

void HouseAdNetwork::emitError(AdEventType type, AdFormat format, const std::string& id,
                               AdErrorCode code, std::string message) {
  AdEvent e;
  e.type = type;
  e.format = format;
  e.unitId = id;
  e.error = {code, std::move(message)};
  emit(std::move(e));
}

// Finds a unit by id and demands the matching format: a banner's id passed to a rewarded load
// counts as unknown. On a mismatch it queues the given failure event and returns null, so callers
// just return without reporting again.
HouseAdNetwork::Unit* HouseAdNetwork::unit(AdFormat format, const std::string& id,
                                           AdEventType failure) {
  auto it = units_.find(id);
  if (it == units_.end() || it->second.format != format) {
    emitError(failure, format, id, AdErrorCode::INVALID_AD_UNIT_ID,
              std::string("no ") + toString(format) + " unit with this id");
    return nullptr;
  }
  return &it->second;
}

// The checks run in a fixed order, so an unknown unit is reported before a missing initialisation,
// and that before a bad key. A unit that is not Idle is left alone without an event; its running
// load or its show reports for it.
void HouseAdNetwork::load(AdFormat format, const std::string& unitId) {
  Unit* u = unit(format, unitId, AdEventType::LoadFailed);
  if (!u) return;
  if (!initialized_) {
    emitError(AdEventType::LoadFailed, format, unitId, AdErrorCode::SDK_NOT_INITIALIZED,
              "the SDK is not initialised");
    return;
  }
  if (!keyValid_) {
    emitError(AdEventType::LoadFailed, format, unitId, AdErrorCode::INVALID_SDK_KEY,
              "the SDK key is not valid");
    return;
  }
  if (u->state != UnitState::Idle) return;  // already loading, loaded or on screen
  startLoad(*u, unitId);
}

void HouseAdNetwork::startLoad(Unit& u, const std::string& id) {
  ++counts_[int(u.format)].loads;
  u.state = UnitState::Loading;
  // Without both an address and an HTTP function the load is local: it only notes when it is due,
  // and update finishes it. A latency of 0.5 s requested at time 10 is due at the first update at
  // or after 10.5.
  if (options_.settings.serverUrl.empty() || !options_.http) {
    u.readyAt = now_ + options_.settings.loadLatencySeconds;
    return;
  }
  engine::net::HttpRequest call;
  std::string base = options_.settings.serverUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  call.url = base + "/ad?format=" + toString(u.format) + "&unit=" + id;
  call.headers = {{"X-Sdk-Key", sdkKey_}, {"Accept", "application/json"}};
  // Seconds become whole milliseconds, so 2.5 gives 2500 and any fraction of a millisecond is
  // dropped.
  call.deadline = std::chrono::milliseconds(long(options_.settings.serverTimeoutSeconds * 1000));
  call.maxResponseBytes = kMaxServerAnswer;
  u.request = options_.http(std::move(call));
}

// Takes the creatives that serve the format in turn, with a separate counter for each format. With
// three that fit, the counter values 0, 1, 2, 3 pick entries 0, 1, 2 and 0 again. The pointer
// refers into options_.creatives, so finishLocalLoad copies the creative into the unit.
const HouseAdCreative* HouseAdNetwork::pickCreative(AdFormat format) {
  std::vector<const HouseAdCreative*> fits;
  for (const auto& c : options_.creatives)
    if (c.serves(format)) fits.push_back(&c);
  if (fits.empty()) return nullptr;
  auto& next = nextCreative_[int(format)];
  const auto* c = fits[next % fits.size()];
  ++next;
  return c;
}

void HouseAdNetwork::finishLocalLoad(Unit& u, const std::string& id) {
  // The draw is made even when no creative fits, so every local load uses up one draw and the
  // sequence for a given seed depends only on the number of loads. Draws lie from 0 up to but not
  // including 1: a fill rate of 1 fills whenever a creative exists, and 0 never fills.
  const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
  const HouseAdCreative* c = pickCreative(u.format);
  if (c && draw < options_.settings.fillRate) {
    u.creative = *c;
    u.state = UnitState::Ready;
    ++counts_[int(u.format)].fills;
    AdEvent e;
    e.type = AdEventType::Loaded;
    e.format = u.format;
    e.unitId = id;
    emit(std::move(e));
    return;
  }
  u.state = UnitState::Idle;
  ++counts_[int(u.format)].failedLoads;
  emitError(AdEventType::LoadFailed, u.format, id, AdErrorCode::NO_FILL,
            c ? "no ad to show" : "no creative serves this format");
}

// Called only once the future is ready, so get does not block. A future gives its result once, so
// the request is cleared at once. The unit goes back to Idle before the answer is judged, which
// lets every failure path return with the unit free for another load.
void HouseAdNetwork::finishServerLoad(Unit& u, const std::string& id) {
  const engine::net::HttpResponse answer = u.request->get();
  u.request.reset();
  u.state = UnitState::Idle;
  const auto fail = [&](AdErrorCode code, std::string message) {
    ++counts_[int(u.format)].failedLoads;
    emitError(AdEventType::LoadFailed, u.format, id, code, std::move(message));
  };
  if (!answer.ok()) {
    const bool late = answer.failure == engine::net::HttpFailure::Deadline;
    fail(late ? AdErrorCode::NETWORK_TIMEOUT : AdErrorCode::NETWORK_ERROR, answer.error);
    return;
  }
  // Must come before the success check: 204 is itself a 2xx status but carries no body to parse.
  if (answer.status == 204) {
    fail(AdErrorCode::NO_FILL, "no ad to show");
    return;
  }
  if (!answer.success()) {
    fail(AdErrorCode::SERVER_ERROR, "the ad server answered HTTP " + std::to_string(answer.status));
    return;
  }
  std::string error;
  auto creative = parseServerCreative(answer.body, error);
  if (!creative) {
    fail(AdErrorCode::SERVER_ERROR, error);
    return;
  }
  u.creative = std::move(*creative);
  u.state = UnitState::Ready;
  ++counts_[int(u.format)].fills;
  AdEvent e;
  e.type = AdEventType::Loaded;
  e.format = u.format;
  e.unitId = id;
  emit(std::move(e));
}

bool HouseAdNetwork::isReady(AdFormat format, const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

void HouseAdNetwork::show(AdFormat format, const std::string& unitId) {
  Unit* u = unit(format, unitId, AdEventType::DisplayFailed);
  if (!u) return;
  if (u->state != UnitState::Ready) {
    emitError(AdEventType::DisplayFailed, format, unitId, AdErrorCode::AD_NOT_READY,
              "the ad is not loaded");
    return;
  }
  if (options_.presenter->busy()) {
    emitError(AdEventType::DisplayFailed, format, unitId,
              AdErrorCode::FULLSCREEN_AD_ALREADY_SHOWING, "another ad is on screen");
    return;
  }
  // Has to be set before present, since a presenter may run its callbacks inside that call, as the
  // headless one does. Set afterwards, the state would stay at Showing and the unit could not load
  // again.
  u->state = UnitState::Showing;
  ++counts_[int(format)].shows;
  AdShowRequest request{format, unitId, u->creative};
  std::weak_ptr<bool> alive = alive_;
  // These values are copied because the callbacks may run long after show returns, when the unit
  // may already hold another creative.
  const double revenue = u->creative.revenue;
  const std::string label = u->creative.rewardLabel;
  const int amount = u->creative.rewardAmount;
  const auto event = [this, alive, format, unitId](AdEventType type) {
    AdEvent e;
    e.type = type;
    e.format = format;
    e.unitId = unitId;
    return e;
  };
  // Frees the unit only while it is still Showing, so a late callback cannot wipe out a newer
  // load.
  const auto release = [this, unitId] {
    auto it = units_.find(unitId);
    if (it != units_.end() && it->second.state == UnitState::Showing)
      it->second.state = UnitState::Idle;
  };
  AdShowCallbacks cb;
  cb.displayed = [this, alive, event, format, revenue] {
    if (alive.expired()) return;
    ++counts_[int(format)].displayed;
    emit(event(AdEventType::Displayed));
    auto paid = event(AdEventType::RevenuePaid);
    paid.revenue = revenue;
    emit(std::move(paid));
  };
  cb.clicked = [this, alive, event] {
    if (!alive.expired()) emit(event(AdEventType::Clicked));
  };
  cb.rewardEarned = [this, alive, event, format, label, amount] {
    if (alive.expired()) return;
    ++counts_[int(format)].rewards;
    auto e = event(AdEventType::RewardReceived);
    e.rewardLabel = label;
    e.rewardAmount = amount;
    emit(std::move(e));
  };
  // The unit is Idle before Hidden is queued, so a handler of that event can load the next ad
  // directly.
  cb.closed = [this, alive, event, release, format] {
    if (alive.expired()) return;
    release();
    ++counts_[int(format)].hidden;
    emit(event(AdEventType::Hidden));
  };
  cb.failed = [this, alive, release, format, unitId](const std::string& why) {
    if (alive.expired()) return;
    release();
    emitError(AdEventType::DisplayFailed, format, unitId, AdErrorCode::AD_DISPLAY_FAILED, why);
  };
  options_.presenter->present(request, std::move(cb));
}

void HouseAdNetwork::createBanner(const std::string& unitId, BannerPosition) {
  load(AdFormat::Banner, unitId);
}

void HouseAdNetwork::setBannerBackgroundColor(const std::string&, glm::vec4 colour) {
  bannerBackground_ = colour;
}

// A banner that is not Ready is ignored without an event. The unit stays Ready after being shown,
// so it can be hidden and shown again without a new load.
void HouseAdNetwork::showBanner(const std::string& unitId) {
  auto it = units_.find(unitId);
  if (it == units_.end() || it->second.format != AdFormat::Banner ||
      it->second.state != UnitState::Ready)
    return;
  std::weak_ptr<bool> alive = alive_;
  options_.presenter->showBanner(it->second.creative, bannerBackground_, [this, alive, unitId] {
    if (alive.expired()) return;
    AdEvent e;
    e.type = AdEventType::Clicked;
    e.format = AdFormat::Banner;
    e.unitId = unitId;
    emit(std::move(e));
  });
  ++counts_[int(AdFormat::Banner)].displayed;
  AdEvent paid;
  paid.type = AdEventType::RevenuePaid;
  paid.format = AdFormat::Banner;
  paid.unitId = unitId;
  paid.revenue = it->second.creative.revenue;
  emit(std::move(paid));
}

void HouseAdNetwork::hideBanner(const std::string&) { options_.presenter->hideBanner(); }

// Works on copies of the matching handlers, because a handler may subscribe or cancel while it
// runs and so change the list. Before each call the id is looked up again: if the first handler
// cancels the second, the second is not called. A handler added during the call first hears the
// next event.
void HouseAdNetwork::dispatch(const AdEvent& e) {
  std::vector<std::pair<int, AdEventHandler>> snapshot;
  for (const auto& h : registry_->handlers)
    if (h.format == e.format) snapshot.emplace_back(h.id, h.fn);
  for (auto& [id, fn] : snapshot) {
    const bool still = std::any_of(registry_->handlers.begin(), registry_->handlers.end(),
                                   [id = id](const Handler& h) { return h.id == id; });
    if (still && fn) fn(e);
  }
}

void HouseAdNetwork::update(double now) {
  now_ = now;
  if (initPending_) {
    initPending_ = false;
    // Set before the handlers run, so that a load made inside one is accepted. They are called
    // from a copy because they may change the list.
    initialized_ = true;
    auto handlers = registry_->sdkInit;
    for (auto& [id, fn] : handlers)
      if (fn) fn();
  }
  for (auto& [id, u] : units_) {
    if (u.state != UnitState::Loading) continue;
    if (u.request) {
      if (u.request->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        finishServerLoad(u, id);
    } else if (now_ >= u.readyAt) {
      finishLocalLoad(u, id);
    }
  }
  // What handlers cause now is handed out at the next step.
  std::vector<AdEvent> events;
  // Events queued by loads finished just above go out in this same step. Swapping the queue out
  // keeps the loop valid while handlers add events, and a handler that loads again on each failure
  // cannot keep the loop running forever.
  events.swap(queue_);
  for (const auto& e : events) dispatch(e);
}

void HouseAdNetwork::attach(engine::Engine& engine) {
  auto* e = &engine;
  std::weak_ptr<bool> alive = alive_;
  engine.addHook(engine::FramePhase::BeginFrame, [this, e, alive] {
    if (!alive.expired()) update(double(e->time().unscaledTime()));
  });
}

// Fields left out keep the defaults of HouseAdCreative, while a field of the wrong type or outside
// its range rejects the whole answer, with error naming the field. The formats and the sprite are
// not read from the server, so they stay empty.
std::optional<HouseAdCreative> HouseAdNetwork::parseServerCreative(const std::string& body,
                                                                   std::string& error) {
  nlohmann::json read;
  try {
    read = engine::readJson(body, "ad server answer", {8, kMaxServerAnswer});
  } catch (const engine::InputError& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!read.is_object() || !read.contains("creative") || !read["creative"].is_object()) {
    error = "ad server answer: expected {\"creative\": {...}}";
    return std::nullopt;
  }
  const auto& o = read["creative"];
  HouseAdCreative c;
  const auto bad = [&](const char* field, const char* what) {
    error = std::string("ad server answer: object \"creative\", field \"") + field +
            "\": expected " + what;
    return std::nullopt;
  };
  // True means absent or read; false means present but not a text.
  const auto text = [&](const char* field, std::string& out) {
    if (!o.contains(field)) return true;
    if (!o[field].is_string()) return false;
    out = o[field].get<std::string>();
    return true;
  };
  const auto colour = [&](const char* field, glm::vec4& out) {
    if (!o.contains(field)) return true;
    const auto& v = o[field];
    if (!v.is_array() || v.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
      if (!v[i].is_number()) return false;
      // Colour parts out of range are clamped rather than refused, so 1.5 becomes 1, unlike the
      // numeric fields below.
      out[i] = std::clamp(v[i].get<float>(), 0.f, 1.f);
    }
    return true;
  };
  if (!text("id", c.id)) return bad("id", "a text");
  if (!text("title", c.title)) return bad("title", "a text");
  if (!text("body", c.body)) return bad("body", "a text");
  if (!text("action", c.action)) return bad("action", "a text");
  if (!text("rewardLabel", c.rewardLabel)) return bad("rewardLabel", "a text");
  if (!colour("colour", c.colour)) return bad("colour", "four numbers");
  if (!colour("accent", c.accent)) return bad("accent", "four numbers");
  if (o.contains("countdownSeconds")) {
    const auto& v = o["countdownSeconds"];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 120)
      return bad("countdownSeconds", "a number of seconds from 0 to 120");
    c.countdownSeconds = v.get<float>();
  }
  if (o.contains("rewardAmount")) {
    const auto& v = o["rewardAmount"];
    // The range is tested as long long before the value is narrowed to int. A number written with
    // a fraction, such as 5.0, is refused.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
      return bad("rewardAmount", "a whole number from 0 to 1000000");
    c.rewardAmount = v.get<int>();
  }
  if (o.contains("revenue")) {
    const auto& v = o["revenue"];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1000)
      return bad("revenue", "a number from 0 to 1000");
    c.revenue = v.get<double>();
  }
  // Texts are cut to what a card can show.
  const auto cut = [](std::string& s, std::size_t n) {
    if (s.size() > n) s.resize(n);
  };
  cut(c.title, 80);
  cut(c.body, 240);
  cut(c.action, 32);
  cut(c.rewardLabel, 32);
  cut(c.id, 64);
  return c;
}

}  // namespace Runner::Services
