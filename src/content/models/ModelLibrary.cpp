/*
 * Two name tables drive everything here: creatures are built from a JSON plan file per name, props
 * by calling a function per name. The first lookup of any model or name list runs Get(), which
 * builds both sets into one static Library; later calls only search it. Only BuildCreature
 * bypasses that store and reads its plan file again on each call.
 */
#include "content/models/ModelLibrary.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "content/DataFiles.hpp"
#include "content/models/BodyPlanData.hpp"
#include "content/models/CreatureKinds.hpp"
#include "platform/Log.hpp"

namespace wr {

namespace {

// Each name is also a file name, so "lion" reads models/lion.json, and this order is the order of
// CreatureNames(). Keep the count in step: a size larger than the list leaves empty names at the
// end, and Get() would try to load those too.
constexpr std::array<std::string_view, 15> kCreatures{
    "lion",  "lioness", "cub",  "dragon", "zebra",   "antelope", "deer",    "buffalo",
    "goat",  "sheep",   "hyena", "wolf",  "warthog", "rabbit",   "chicken",
};

// A kind's model from its plan file. The program checks every plan before it starts, so a
// broken or missing one here is a tool run without that check: it stops with the fault.
CreatureModel BuildFromData(std::string_view kind) {
  KindPlan plan;
  std::string error;
  const std::string file = std::string("models/") + std::string(kind) + ".json";
  if (!LoadKindPlan(DataPath(file), plan, error)) {
    StopOnDataFault(error);
  } else if (plan.kind != kind) {
    Log::Write(file + ": kind: expected '" + std::string(kind) + "', the file's own name; it is drawn anyway");
  }
  // The requested name wins over the one in the file, so the plan reaches BuildKind under the name
  // callers look up.
  plan.kind = std::string(kind);
  return BuildKind(plan);
}

// Find() compares the kind stored in the built model, not the name here, so this string must equal
// the one the function passes to FinishProp: MakeCaveMouth passes "cave".
constexpr std::array<PropKind, 11> kProps{{
    {"tree_acacia", MakeAcacia}, {"tree_baobab", MakeBaobab}, {"tree_palm", MakePalm},
    {"grass_tuft", MakeGrassTuft}, {"rock", MakeRock},        {"boulder", MakeBoulder},
    {"cave", MakeCaveMouth},     {"hut", MakeHut},            {"bridge", MakeBridge},
    {"cage", MakeCage},          {"coin", MakeCoin},
}};

struct Library {
  std::vector<CreatureModel> creatures;
  std::vector<PropModel> props;
  std::vector<std::string> creatureNames;
  std::vector<std::string> propNames;
};

// Built inside a function-local static: the language guarantees one thread builds it while
// any others wait.
const Library& Get() {
  // Nothing run by this initialiser may call Get() again, since re-entering a static's own
  // initialisation is undefined behaviour.
  static const Library library = [] {
    Library lib;
    for (std::string_view k : kCreatures) {
      lib.creatures.push_back(BuildFromData(k));
      lib.creatureNames.emplace_back(k);
    }
    for (const PropKind& k : kProps) {
      lib.props.push_back(k.make());
      lib.propNames.emplace_back(k.name);
    }
    return lib;
  }();
  return library;
}

// Linear search, first match wins. The pointer aims into the vector, so it stays valid because the
// library never changes once built.
template <typename Model>
const Model* Find(const std::vector<Model>& models, std::string_view kind) {
  const auto it = std::find_if(models.begin(), models.end(), [&](const Model& m) { return m.kind == kind; });
  return it == models.end() ? nullptr : &*it;
}

std::string Unknown(std::string_view what, std::string_view kind, std::span<const std::string> names) {
  std::string message = "unknown ";
  message.append(what).append(" model '").append(kind).append("' (known: ");
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) message += ", ";
    message += names[i];
  }
  return message + ")";
}

}  // namespace

std::span<const std::string_view> CreatureKinds() { return kCreatures; }
std::span<const PropKind> PropKinds() { return kProps; }

CreatureModel ModelLibrary::BuildCreature(std::string_view kind) { return BuildFromData(kind); }

const CreatureModel* ModelLibrary::Creature(std::string_view kind) { return Find(Get().creatures, kind); }
const PropModel* ModelLibrary::Prop(std::string_view kind) { return Find(Get().props, kind); }
std::span<const std::string> ModelLibrary::CreatureNames() { return Get().creatureNames; }
std::span<const std::string> ModelLibrary::PropNames() { return Get().propNames; }

// Asking for the known names builds the library if nothing has yet.
std::string ModelLibrary::UnknownCreatureMessage(std::string_view kind) {
  return Unknown("creature", kind, CreatureNames());
}
std::string ModelLibrary::UnknownPropMessage(std::string_view kind) {
  return Unknown("prop", kind, PropNames());
}

}  // namespace wr
