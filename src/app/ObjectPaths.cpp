/*
 * Resolves a slash-separated path to one object, segment by segment from the left, each starting
 * from the object the one before it found. Until a segment has matched, a search covers every
 * loaded scene; after that it stays within the current object's subtree, though a field reference
 * may lead outside it. The first segment that fails ends the lookup with its own message, so a
 * null object comes with a reason.
 */
#include "app/ObjectPaths.hpp"

#include <charconv>
#include <functional>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"

namespace wr {

namespace {

// Each slash ends a part, so "a//b" gives "a", "" and "b", and a leading or trailing slash leaves
// an empty part rather than being dropped.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Depth first over `from`'s subtree (itself included), or over every loaded scene.
GameObject* FindFirst(GameObject* from, const std::function<bool(GameObject&)>& match) {
  // A std::function, because the lambda has to call itself by name. An object is tested before its
  // children, so a deep match in an earlier branch beats a shallow one in a later branch.
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
    if (match(o)) return &o;
    for (const auto& c : o.children())
      if (GameObject* f = walk(*c)) return f;
    return nullptr;
  };
  if (from) return walk(*from);
  for (Scene* s : Engine::Get().scenes().loadedScenes())
    for (const auto& r : s->roots())
      if (GameObject* f = walk(*r)) return f;
  return nullptr;
}

Component* FirstOfClass(GameObject& o, const std::string& className) {
  for (const auto& c : o.components()) {
    const ClassInfo* info = Reflection::Of(*c);
    if (info && info->IsA(className)) return c.get();
  }
  return nullptr;
}

// "@Class", "@Class.Field" or "@Class.Field[3]".
PathLookup ResolveClassSegment(GameObject* from, const std::string& seg) {
  std::string className = seg.substr(1);
  std::string field;
  std::size_t index = 0;
  if (auto dot = className.find('.'); dot != std::string::npos) {
    field = className.substr(dot + 1);
    className = className.substr(0, dot);
    if (auto br = field.find('['); br != std::string::npos) {
      if (field.back() != ']') return {nullptr, "malformed index in '" + seg + "'"};
      // For "Field[3]" the bracket is at 5 and the size is 8, so 8 - 5 - 2 = 1 character is taken,
      // "3". Empty brackets give an empty number, which from_chars refuses.
      const std::string num = field.substr(br + 1, field.size() - br - 2);
      auto res = std::from_chars(num.data(), num.data() + num.size(), index);
      if (res.ec != std::errc() || res.ptr != num.data() + num.size())
        return {nullptr, "malformed index in '" + seg + "'"};
      field = field.substr(0, br);
    }
  }
  // Checked before the search so that a misspelt class is not reported as one that no object
  // carries.
  if (!Reflection::Find(className)) return {nullptr, "unknown class '" + className + "'"};
  GameObject* holder = FindFirst(from, [&](GameObject& o) { return FirstOfClass(o, className) != nullptr; });
  if (!holder) return {nullptr, "no object carries a " + className};
  if (field.empty()) return {holder, {}};
  // Not null, since the holder was chosen by this same test; its class info is not null either, as
  // FirstOfClass skips components without any.
  Component* c = FirstOfClass(*holder, className);
  const ClassInfo* info = Reflection::Of(*c);
  const FieldInfo* f = info->FindField(field);
  if (!f) return {nullptr, className + " has no field '" + field + "'"};
  // The index is still 0 when the segment had no brackets.
  GameObject* target = f->target(info->fromComponent(c), index);
  if (!target) return {nullptr, className + "." + field + " references no object"};
  return {target, {}};
}

}  // namespace

PathLookup FindObjectByPath(const std::string& path) {
  if (path.empty()) return {nullptr, "empty path"};
  const std::vector<std::string> parts = SplitPath(path);
  GameObject* cur = nullptr;
  std::string sofar;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& seg = parts[i];
    if (seg.empty()) return {nullptr, "empty segment in '" + path + "'"};
    if (seg == "**") {
      if (i + 1 >= parts.size()) return {nullptr, "'**' must be followed by a name in '" + path + "'"};
      const std::string& name = parts[++i];
      GameObject* found = FindFirst(cur, [&](GameObject& o) { return &o != cur && o.name == name; });
      if (!found) return {nullptr, "no object named '" + name + "'" + (cur ? " under '" + cur->Path() + "'" : "")};
      cur = found;
    } else if (seg[0] == '@') {
      // Here the current object itself may match: "A/@Class" gives A when A carries the class.
      PathLookup r = ResolveClassSegment(cur, seg);
      if (!r.object) return r;
      cur = r.object;
    } else if (!cur) {
      // When several scenes have a root of this name, the first in the order of loadedScenes wins.
      for (Scene* s : Engine::Get().scenes().loadedScenes()) {
        if ((cur = s->FindRoot(seg))) break;
      }
      if (!cur) return {nullptr, "no root object named '" + seg + "'"};
    } else {
      GameObject* child = cur->FindChild(seg);
      if (!child) return {nullptr, std::string("'") + cur->Path() + "' has no child named '" + seg + "'"};
      cur = child;
    }
  }
  return {cur, {}};
}

}  // namespace wr
