#pragma once

#include <string>

namespace engine {

class GameObject;

// The object tree under `root` in the scene-file form of a template ({"object": ...}), with every
// component's settings, indented. References inside the tree are written as paths from the root; anything
// outside as {"outside": name} (templates as {"template": file}).
std::string DumpObjectTree(const GameObject& root);

} // namespace engine
