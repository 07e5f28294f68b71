#pragma once
// Object paths as the console spells them: names from a scene root joined by '/'; "@Class" is
// the first object carrying a behaviour of that class; "@Class.Field" or "@Class.Field[i]" is
// the object that field references; "**/Name" is the first object of that name anywhere in the
// loaded scenes, depth first, inactive ones included.

#include <string>

namespace wr {

class GameObject;
class Component;

struct PathLookup {
  GameObject* object = nullptr;  // found object, or null
  std::string error;             // why not, when null
};

PathLookup FindObjectByPath(const std::string& path);

}  // namespace wr
