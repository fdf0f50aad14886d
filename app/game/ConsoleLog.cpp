#include "game/ConsoleLog.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>

void setUpConsoleLog(bool verbose) {
  // The log goes to stderr: stdout carries the run's summary (and screenshot line) only.
  auto logger =
      std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  spdlog::set_default_logger(logger);
  spdlog::set_pattern(verbose ? "[%H:%M:%S.%e] %l: %v" : "power-runner: %l: %v");
  spdlog::set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

void note(const std::string& line) { std::fprintf(stderr, "power-runner: %s\n", line.c_str()); }
