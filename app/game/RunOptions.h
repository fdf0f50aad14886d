#pragma once
#include <cstdint>
#include <string>

// How the game was asked to run (the command line).
struct RunOptions {
  bool headless = false;
  long long frames = -1;  // -1: until closed (window) or 10 s (headless)
  double seconds = -1.0;
  std::string scene;
  std::string contentDir;
  std::string saveDir;
  uint64_t seed = 0x5eed;
  bool seedGiven = false;  // --seed was on the command line
  bool landscape = false;
  bool fullscreen = false;
  int width = 540, height = 960;
  std::string screenshot;
  std::string record;
  std::string replay;
  bool mute = false;
  bool autoplay = false;  // a bot taps to start and steers in a slow weave
  bool verbose = false;   // debug lines, and the libraries' own messages
  // Outside services.
  std::string servicesFile;     // a services.json to use instead of the player's own
  std::string stateDir;         // where the analytics events go (default: the XDG state folder)
  std::string remoteConfigUrl;  // remote values from this address
  std::string collectorUrl;     // analytics batches to this address
  std::string adServerUrl;      // ads from this server instead of the local house ads
  std::string ads;              // without a window: "complete" or "fail" every ad
};

// What is wrong with the options, before anything runs; empty when they can be used.
std::string checkRunOptions(const RunOptions& options);
