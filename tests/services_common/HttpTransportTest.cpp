#include <gtest/gtest.h>

#include "services/common/Http.h"
#include "services_common/LocalServer.h"

using namespace Runner::Services;

TEST(HttpTransportTest, AnswersWithinTheDeadlineAndTheCap) {
  LocalServer s;
  s.server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("{\"a\":1} " + req.get_header_value("X-Test"), "application/json");
  });
  s.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(10000, 'x'), "text/plain");
  });
  s.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    // A server that never answers in time (the transport cuts it off first).
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    res.set_content("late", "text/plain");
  });
  s.server.Get("/throttled", [](const httplib::Request&, httplib::Response& res) {
    res.status = 429;
    res.set_header("Retry-After", "120");
  });
  s.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.body, "application/json");
  });
  s.start();

  HttpCall ok;
  ok.url = s.url("/ok");
  ok.headers = {{"X-Test", "hello"}};
  HttpCall big;
  big.url = s.url("/big");
  big.maxResponseBytes = 1000;
  HttpCall slow;
  slow.url = s.url("/slow");
  slow.deadline = std::chrono::milliseconds(100);
  HttpCall throttled;
  throttled.url = s.url("/throttled");
  HttpCall post;
  post.method = "POST";
  post.url = s.url("/echo");
  post.body = "{\"batch\":1}";
  HttpCall refused;
  refused.url = "http://127.0.0.1:1/nothing";
  HttpCall credentials;
  credentials.url = "http://user:secret@127.0.0.1/";
  HttpCall scheme;
  scheme.url = "ftp://127.0.0.1/";

  auto transport = makeHttpTransport();
  const struct {
    const char* name;
    HttpCall call;
    bool arrived;
    int status;
    const char* part;  // of the body when it arrived, of the error otherwise
  } cases[] = {
      {"ok", ok, true, 200, "hello"},
      {"larger than the cap", big, false, 0, "larger than 1000 bytes"},
      {"past the deadline", slow, false, 0, "deadline"},
      {"throttled", throttled, true, 429, ""},
      {"post", post, true, 200, "{\"batch\":1}"},
      {"refused", refused, false, 0, "127.0.0.1:1"},
      {"credentials", credentials, false, 0, "credentials"},
      {"scheme", scheme, false, 0, "scheme"},
  };
  for (const auto& c : cases) {
    auto f = transport->start(c.call);
    ASSERT_TRUE(readyWithin(f)) << c.name;
    const auto a = f.get();
    EXPECT_EQ(a.arrived, c.arrived) << c.name << ": " << a.error;
    EXPECT_EQ(a.status, c.status) << c.name;
    const std::string& text = c.arrived ? a.body : a.error;
    EXPECT_NE(text.find(c.part), std::string::npos) << c.name << ": " << text;
    // Error texts never carry a query or credentials.
    EXPECT_EQ(a.error.find("secret"), std::string::npos) << c.name;
  }
  auto f = transport->start(throttled);
  ASSERT_TRUE(readyWithin(f));
  EXPECT_EQ(f.get().retryAfterSeconds, 120);
}

TEST(HttpTransportTest, ShownAddressesLeaveTheQueryOut) {
  EXPECT_EQ(shownUrl("http://127.0.0.1:8080/ad?unit=1&key=x"), "http://127.0.0.1:8080/ad");
  EXPECT_EQ(shownUrl("https://example.org"), "https://example.org/");
  std::string error;
  EXPECT_TRUE(usableHttpUrl("http://localhost:5/config.json", error));
  EXPECT_FALSE(usableHttpUrl("localhost/config.json", error));
  EXPECT_FALSE(usableHttpUrl("http://localhost:99999/", error));
  EXPECT_NE(error.find("port"), std::string::npos);
}
