#pragma once
// The particle effects as editor data: templates "VFX/<id>" read from the JSON asset
// "Effects/effects" (each a root named after its id with a VFXElement and one child per
// particle system, each with a small tinted sprite), and the template "Managers/VFXManager".
#include <string>
#include <vector>

namespace content {

/// Registers the effect templates and the manager template; returns the ids registered.
std::vector<std::string> RegisterEffectTemplates();

}  // namespace content
