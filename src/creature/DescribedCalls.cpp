#include "creature/DescribedCalls.hpp"

#include <set>
#include <string>

#include "platform/Log.hpp"
#include "platform/Reflection.hpp"

namespace wr {

namespace {

// One line per missing name and class, so a level without a reaction does not flood the log.
void NoteMissing(const ClassInfo& info, std::string_view member) {
  static std::set<std::string> noted;
  std::string key = info.name() + "." + std::string(member);
  if (noted.insert(key).second) Log::Write(key + " is not described; nothing happens");
}

}  // namespace

bool CallDescribed(Component* target, std::string_view op) {
  if (!target) return false;
  const ClassInfo* info = Reflection::Of(*target);
  if (!info) return false;
  const OperationInfo* operation = info->FindOperation(op);
  if (!operation) {
    NoteMissing(*info, op);
    return false;
  }
  operation->call(info->fromComponent(target));
  return true;
}

bool DescribedFlag(const Component* target, std::string_view field, bool fallback) {
  if (!target) return fallback;
  const ClassInfo* info = Reflection::Of(*target);
  if (!info) return fallback;
  const FieldInfo* f = info->FindField(field);
  if (!f) {
    NoteMissing(*info, field);
    return fallback;
  }
  const Value v = f->get(info->fromComponent(const_cast<Component*>(target)));
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) return !v.get<std::string>().empty();  // a reference reads as its path
  return !v.is_null();
}

}  // namespace wr
