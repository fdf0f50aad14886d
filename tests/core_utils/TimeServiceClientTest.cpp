/*
 * Runs TimeServiceClient against real HTTP servers inside the test process and checks what comes
 * back as a body, a parsed time or an error text. Each LocalTimeService listens on its own thread;
 * its single route records the request under a mutex and then calls the handler the test supplied.
 * Handlers that must be slow wait on a release signal, which the test or the server's stop()
 * gives. The client's time-out is short and the waits have an upper bound, so a hang shows up as a
 * failed check.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/utils/TimeExtension.h"
#include "core/utils/TimeServiceClient.h"

using namespace Runner::Core::Ultis;
using namespace std::chrono_literals;

namespace {

constexpr auto kShortTimeout = 200ms;
// Far above anything a working client needs; only a hang gets near it.
constexpr auto kHangBound = 3s;

// A time service on 127.0.0.1 with an ephemeral port.
class LocalTimeService {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // The future is taken from the promise in the initialiser list, which works because
  // releaseSignal_ is declared, and so constructed, before release_.
  explicit LocalTimeService(Handler handler) : release_(releaseSignal_.get_future().share()) {
    // Small writes would otherwise be open to Nagle's delay, which counts against a time-out of
    // 200 ms.
    server_.set_tcp_nodelay(true);
    // The pattern takes any path, so a wrongly built one is recorded and seen by the test instead
    // of ending in a 404.
    server_.Get(R"(/.*)", [this, handler](const httplib::Request& req, httplib::Response& res) {
      {
        // Handlers run on server threads while the test reads the lists. The lock ends before the
        // handler is called, so a held handler doesn't block paths().
        std::lock_guard lock(mutex_);
        paths_.push_back(req.path);
        contentTypes_.push_back(req.get_header_value("Content-Type"));
      }
      handler(req, res);
    });
    // Binding comes before the thread starts, so the port is known by the time address() can be
    // called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + kHangBound;
    // A server that fails to start ends this wait at the deadline, and running() then reports
    // false.
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
  }

  ~LocalTimeService() { stop(); }

  // May be called more than once: after the first join the thread is no longer joinable. Handlers
  // are released first because the join waits for the listening loop, which can't finish while a
  // handler is held.
  void stop() {
    if (!thread_.joinable()) return;
    releaseHandlers();
    server_.stop();
    thread_.join();
  }

  // Lets a handler that waits on holdUntilReleased() finish.
  void releaseHandlers() {
    // Setting a promise twice throws, and both a test and stop() may come here.
    std::call_once(released_, [this] { releaseSignal_.set_value(); });
  }
  // Gives up after kHangBound, so a release that never comes can't hold the handler for good.
  void holdUntilReleased() const { release_.wait_for(kHangBound); }

  bool running() const { return server_.is_running(); }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Returns a copy, since a reference would be read after the lock is gone.
  std::vector<std::string> paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
  }
  std::vector<std::string> contentTypes() const {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::promise<void> releaseSignal_;
  std::shared_future<void> release_;
  std::once_flag released_;
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
  std::vector<std::string> contentTypes_;
};

void answerTime(const httplib::Request&, httplib::Response& res) {
  // The key is spelled the way the parser looks for it; a body with "CurrentTime" is refused in
  // the parsing test below.
  res.set_content(R"({"CuurentTime": 1700000000.5})", "application/json");
}

TimeServiceClient clientFor(std::string baseUrl) {
  return TimeServiceClient(
      {std::move(baseUrl), std::chrono::duration_cast<std::chrono::milliseconds>(kShortTimeout)});
}

// Captures what the default logger writes, debug lines included.
class LogCapture {
 public:
  // Uses the locking variant of the sink because the client's worker thread may log too. It keeps
  // the last 32 messages, and the former default logger is stored before being replaced.
  LogCapture()
      : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32)),
        previous_(spdlog::default_logger()) {
    auto logger = std::make_shared<spdlog::logger>("capture", sink_);
    // A new spdlog logger starts at info level and would drop the debug lines.
    logger->set_level(spdlog::level::debug);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  bool contains(const std::string& text) const {
    for (const auto& line : sink_->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace

TEST(TimeServiceClient, GoodAnswerArrivesOffTheCallingThread) {
  LocalTimeService service(answerTime);
  ASSERT_TRUE(service.running());
  LogCapture log;

  // The client is a temporary that is gone at the end of this statement, so the worker has to
  // finish without it.
  auto future = clientFor("http://" + service.address()).requestAsync();
  // Stops the test here if the answer is late, because get() would then block without a bound.
  ASSERT_EQ(future.wait_for(kHangBound), std::future_status::ready);
  const TimeServiceResult result = future.get();

  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.body, R"({"CuurentTime": 1700000000.5})");
  EXPECT_EQ(service.paths(), std::vector<std::string>{"/TimeAPI/GetCurrentTime"});
  EXPECT_EQ(service.contentTypes(), std::vector<std::string>{"application/json"});
  EXPECT_TRUE(log.contains("http://" + service.address() + "/TimeAPI/GetCurrentTime"));

  const CurrentTimeAnswer answer = TimeServiceClient::parseCurrentTime(result.body);
  ASSERT_TRUE(answer.unixSeconds) << answer.error;
  // Exact comparison holds because a fraction of one half has an exact binary form.
  EXPECT_EQ(*answer.unixSeconds, 1700000000.5);
  EXPECT_EQ(answer.error, "");
}

TEST(TimeServiceClient, AcceptsTheUsualAddressForms) {
  LocalTimeService service(answerTime);
  const std::string a = service.address();
  // The rows leave out the scheme, end in a slash, or have outer blanks, an upper-case scheme and
  // a path prefix. The prefix stays and is joined with a single slash.
  const struct {
    std::string baseUrl;
    std::string path;
  } cases[] = {
      {a, "/TimeAPI/GetCurrentTime"},
      {"http://" + a + "/", "/TimeAPI/GetCurrentTime"},
      {"  HTTP://" + a + "/svc/v1/ ", "/svc/v1/TimeAPI/GetCurrentTime"},
  };
  for (const auto& c : cases) {
    const TimeServiceResult result = clientFor(c.baseUrl).request();
    EXPECT_TRUE(result.ok()) << c.baseUrl << ": " << result.error;
    // Calling back() on an empty vector is undefined, so the row must have reached the server
    // first.
    ASSERT_FALSE(service.paths().empty());
    EXPECT_EQ(service.paths().back(), c.path) << c.baseUrl;
  }
}

TEST(TimeServiceClient, FailuresComeBackAsErrorTextsWithoutHanging) {
  LocalTimeService failing([](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("boom", "text/plain");
  });
  LocalTimeService huge([](const httplib::Request&, httplib::Response& res) {
    // One byte over the limit, the smallest body that has to be refused.
    res.set_content(std::string(TimeServiceClient::kMaxBodyBytes + 1, '7'), "application/json");
  });
  // The handler needs the server it belongs to, which doesn't exist yet. It captures this pointer
  // by reference, and the pointer is set before any request is sent.
  LocalTimeService* slowPtr = nullptr;
  LocalTimeService slow([&slowPtr](const httplib::Request&, httplib::Response& res) {
    slowPtr->holdUntilReleased();
    answerTime({}, res);
  });
  slowPtr = &slow;
  LocalTimeService endless([](const httplib::Request&, httplib::Response& res) {
    // Data keeps flowing here, so a time-out that watches for silence alone would not end the
    // request; the client needs a bound on size or total time.
    res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      return sink.write("[1,", 3);  // never done
    });
  });
  std::string closedAddress;
  {
    // The server stops at the end of this block, which leaves an address where nothing listens any
    // more.
    LocalTimeService closed(answerTime);
    closedAddress = closed.address();
  }

  const struct {
    const char* what;
    std::string baseUrl;
  } cases[] = {
      {"HTTP 500", "http://" + failing.address()},
      {"answer too large", "http://" + huge.address()},
      {"endless chunked answer", "http://" + endless.address()},
      {"slower than the time-out", "http://" + slow.address()},
      {"connection refused", "http://" + closedAddress},
      {"nothing configured", ""},
      {"only blanks configured", "  \t"},
      {"unsupported scheme", "ftp://" + failing.address()},
      {"no host", "http://"},
      {"bad port", "http://127.0.0.1:99999"},
      {"credentials", "http://user:secret@" + failing.address()},
  };
  for (const auto& c : cases) {
    const TimeServiceClient client = clientFor(c.baseUrl);
    const auto start = std::chrono::steady_clock::now();
    const TimeServiceResult sync = client.request();
    // Each failure is provoked a second time through the worker, which must deliver it as a result
    // in the future and not as an exception.
    auto future = client.requestAsync();
    ASSERT_EQ(future.wait_for(kHangBound), std::future_status::ready) << c.what;
    const TimeServiceResult async = future.get();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound) << c.what;

    for (const TimeServiceResult& r : {sync, async}) {
      EXPECT_FALSE(r.ok()) << c.what;
      EXPECT_NE(r.error, "") << c.what;
      EXPECT_EQ(r.body, "") << c.what;
      // The password in the configured address must not leak into the error text.
      EXPECT_EQ(r.error.find("secret"), std::string::npos) << c.what << ": " << r.error;
    }
  }
  slow.releaseHandlers();
}

TEST(TimeServiceClient, ParsesOnlyAWellFormedTime) {
  // A row without seconds expects a refusal whose text contains errorPart. The row with 1e300 is
  // valid JSON and a number, so the range check has to catch it.
  const struct {
    std::string body;
    std::optional<double> seconds;
    std::string errorPart;
  } cases[] = {
      {R"({"CuurentTime": 1700000000})", 1700000000.0, ""},
      {R"({"other": true, "CuurentTime": -0.25})", -0.25, ""},
      {R"({"CurrentTime": 1700000000})", std::nullopt, "no member \"CuurentTime\""},
      {R"({"CuurentTime": "1700000000"})", std::nullopt, "not a number"},
      {R"({"CuurentTime": null})", std::nullopt, "not a number"},
      {R"({"CuurentTime": 1e300})", std::nullopt, "out of range"},
      {R"([1700000000])", std::nullopt, "not a JSON object"},
      {R"({"CuurentTime": 1700000000} and more)", std::nullopt, "not JSON"},
      {"<html>gateway error</html>", std::nullopt, "not JSON"},
      {"", std::nullopt, "not JSON"},
  };
  for (const auto& c : cases) {
    const CurrentTimeAnswer answer = TimeServiceClient::parseCurrentTime(c.body);
    EXPECT_EQ(answer.unixSeconds, c.seconds) << c.body;
    if (c.seconds) {
      EXPECT_EQ(answer.error, "") << c.body;
      // Whatever the parser accepts must also be accepted by the clock conversion, which throws
      // outside its range.
      EXPECT_NO_THROW(TimeExtension::UnixTimeStampToDateTime(*answer.unixSeconds));
    } else {
      EXPECT_NE(answer.error.find(c.errorPart), std::string::npos)
          << c.body << ": " << answer.error;
    }
  }
}

// A future from std::async blocks in its destructor until the task is done; the one from
// requestAsync must not.
TEST(TimeServiceClient, DroppingTheFutureNeverWaitsForTheWorker) {
  LocalTimeService* slowPtr = nullptr;
  LocalTimeService slow([&slowPtr](const httplib::Request&, httplib::Response& res) {
    slowPtr->holdUntilReleased();
    answerTime({}, res);
  });
  slowPtr = &slow;

  // The server holds its answer and the client would wait a minute for it, so a drop that
  // waited for the worker would take the whole minute; a third of it tells the two apart on
  // any machine, however loaded.
  constexpr auto kPatientTimeout = std::chrono::seconds(60);
  const TimeServiceClient patient({"http://" + slow.address(), kPatientTimeout});
  const auto start = std::chrono::steady_clock::now();
  { auto dropped = patient.requestAsync(); }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kPatientTimeout / 3);
  // The request is still open at this point; the release lets its handler return so that the
  // server can be joined.
  slow.releaseHandlers();
}
