#pragma once
// Everything the editor held: scene builders, templates and data assets.
namespace content {

/// Registers every scene, template and data asset once (later calls do nothing).
void RegisterAll();

}  // namespace content
