#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SaveDatabase;
namespace audio {
class AudioBackend;
}
}  // namespace engine

// How one game's engine is brought up before its first scene loads.
struct GameBootstrap {
  std::filesystem::path contentDir;  // the content folder (content/)
  std::optional<uint64_t> seed;      // the random numbers' seed, when given
  // The save: this database when given (tests: in memory), else the file of saveDir, else the
  // default save file (see engine::SavePaths).
  std::shared_ptr<engine::SaveDatabase> save;
  std::filesystem::path saveDir;
  // Sound on the audio device (window runs); otherwise the silent back-end.
  bool sound = false;
  // Opens the sound back-end (the app: quietly, with a note when no device opens); none opens
  // the default one.
  std::function<std::unique_ptr<engine::audio::AudioBackend>(bool sound)> openAudio;
};

// Brings up a game on the engine: the engine becomes current for the call; the save is opened,
// every game type registered, the content mounted (its scenes become loadable by name), and the
// input (read at the start of each frame), physics, tweens, sound (silent unless asked for)
// and the UI's localisation installed. The app and the tests both start their games through this,
// so what a test plays is what the game plays. Returns the content errors (logged; good files stay
// usable).
std::vector<std::string> bootstrapGame(engine::Engine& e, const GameBootstrap& how);
