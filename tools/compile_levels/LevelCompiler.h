#pragma once
// A level description (levels/Level N.json) and the scene it compiles to.
//
// A description is short and made to be read and edited by hand: the track's length, the gaps
// in the ground and the items placed along it, each at a distance from the start ("at", metres)
// and a sideways position ("x", metres from the middle; the hero steers between -1.5 and 1.5).
// The scene instantiates the shared template "Level" (hero, cameras, HUD, endgame area) and
// moves its endgame area to the end of this track; the track itself is written out in full.
#include <nlohmann/json.hpp>
#include <string>

namespace levels {

// Compiles one description. `frame` is the template the levels share (content/templates/
// Level.json), `file` names the description in errors. Throws engine::ContentError naming the
// file, the item and the field for a malformed description.
nlohmann::json compileLevel(const nlohmann::json& description, const std::string& file,
                            const nlohmann::json& frame);

// The scene as committed text: one object, override or track item a line, so that a changed
// item is a changed line in a diff.
std::string sceneText(const nlohmann::json& scene);

}  // namespace levels
