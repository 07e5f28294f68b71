#pragma once
// Introspection: game classes declare by name the fields they expose, their public operations
// without arguments and their class-wide values. The scenario console reads and writes through
// it, and content may wire buttons from data with it. Values travel as JSON.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Event.hpp"
#include "platform/GameObject.hpp"
#include "platform/Object.hpp"

namespace wr {

using Value = nlohmann::json;

// Turns an object path into an object, for writing references; the console supplies it.
using PathResolver = std::function<GameObject*(const std::string& path)>;

// What a failed write says; empty when the write succeeded.
using WriteError = std::string;

// A JSON number for a float that prints as its shortest decimal (0.1f reads 0.1, not 0.100000001).
Value FloatValue(float f);

struct FieldInfo {
  std::string name;                                                       // as declared
  std::string type;                                                       // "int", "float", "ref", ...
  std::function<Value(const void* self)> get;                             // reads the field
  std::function<WriteError(void* self, const Value&, const PathResolver&)> set;  // writes it
  // For references (and arrays of them): the object referenced at `index`, or null.
  std::function<GameObject*(const void* self, std::size_t index)> target;
};

struct OperationInfo {
  std::string name;                    // as declared
  std::function<void(void* self)> call;  // runs it on an instance
};

struct StaticInfo {
  std::string name;                                            // "Class.Name" without the class
  std::string type;                                            // as for fields
  std::function<Value()> get;                                  // reads it
  std::function<WriteError(const Value&, const PathResolver&)> set;  // writes it
};

template <class T>
class ClassBuilder;

// The values class-wide variables have when the program starts. Every class-wide value a class
// describes is kept here, and each engine sets them all back when it is made and when it is torn
// down, so a run, or a test, never sees what the run before it left behind.
class StartValues {
 public:
  // Takes `variable`'s present value as its start; a variable already kept keeps its first one.
  template <class F>
  static void Keep(F* variable) {
    Add(variable, [variable, start = *variable] { *variable = start; });
  }
  static void RestoreAll();  // every kept variable back to its start, in the order kept

 private:
  static void Add(const void* variable, std::function<void()> restore);
};

namespace detail {
// Keeps the start of the variable `Pick` names for class `T` while the program starts up, before
// any engine or test has run: instantiated by the description, whether or not it is ever run.
// Class-wide values start from constants (numbers, empty references, events without listeners),
// so they already hold their start when this runs.
template <class T, class Pick>
struct KeptAtStartUp {
  static inline const bool kept = (StartValues::Keep(Pick{}.template operator()<T>()), true);
};
}  // namespace detail

class ClassInfo {
 public:
  ClassInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const ClassInfo* base() const { return base_; }
  bool IsA(std::string_view className) const;  // this class or one of its bases

  // Lookups walk up to the base classes.
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  const StaticInfo* FindStatic(std::string_view name) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OperationInfo>& operations() const { return operations_; }

  // The builder's cast from a Component to this class's address.
  std::function<void*(Component*)> fromComponent;

 private:
  template <class T>
  friend class ClassBuilder;
  std::string name_;                         // class name as the console spells it
  std::type_index type_;                     // the C++ type
  const ClassInfo* base_ = nullptr;          // declared base, if any
  std::vector<FieldInfo> fields_;            // in declaration order
  std::vector<OperationInfo> operations_;    // in declaration order
  std::vector<StaticInfo> statics_;          // class-wide values
};

class Reflection {
 public:
  template <class T>
  static ClassBuilder<T> Class(std::string name);

  static const ClassInfo* Find(std::string_view className);
  static const ClassInfo* Of(const Component& c);  // the most derived registered class
  static const ClassInfo* Of(std::type_index type);
  static std::vector<const ClassInfo*> All();

 private:
  template <class T>
  friend class ClassBuilder;
  static ClassInfo& Add(std::string name, std::type_index type);
};

// ---- value codecs: how each field type reads and writes as JSON ----

template <class F, class = void>
struct Codec;  // no codec: the field type cannot be exposed

template <>
struct Codec<bool> {
  static constexpr const char* kType = "bool";
  static Value Get(const bool& v) { return v; }
  static WriteError Set(bool& f, const Value& v, const PathResolver&) {
    if (!v.is_boolean()) return "expected true or false";
    f = v.get<bool>();
    return {};
  }
};

template <>
struct Codec<int> {
  static constexpr const char* kType = "int";
  static Value Get(const int& v) { return v; }
  static WriteError Set(int& f, const Value& v, const PathResolver&) {
    if (!v.is_number_integer()) return "expected a whole number";
    f = v.get<int>();
    return {};
  }
};

template <>
struct Codec<float> {
  static constexpr const char* kType = "float";
  static Value Get(const float& v) { return FloatValue(v); }
  static WriteError Set(float& f, const Value& v, const PathResolver&) {
    if (!v.is_number()) return "expected a number";
    f = v.get<float>();
    return {};
  }
};

template <>
struct Codec<double> {
  static constexpr const char* kType = "float";
  static Value Get(const double& v) { return v; }
  static WriteError Set(double& f, const Value& v, const PathResolver&) {
    if (!v.is_number()) return "expected a number";
    f = v.get<double>();
    return {};
  }
};

template <>
struct Codec<std::string> {
  static constexpr const char* kType = "string";
  static Value Get(const std::string& v) { return v; }
  static WriteError Set(std::string& f, const Value& v, const PathResolver&) {
    if (!v.is_string()) return "expected a string";
    f = v.get<std::string>();
    return {};
  }
};

template <>
struct Codec<glm::vec3> {
  static constexpr const char* kType = "vec3";
  static Value Get(const glm::vec3& v) { return Value::array({FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)}); }
  static WriteError Set(glm::vec3& f, const Value& v, const PathResolver&) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return "expected [x, y, z]";
    f = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return {};
  }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kType = "enum";
  static Value Get(const E& v) { return static_cast<long long>(v); }
  static WriteError Set(E& f, const Value& v, const PathResolver&) {
    if (!v.is_number_integer()) return "expected the enum's number";
    f = static_cast<E>(v.get<long long>());
    return {};
  }
};

GameObject* ObjectOf(Object* o);  // a GameObject itself, or a component's object

// An event reads as the number of listeners it has; listeners join in code, never from a value.
template <class... Args>
struct Codec<Event<Args...>> {
  static constexpr const char* kType = "event";
  static Value Get(const Event<Args...>& e) { return e.size(); }
  static WriteError Set(Event<Args...>&, const Value&, const PathResolver&) {
    return "an event takes its listeners in code, not a value";
  }
};

template <class U>
struct Codec<Ref<U>> {
  static constexpr const char* kType = "ref";
  static Value Get(const Ref<U>& r) {
    GameObject* o = ObjectOf(r.get());
    return o ? Value(o->Path()) : Value(nullptr);
  }
  static WriteError Set(Ref<U>& f, const Value& v, const PathResolver& resolve) {
    if (v.is_null()) {
      f = nullptr;
      return {};
    }
    if (!v.is_string()) return "expected an object path or null";
    GameObject* o = resolve ? resolve(v.get<std::string>()) : nullptr;
    if (!o) return "no object at " + v.get<std::string>();
    if constexpr (std::is_same_v<U, GameObject>) {
      f = o;
    } else {
      U* c = o->GetComponent<U>();
      if (!c) return "the object at " + v.get<std::string>() + " has no such component";
      f = c;
    }
    return {};
  }
  static GameObject* Target(const Ref<U>& r) { return ObjectOf(r.get()); }
};

template <class X>
struct Codec<std::vector<X>> {
  static constexpr const char* kType = "array";
  static Value Get(const std::vector<X>& v) {
    Value out = Value::array();
    for (const X& x : v) out.push_back(Codec<X>::Get(x));
    return out;
  }
  static WriteError Set(std::vector<X>& f, const Value& v, const PathResolver& resolve) {
    if (!v.is_array()) return "expected an array";
    std::vector<X> next(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      WriteError e = Codec<X>::Set(next[i], v[i], resolve);
      if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
    }
    f = std::move(next);
    return {};
  }
};

template <class F>
GameObject* TargetOf(const F& f, std::size_t index) {
  if constexpr (requires { Codec<F>::Target(f); }) {
    return index == 0 ? Codec<F>::Target(f) : nullptr;
  } else if constexpr (requires { f.size(); f[0]; Codec<std::decay_t<decltype(f[0])>>::Target(f[0]); }) {
    return index < f.size() ? Codec<std::decay_t<decltype(f[0])>>::Target(f[index]) : nullptr;
  } else {
    (void)f;
    (void)index;
    return nullptr;
  }
}

// ---- the builder a class's Describe uses ----

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {
    info_.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
  }

  template <class B>
  ClassBuilder& Base() {
    info_.base_ = Reflection::Of(std::type_index(typeid(B)));
    return *this;
  }

  template <class F>
  ClassBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = Codec<F>::kType;
    f.get = [member](const void* self) { return Codec<F>::Get(static_cast<const T*>(self)->*member); };
    f.set = [member](void* self, const Value& v, const PathResolver& r) {
      return Codec<F>::Set(static_cast<T*>(self)->*member, v, r);
    };
    f.target = [member](const void* self, std::size_t i) { return TargetOf(static_cast<const T*>(self)->*member, i); };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // The same, for a member chosen by a picker: WR_FIELD names the member, the builder supplies
  // the class, so a Describe types each member once.
  template <class Pick>
    requires requires(Pick p) { p.template operator()<T>(); }
  ClassBuilder& Field(std::string name, Pick pick) {
    return Field(std::move(name), pick.template operator()<T>());
  }

  // A value behind a getter and a setter, for classes that must hear of every write. A write
  // decodes onto a copy of the present value, so a rejected one changes nothing.
  template <class Getter, class Setter>
  ClassBuilder& Property(std::string name, Getter getter, Setter setter) {
    using F = std::decay_t<std::invoke_result_t<Getter, const T&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = Codec<F>::kType;
    f.get = [getter](const void* self) { return Codec<F>::Get(std::invoke(getter, *static_cast<const T*>(self))); };
    f.set = [getter, setter](void* self, const Value& v, const PathResolver& r) {
      T& object = *static_cast<T*>(self);
      F value = std::invoke(getter, std::as_const(object));
      WriteError e = Codec<F>::Set(value, v, r);
      if (e.empty()) std::invoke(setter, object, value);
      return e;
    };
    f.target = [getter](const void* self, std::size_t i) {
      return TargetOf(std::invoke(getter, *static_cast<const T*>(self)), i);
    };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  ClassBuilder& Op(std::string name, void (T::*method)()) {
    info_.operations_.push_back({std::move(name), [method](void* self) { (static_cast<T*>(self)->*method)(); }});
    return *this;
  }

  template <class F>
  ClassBuilder& Static(std::string name, F* variable) {
    StartValues::Keep(variable);
    StaticInfo s;
    s.name = std::move(name);
    s.type = Codec<F>::kType;
    s.get = [variable] { return Codec<F>::Get(*variable); };
    s.set = [variable](const Value& v, const PathResolver& r) { return Codec<F>::Set(*variable, v, r); };
    info_.statics_.push_back(std::move(s));
    return *this;
  }

  template <class Pick>
    requires requires(Pick p) { p.template operator()<T>(); }
  ClassBuilder& Op(std::string name, Pick pick) {
    return Op(std::move(name), pick.template operator()<T>());
  }

  template <class Pick>
    requires requires(Pick p) { p.template operator()<T>(); }
  ClassBuilder& Static(std::string name, Pick pick) {
    static_cast<void>(&detail::KeptAtStartUp<T, Pick>::kept);
    return Static(std::move(name), pick.template operator()<T>());
  }

 private:
  ClassInfo& info_;  // the class being described
};

// Members named once, the console name taken from the member's own name:
//   WR_CLASS(Lion).WR_FIELD(speed).WR_OP(Roar).WR_STATIC(count);
// is Reflection::Class<Lion>("Lion").Field("speed", &Lion::speed).Op("Roar", &Lion::Roar)...
// A member whose console name differs from its C++ name keeps the two-name call.
#define WR_CLASS(type) ::wr::Reflection::Class<type>(#type)
#define WR_FIELD(member) Field(#member, []<class Self>() { return &Self::member; })
#define WR_OP(member) Op(#member, []<class Self>() -> void (Self::*)() { return &Self::member; })
#define WR_STATIC(member) Static(#member, []<class Self>() { return &Self::member; })

template <class T>
ClassBuilder<T> Reflection::Class(std::string name) {
  return ClassBuilder<T>(Add(std::move(name), std::type_index(typeid(T))));
}

}  // namespace wr
