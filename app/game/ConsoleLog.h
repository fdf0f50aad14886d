#pragma once
#include <string>

// How the game talks to its terminal: one voice, "power-runner: ...", for our own notes and for
// the log's warnings and errors; debug lines (with the time) only when verbose.
void setUpConsoleLog(bool verbose);

// "power-runner: <line>" on stderr: something the player should know about this run.
void note(const std::string& line);
