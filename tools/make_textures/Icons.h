#pragma once
#include <filesystem>

// Draws the item icons (categories, heroes with their locked looks, hats, weapons)
// and the wheel's disc into the sprites folder, from shapes and colours. The same bytes on
// every run.
bool writeIcons(const std::filesystem::path& sprites);
