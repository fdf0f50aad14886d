// The game's command line, as a player types it: every unusable option is refused before
// anything runs, with a line that names the option and what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
  // Stays -1 when the pipe can't be opened, and is -1 when the shell did not exit normally.
  int exitCode = -1;
  std::string output;
};

Outcome runGame(const std::string& arguments) {
  // The shell splits `arguments` at spaces, so a path containing one would arrive in pieces; 2>&1
  // puts error lines into the captured text too.
  const std::string command =
      std::string(GAME_BINARY_DIR) + "/app/power-runner " + arguments + " 2>&1";
  Outcome out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) out.output += buffer.data();
  // Reading to the end comes first, so the child can't block on a full pipe. pclose gives a wait
  // status, not the exit code: exit code 2 typically arrives as 512.
  const int status = ::pclose(pipe);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace

TEST(CommandLine, UnusableOptionsAreRefusedWithWhatIsWrong) {
  // Never created here; the process id makes a leftover folder of that name unlikely.
  const auto missing =
      std::filesystem::path(GAME_BINARY_DIR) / ("no-such-folder-" + std::to_string(::getpid()));
  const struct {
    std::string arguments;
    std::string said;
  } cases[] = {
      {"--headless --frames -5", "--frames"},
      {"--headless --seconds -1", "--seconds"},
      {"--headless --seconds nan", "--seconds must be a number of seconds"},
      {"--headless --frames 1 --scene ../assets/config",
       "\"../assets/config\" is not a scene name"},
      {"--headless --frames 1 --content " + missing.string(),
       "--content: the folder " + missing.string() + " does not exist"},
      {"--headless --frames 1 --record " + (missing / "run.jsonl").string(),
       "--record: the folder " + missing.string() + " does not exist"},
      {"--replay " + std::string(GAME_BINARY_DIR), "is a folder, not a recording"},
  };
  for (const auto& c : cases) {
    const Outcome o = runGame(c.arguments);
    EXPECT_NE(o.exitCode, 0) << c.arguments << "\n" << o.output;
    // A nonzero code alone would also fit a crash (-1 passes above), so the message has to appear
    // as well.
    EXPECT_NE(o.output.find(c.said), std::string::npos) << c.arguments << "\n" << o.output;
  }
}
