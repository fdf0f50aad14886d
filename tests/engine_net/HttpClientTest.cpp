// The HTTP client against servers that misbehave in every way we have seen: each request
// ends by its deadline and reads no more than its cap, whatever the server does.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpUrl.h"

using namespace std::chrono_literals;
using engine::net::HttpClient;
using engine::net::HttpFailure;
using engine::net::HttpRequest;
using engine::net::HttpResponse;

namespace {

constexpr auto kDeadline = 300ms;
// Far above anything the client needs; only a hang gets near it.
constexpr auto kHangBound = 3s;

// A TCP server on 127.0.0.1 with an ephemeral port that runs `behave` on each connection,
// for the misbehaviour a real HTTP server would never show.
class RawServer {
 public:
  // Returns when the connection should close.
  using Behaviour = std::function<void(RawServer& server, int socket)>;

  explicit RawServer(Behaviour behave) : behave_(std::move(behave)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 8);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~RawServer() {
    stop_ = true;
    wake_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    for (auto& t : connections_) t.join();
    ::close(listener_);
  }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  // Bytes the server managed to send before the client stopped reading.
  long long sent() const { return sent_; }

  // Sends everything, unless the client has gone; false then.
  bool sendAll(int socket, const std::string& data) {
    std::size_t at = 0;
    while (at < data.size()) {
      const auto n = ::send(socket, data.data() + at, data.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
      sent_ += n;
    }
    return true;
  }
  // Until the test is over.
  bool running() const { return !stop_; }
  // Waits a little (a trickling server), or less when the test is over; false then.
  bool pause(std::chrono::milliseconds d) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, d, [this] { return stop_.load(); });
  }
  // Reads the request head, so the client is done writing.
  static void readRequest(int socket) {
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && ::recv(socket, &c, 1, 0) == 1) head += c;
  }

 private:
  void serve() {
    while (!stop_) {
      const int s = ::accept(listener_, nullptr, nullptr);
      if (s < 0) return;
      connections_.emplace_back([this, s] {
        behave_(*this, s);
        ::close(s);
      });
    }
  }

  Behaviour behave_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<long long> sent_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  std::vector<std::thread> connections_;
};

HttpResponse get(const std::string& url, std::size_t cap = 4096) {
  HttpRequest r;
  r.url = url;
  r.deadline = kDeadline;
  r.maxResponseBytes = cap;
  return HttpClient::send(r);
}

const std::string kOkHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";

}  // namespace

TEST(HttpClient, EveryMisbehaviourEndsByTheDeadlineAndTheCap) {
  const struct {
    const char* what;
    RawServer::Behaviour behave;
    HttpFailure expected;
  } cases[] = {
      {"headers one byte at a time, never finished",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         const std::string head = kOkHead + "X-Slow: ";
         for (std::size_t i = 0; srv.running(); ++i)
           if (!srv.sendAll(s, std::string(1, i < head.size() ? head[i] : 'a')) || !srv.pause(20ms))
             return;
       },
       HttpFailure::Deadline},
      {"endless headers",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         if (!srv.sendAll(s, kOkHead)) return;
         while (srv.running() && srv.sendAll(s, "X-Filler: " + std::string(1000, 'a') + "\r\n")) {
         }
       },
       HttpFailure::TooLarge},
      {"one endless header line",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         if (!srv.sendAll(s, kOkHead + "X-Long: ")) return;
         while (srv.running() && srv.sendAll(s, std::string(4096, 'a'))) {
         }
       },
       HttpFailure::TooLarge},
      {"endless chunked body",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         if (!srv.sendAll(s, kOkHead + "Transfer-Encoding: chunked\r\n\r\n")) return;
         while (srv.running() && srv.sendAll(s, "400\r\n" + std::string(1024, 'x') + "\r\n")) {
         }
       },
       HttpFailure::TooLarge},
      {"a chunked body that trickles",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         if (!srv.sendAll(s, kOkHead + "Transfer-Encoding: chunked\r\n\r\n")) return;
         while (srv.running() && srv.sendAll(s, "1\r\nx\r\n") && srv.pause(20ms)) {
         }
       },
       HttpFailure::Deadline},
      {"a sized body that trickles",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         if (!srv.sendAll(s, kOkHead + "Content-Length: 100\r\n\r\n")) return;
         while (srv.running() && srv.sendAll(s, "x") && srv.pause(20ms)) {
         }
       },
       HttpFailure::Deadline},
      {"a body larger than its cap, with its size announced",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         srv.sendAll(s, kOkHead + "Content-Length: 100000\r\n\r\n" + std::string(100000, 'x'));
       },
       HttpFailure::TooLarge},
      {"a body without a size, until closed, too large",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         if (!srv.sendAll(s, "HTTP/1.0 200 OK\r\n\r\n")) return;
         while (srv.running() && srv.sendAll(s, std::string(4096, 'x'))) {
         }
       },
       HttpFailure::TooLarge},
      {"silence after connecting",
       [](RawServer& srv, int) {
         while (srv.pause(20ms)) {
         }
       },
       HttpFailure::Deadline},
      {"garbage",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         srv.sendAll(s, "HELLO THERE\r\n\r\nnot http at all");
       },
       HttpFailure::Exchange},
      {"closing half-way through the headers",
       [](RawServer& srv, int s) {
         RawServer::readRequest(s);
         srv.sendAll(s, kOkHead + "Content-Le");
       },
       HttpFailure::Exchange},
  };
  for (const auto& c : cases) {
    RawServer server(c.behave);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = get(server.url());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.failure, c.expected) << c.what << ": " << r.error;
    EXPECT_NE(r.error, "") << c.what;
    EXPECT_EQ(r.body, "") << c.what;
    EXPECT_LT(took, kDeadline + 250ms) << c.what;
    EXPECT_NE(r.error.find(server.url()), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(HttpClient, AGoodAnswerArrivesWholeAndTheCapIsExact) {
  httplib::Server server;
  server.set_tcp_nodelay(true);
  std::string seenBody, seenType, seenHeader;
  server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(1000, 'e'), "text/plain");
  });
  server.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      if (offset >= 3000) {
        sink.done();
        return true;
      }
      sink.write(std::string(1000, 'c').data(), 1000);
      return true;
    });
  });
  server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    seenBody = req.body;
    seenType = req.get_header_value("Content-Type");
    seenHeader = req.get_header_value("X-Game");
    res.status = 201;
    res.set_content("made", "text/plain");
  });
  server.Get("/throttled", [](const httplib::Request&, httplib::Response& res) {
    res.status = 429;
    res.set_header("Retry-After", "120");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  const auto until = std::chrono::steady_clock::now() + kHangBound;
  while (!server.is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  const HttpResponse exact = get(base + "/exact", 4096);
  ASSERT_TRUE(exact.ok()) << exact.error;
  EXPECT_EQ(exact.status, 200);
  EXPECT_EQ(exact.body, std::string(1000, 'e'));
  // The same answer with a cap just below its size (headers included) is refused.
  EXPECT_EQ(get(base + "/exact", 1000).failure, HttpFailure::TooLarge);

  const HttpResponse chunked = get(base + "/chunked", 8192);
  ASSERT_TRUE(chunked.ok()) << chunked.error;
  EXPECT_EQ(chunked.body, std::string(3000, 'c'));
  EXPECT_EQ(get(base + "/chunked", 2048).failure, HttpFailure::TooLarge);

  HttpRequest post;
  post.method = "POST";
  post.url = base + "/echo?key=1";
  post.body = R"({"event": "Level_1_win"})";
  post.headers = {{"X-Game", "power-runner"}};
  post.deadline = kDeadline;
  const HttpResponse made = HttpClient::send(post);
  ASSERT_TRUE(made.ok()) << made.error;
  EXPECT_EQ(made.status, 201);
  EXPECT_EQ(made.body, "made");
  EXPECT_EQ(seenBody, post.body);
  EXPECT_EQ(seenType, "application/json");
  EXPECT_EQ(seenHeader, "power-runner");

  // An answer of any status arrives; the remote values read how long to wait from it.
  const HttpResponse throttled = get(base + "/throttled");
  ASSERT_TRUE(throttled.ok()) << throttled.error;
  EXPECT_FALSE(throttled.success());
  EXPECT_EQ(throttled.status, 429);
  EXPECT_EQ(throttled.header("retry-after"), "120");
  EXPECT_EQ(throttled.retryAfterSeconds(), 120);
  EXPECT_EQ(exact.retryAfterSeconds(), std::nullopt);

  server.stop();
  thread.join();
}

TEST(HttpClient, RefusedUnusableAndSecureFailuresComeBackAsErrors) {
  int closedPort = 0;
  {
    closedPort = RawServer([](RawServer&, int) {}).port();
  }
  RawServer silent([](RawServer& srv, int) {
    while (srv.pause(20ms)) {
    }
  });
  RawServer trickle([](RawServer& srv, int s) {
    // A TLS handshake that never completes: a record's header, then a byte now and then.
    if (!srv.sendAll(s, std::string("\x16\x03\x03\x40\x00", 5))) return;
    while (srv.sendAll(s, "\x02") && srv.pause(20ms)) {
    }
  });
  const struct {
    const char* what;
    std::string url;
    HttpFailure expected;
  } cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", HttpFailure::Connect},
      {"a secure handshake that never answers",
       "https://127.0.0.1:" + std::to_string(silent.port()) + "/", HttpFailure::Deadline},
      {"a secure handshake that trickles",
       "https://127.0.0.1:" + std::to_string(trickle.port()) + "/", HttpFailure::Deadline},
      {"no scheme", "127.0.0.1:80/", HttpFailure::BadRequest},
      {"credentials", "http://user:secret@127.0.0.1:80/", HttpFailure::BadRequest},
      {"a bad port", "http://127.0.0.1:99999/", HttpFailure::BadRequest},
      {"a line break in the path", "http://127.0.0.1:80/a\r\nX-Evil: 1", HttpFailure::BadRequest},
      {"ftp", "ftp://127.0.0.1/", HttpFailure::BadRequest},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = get(c.url);
    EXPECT_EQ(r.failure, c.expected) << c.what << ": " << r.error;
    EXPECT_NE(r.error, "") << c.what;
    EXPECT_EQ(r.error.find("secret"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, kDeadline + 250ms) << c.what;
  }
}

TEST(HttpClient, DroppingAnAnswerNeverWaitsForTheWorker) {
  RawServer silent([](RawServer& srv, int) {
    while (srv.pause(20ms)) {
    }
  });
  const auto start = std::chrono::steady_clock::now();
  {
    HttpRequest r;
    r.url = silent.url();
    r.deadline = kDeadline;
    auto dropped = HttpClient::start(r);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kDeadline / 2);
}

TEST(HttpUrl, AddressesAreTakenApartOrRefused) {
  const struct {
    std::string url;
    bool ok;
    bool tls;
    std::string host;
    int port;
    std::string target, shown;
  } cases[] = {
      {"http://example.com", true, false, "example.com", 80, "/", "http://example.com/"},
      {"HTTPS://example.com:8443/a/b?k=v", true, true, "example.com", 8443, "/a/b?k=v",
       "https://example.com:8443/a/b"},
      {"http://[::1]:8080/t", true, false, "::1", 8080, "/t", "http://[::1]:8080/t"},
      {"http://example.com?x=1", true, false, "example.com", 80, "/?x=1", "http://example.com/"},
      {"http://", false, false, "", 0, "", ""},
      {"http://exa mple.com/", false, false, "", 0, "", ""},
      {"http://example.com:/", false, false, "", 0, "", ""},
      {"http://example.com/#frag", false, false, "", 0, "", ""},
      {"http://[zz]/", false, false, "", 0, "", ""},
      {"http://a@example.com/", false, false, "", 0, "", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto url = engine::net::parseHttpUrl(c.url, error);
    ASSERT_EQ(url.has_value(), c.ok) << c.url << ": " << error;
    if (!url) {
      EXPECT_NE(error, "") << c.url;
      continue;
    }
    EXPECT_EQ(url->tls, c.tls) << c.url;
    EXPECT_EQ(url->host, c.host) << c.url;
    EXPECT_EQ(url->port, c.port) << c.url;
    EXPECT_EQ(url->target, c.target) << c.url;
    EXPECT_EQ(url->shown, c.shown) << c.url;
  }
  // Log lines never carry a query, even of an address that cannot be used.
  EXPECT_EQ(engine::net::shownHttpUrl("http://127.0.0.1:8080/ad?unit=1&key=x"),
            "http://127.0.0.1:8080/ad");
  EXPECT_EQ(engine::net::shownHttpUrl("localhost/config?key=x"), "localhost/config");
}
