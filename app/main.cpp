/*
 * Turns the command line into one set of run options, builds the game from it and returns what the
 * game's run returns. Options are bound to fields by reference, so parsing writes straight into
 * them and an option left out keeps its field's default. Two values depend on what was parsed, so
 * they are settled between parsing and building the game.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "game/GameApp.h"

int main(int argc, char** argv) {
  RunOptions o;
  CLI::App cli{"Power Runner: a casual 3D runner. Drag to steer, tap to strike."};
  cli.add_flag("--headless", o.headless,
               "Run without a window or sound, on a simulated clock, as fast as possible");
  // The check refuses a negative count while parsing, so a negative value seen afterwards means
  // the option was not given.
  cli.add_option("--frames", o.frames, "Stop after this many frames (headless default: 600)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds,
                 "Stop after this many seconds of game (headless default: 10)")
      ->check(CLI::NonNegativeNumber);
  // A scene name with a space, such as "Test Level", must be quoted in the shell; otherwise its
  // second word arrives as a stray argument and parsing fails.
  cli.add_option(
      "--scene", o.scene,
      "Start in this scene (default: \"Splash\", which leads to \"Home\" and the saved level; "
      "a level scene by name starts at once)");
  cli.add_option("--content", o.contentDir,
                 "The content folder (default: the one the game was built with)");
  cli.add_option("--save-dir", o.saveDir,
                 "Keep the save file in this folder (also: GAME_SAVE_DIR)");
  cli.add_option("--seed", o.seed, "Seed of the random numbers");
  cli.add_flag("--landscape", o.landscape, "A landscape window instead of a portrait one");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--width", o.width, "Window width in pixels (portrait default 540)");
  cli.add_option("--height", o.height, "Window height in pixels (portrait default 960)");
  cli.add_option("--screenshot", o.screenshot,
                 "Render --frames frames without a screen and write a PNG of the last");
  cli.add_option("--record", o.record, "Write the run (seed, time steps, input) to this file");
  cli.add_option("--replay", o.replay, "Replay a recorded run headless and print its state hash");
  cli.add_flag("--mute", o.mute, "No sound");
  cli.add_flag("--autoplay", o.autoplay,
               "A bot plays: it taps to start and steers in a slow weave (demos, soak runs)");
  cli.add_flag("--verbose", o.verbose,
               "Debug lines and the libraries' own messages (also: GAME_VERBOSE=1)");
  cli.add_option("--services", o.servicesFile,
                 "Services settings to use instead of services.json in the config folder");
  cli.add_option("--state-dir", o.stateDir,
                 "Write the analytics events here (also: GAME_STATE_DIR; default: the XDG state "
                 "folder)");
  cli.add_option("--remote-config-url", o.remoteConfigUrl,
                 "Fetch the remote values from this address (also: GAME_REMOTE_CONFIG_URL)");
  cli.add_option("--collector-url", o.collectorUrl,
                 "Post analytics batches to this address (also: GAME_ANALYTICS_COLLECTOR_URL)");
  cli.add_option("--ad-server-url", o.adServerUrl,
                 "Take ads from this server instead of the house ads (also: GAME_AD_SERVER_URL)");
  cli.add_option("--ads", o.ads, "Without a window, every ad shown: complete or fail")
      ->check(CLI::IsMember({"complete", "fail"}));
  // On a parse error or --help this macro prints the message and returns from main, so no game is
  // built.
  CLI11_PARSE(cli, argc, argv);
  // Counting occurrences tells an explicit seed from an absent one, even when the given number
  // equals the default.
  o.seedGiven = cli.count("--seed") > 0;
  // A screenshot without --frames gets 60 frames; an explicit count, even 0, is kept.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 60;
  GameApp app(o);
  return app.run();
}
