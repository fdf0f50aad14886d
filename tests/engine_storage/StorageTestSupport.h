/*
 * Gives storage tests a private folder, a recorder for log messages and byte-level file helpers.
 * Both classes act by scope: the constructor sets the state up and the destructor undoes it, so a
 * test declares them as locals. LogCapture swaps the process-wide spdlog default logger, so nested
 * captures must end in reverse order or the wrong logger is put back.
 */
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace storage_test {

// A fresh folder per test below GAME_SAVE_DIR (never the real save), removed afterwards.
class ScratchDir {
 public:
  ScratchDir() : ScratchDir(defaultBase()) {}
  // Under a base of the caller's choice: a test that drops its rights needs one every user can
  // walk through, which a checkout in a private folder is not.
  explicit ScratchDir(const std::filesystem::path& base) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "scratch";
    if (info) name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests carry slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps parallel runs apart: test Load/0 of suite Save in process 41 gets
    // Save.Load_0-41.
    path_ = base / "engine_storage" / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload does not throw on a failed removal, which matters in a destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  static std::filesystem::path defaultBase() {
    const char* base = std::getenv("GAME_SAVE_DIR");
    // A variable that is set but empty counts as unset.
    return base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name = "save.db") const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct LogLine {
  spdlog::level::level_enum level;
  std::string text;
};

// Collects what the storage code logs while it lives.
class LogCapture {
 public:
  LogCapture() : previous_(spdlog::default_logger()), sink_(std::make_shared<Sink>()) {
    auto logger = std::make_shared<spdlog::logger>("capture", sink_);
    // A new spdlog logger starts at info, which would drop debug and trace messages before the
    // sink sees them.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }

  // Matches one exact level, not that level and above, and returns copies that stay valid after
  // clear().
  std::vector<std::string> at(spdlog::level::level_enum level) const {
    std::lock_guard lock(sink_->linesMutex);
    std::vector<std::string> result;
    for (const auto& line : sink_->lines)
      if (line.level == level) result.push_back(line.text);
    return result;
  }
  std::vector<std::string> warnings() const { return at(spdlog::level::warn); }
  std::vector<std::string> errors() const { return at(spdlog::level::err); }
  void clear() {
    std::lock_guard lock(sink_->linesMutex);
    sink_->lines.clear();
  }

 private:
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    std::mutex linesMutex;
    std::vector<LogLine> lines;
    void sink_it_(const spdlog::details::log_msg& message) override {
      std::lock_guard lock(linesMutex);
      // The payload is a view that need not outlive this call, so the text is copied.
      lines.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}
  };
  std::shared_ptr<spdlog::logger> previous_;
  std::shared_ptr<Sink> sink_;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace storage_test
