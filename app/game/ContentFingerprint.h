#pragma once
#include <filesystem>
#include <string>

// A short hash of the content a run plays on: every .json file below the content folder
// (assets, templates, scenes, localisation), by relative path and bytes. Sounds and sprites
// do not change what a run does and are left out. 16 hex digits.
std::string contentFingerprint(const std::filesystem::path& contentRoot);
