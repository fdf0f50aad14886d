// A local stand-in for the game's outside services, on 127.0.0.1:
//   GET  /config   the remote values: the JSON object in --config, read again on every request
//                  (edit the file while the game runs; the game fetches at start-up)
//   POST /collect  analytics batches: each is listed, and appended to --collected when given
//   GET  /ad       ads: filled at --fill-rate after --latency-ms; 204 when not filled
// Try: service_server --config values.json, then
//   scripts/play --remote-config-url http://127.0.0.1:PORT/config
//                --collector-url http://127.0.0.1:PORT/collect --ad-server-url
//                http://127.0.0.1:PORT
#include <httplib.h>

#include <pthread.h>
#include <CLI/CLI.hpp>
#include <atomic>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/json/JsonReader.h"

int main(int argc, char** argv) {
  // Ctrl-C and SIGTERM are taken by a thread of their own (below), which stops the server.
  sigset_t signals;
  // Threads started later inherit this mask, so it must be set before any exist; otherwise a
  // signal could end the process through a worker instead of waiting for sigwait.
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  int port = 0;
  std::string config, collected;
  double fillRate = 1.0;
  int latencyMs = 300;
  CLI::App cli{"A local stand-in for Power Runner's outside services"};
  cli.add_option("--port", port, "Port on 127.0.0.1 (0: any free one)");
  cli.add_option("--config", config, "Remote values: a JSON object of keys and values");
  cli.add_option("--collected", collected, "Append every analytics batch taken to this file");
  cli.add_option("--fill-rate", fillRate, "Share of ad requests that get an ad")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--latency-ms", latencyMs, "How long an ad request takes")
      ->check(CLI::Range(0, 60000));
  CLI11_PARSE(cli, argc, argv);

  httplib::Server server;
  server.set_tcp_nodelay(true);
  // The server runs handlers on several threads. This mutex covers the random generator and the
  // printing and saving of batches.
  std::mutex mutex;
  std::mt19937 rng(std::random_device{}());
  std::atomic<int> serial{0};

  server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    if (config.empty()) {
      res.status = 404;
      return;
    }
    nlohmann::json values;
    try {
      // An InputError ends only this request with a 500, so the file can be corrected without a
      // restart.
      values = engine::readJsonFile(config, {8, 64 * 1024});
    } catch (const engine::InputError& e) {
      std::printf("config: %s\n", e.what());
      res.status = 500;
      return;
    }
    if (!values.is_object()) {
      std::printf("config: not a JSON object\n");
      res.status = 500;
      return;
    }
    std::printf("config: served %zu values\n", values.size());
    std::fflush(stdout);
    res.set_content(values.dump(), "application/json");
  });

  server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json batch;
    try {
      batch = engine::readJson(req.body, "batch", {8, 1024 * 1024});
    } catch (const engine::InputError&) {
      res.status = 400;
      return;
    }
    // The order matters: [] throws on most values that aren't objects, and on an object without
    // the key it would insert a null.
    if (!batch.is_object() || !batch.contains("events") || !batch["events"].is_array()) {
      res.status = 400;
      return;
    }
    // Held until the handler returns, so the printed line and saved text of one batch can't mix
    // with another's.
    std::lock_guard lock(mutex);
    std::printf("collect: batch %s, %zu events:",
                batch.value("batch", nlohmann::json()).dump().c_str(), batch["events"].size());
    for (const auto& e : batch["events"]) {
      // Reading a non-string as a string would throw, so an event without a usable name prints as
      // a question mark.
      const bool named = e.is_object() && e.contains("name") && e["name"].is_string();
      std::printf(" %s", named ? e["name"].get<std::string>().c_str() : "?");
    }
    std::printf("\n");
    std::fflush(stdout);
    if (!collected.empty()) std::ofstream(collected, std::ios::app) << req.body << "\n";
    res.status = 204;
  });

  server.Get("/ad", [&](const httplib::Request& req, httplib::Response& res) {
    // The wait comes before the lock, so requests can wait side by side, and before the key check,
    // so a 401 is delayed as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(latencyMs));  // the network's latency
    if (!req.has_header("X-Sdk-Key") || req.get_header_value("X-Sdk-Key").empty()) {
      res.status = 401;
      return;
    }
    const std::string format = req.get_param_value("format");
    bool fill;
    {
      std::lock_guard lock(mutex);
      // The draw is at least 0 and below 1, so a rate of 1 fills every request and 0 fills none;
      // at 0.25, a draw of 0.2 fills and 0.3 doesn't.
      fill = std::uniform_real_distribution<double>(0, 1)(rng) < fillRate;
    }
    std::printf("ad: %s for unit %s: %s\n", format.c_str(), req.get_param_value("unit").c_str(),
                fill ? "filled" : "no fill");
    std::fflush(stdout);
    if (!fill) {
      res.status = 204;
      return;
    }
    // Counts filled requests only, from 1, and is atomic because the lock is already released
    // here.
    const int n = ++serial;
    nlohmann::json c{{"id", "server-" + std::to_string(n)},
                     {"title", "SERVER AD #" + std::to_string(n)},
                     {"body", "Served by the local ad server for a " + format + " unit."},
                     {"action", "OPEN"},
                     {"colour", {0.35, 0.1, 0.45, 1}},
                     {"accent", {0.3, 0.9, 1, 1}},
                     {"countdownSeconds", format == "rewarded" ? 10 : 4},
                     {"revenue", 0.02}};
    res.set_content(nlohmann::json{{"creative", c}}.dump(), "application/json");
  });

  // A port above 0 is kept if binding works and becomes -1 if not; otherwise the system picks one,
  // and port then holds the number to print.
  port = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                  : server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "service_server: cannot bind 127.0.0.1\n");
    return 1;
  }
  std::printf(
      "service_server on http://127.0.0.1:%d (remote values /config, collector /collect, "
      "ads /ad)\n",
      port);
  std::fflush(stdout);
  std::thread stopper([&server, signals] {
    int sig = 0;
    sigwait(&signals, &sig);
    server.stop();
  });
  // Detached because sigwait may never return: joining could hang if listening ended for another
  // reason, and destroying a joinable thread ends the process.
  stopper.detach();
  // Blocks while the server runs, which keeps alive the locals that the handlers hold by
  // reference.
  server.listen_after_bind();
  return 0;
}
