/*
 * Holds the process-wide tables behind the class descriptions: ClassInfo entries found by name or
 * by C++ type, and the start values of class-wide variables. A ClassBuilder gets its entry from
 * Add and fills it in; later lookups hand out pointers to that same entry. Member lookups search
 * the class itself before its declared bases, so a derived entry hides a base entry of the same
 * name.
 */
#include "platform/Reflection.hpp"

#include <charconv>
#include <cstdlib>

namespace wr {

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;  // by class name
  std::map<std::type_index, ClassInfo*> byType;                           // by C++ type
};
Registry& registry() {
  static Registry r;
  return r;
}

struct KeptValue {
  const void* variable;          // the class-wide variable
  std::function<void()> restore;  // sets it back to its start
};
std::vector<KeptValue>& keptValues() {
  // Built on first use, since KeptAtStartUp calls in during static initialization, when a
  // namespace-scope vector might not be constructed yet.
  static std::vector<KeptValue> kept;  // in the order kept
  return kept;
}
}  // namespace

void StartValues::Add(const void* variable, std::function<void()> restore) {
  std::vector<KeptValue>& kept = keptValues();
  // Describing a class again can come after a run has changed the variable; a second entry would
  // run later in RestoreAll and win with the changed value.
  for (const KeptValue& k : kept)
    if (k.variable == variable) return;
  kept.push_back({variable, std::move(restore)});
}

void StartValues::RestoreAll() {
  for (const KeptValue& k : keptValues()) k.restore();
}

Value FloatValue(float f) {
  char buf[32];
  // Shortest text that reads back as the same float: 0.1f gives "0.1", which parses to the double
  // 0.1. to_chars writes no terminator, so res.ptr marks the end.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

GameObject* ObjectOf(Object* o) {
  if (!o) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

bool ClassInfo::IsA(std::string_view className) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c->name_ == className) return true;
  return false;
}

// The result points into a fields_ vector: adding a field to that class or registering it again
// invalidates it.
const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const auto& f : c->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const auto& op : c->operations_)
      if (op.name == name) return &op;
  return nullptr;
}

const StaticInfo* ClassInfo::FindStatic(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const auto& s : c->statics_)
      if (s.name == name) return &s;
  return nullptr;
}

// A repeated name overwrites the ClassInfo in place, so pointers to it, such as a derived class's
// base_, stay valid.
ClassInfo& Reflection::Add(std::string name, std::type_index type) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  if (it != r.byName.end()) {
    // Registering twice (tests, several content builds) starts the description afresh.
    *it->second = ClassInfo(name, type);
    r.byType[type] = it->second.get();
    return *it->second;
  }
  auto info = std::make_unique<ClassInfo>(name, type);
  // Taken before info is moved from; the heap object keeps its address inside the map.
  ClassInfo* raw = info.get();
  r.byName.emplace(std::move(name), std::move(info));
  r.byType[type] = raw;
  return *raw;
}

const ClassInfo* Reflection::Find(std::string_view className) {
  Registry& r = registry();
  auto it = r.byName.find(className);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* Reflection::Of(std::type_index type) {
  Registry& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

const ClassInfo* Reflection::Of(const Component& c) { return Of(std::type_index(typeid(c))); }

std::vector<const ClassInfo*> Reflection::All() {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : registry().byName) out.push_back(info.get());
  return out;
}

}  // namespace wr
