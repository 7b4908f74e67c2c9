#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/FileText.h"
#include "platform/core/World.h"

namespace sb {
namespace {

using nlohmann::json;

// The game's own scene files together hold about 90 KB.
constexpr std::size_t kMaxSceneBytes = std::size_t(16) << 20;

std::string ReadSceneFile(const std::string& file) {
  std::string why;
  std::optional<std::string> text = ReadFileText(file, kMaxSceneBytes, why);
  if (!text) throw SceneError(file + ": " + why);
  return std::move(*text);
}

// A function-local static is built on first use, so a section can be registered even during static
// initialisation of another source file. The vector keeps registration order, which is the order
// ReadDocument runs the readers in.
std::vector<std::pair<std::string, SectionReader>>& Sections() {
  static std::vector<std::pair<std::string, SectionReader>> sections;
  return sections;
}

// Keeps error messages short: a dump of up to 40 characters stays whole, a longer one becomes its
// first 37 plus three dots.
std::string Describe(const json& j) {
  std::string s = j.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

class Reader {
 public:
  explicit Reader(LoadContext& ctx) : ctx_(ctx) {}

  void ReadObject(const json& j, GameObject* parent) {
    if (!j.is_object()) ctx_.Fail("an object with a \"name\"");
    std::string name;
    {
      // The name is read ahead of the other keys because CreateObject needs it. The scope makes an
      // error point at the name itself.
      LoadContext::Scope s(ctx_, "name");
      auto it = j.find("name");
      if (it == j.end()) ctx_.Fail("a \"name\"");
      FieldCodec<std::string>::Read(name, *it, ctx_);
    }
    GameObject& o = ctx_.world().CreateObject(name, parent);
    // The json type keeps object keys sorted, so they arrive alphabetically (active, children,
    // components and so on) whatever order the file has. No branch of ReadObjectKey may count on
    // another key having been written earlier.
    for (auto& [key, value] : j.items()) {
      LoadContext::Scope s(ctx_, key);
      ReadObjectKey(o, key, value);
    }
  }

 private:
  void ReadObjectKey(GameObject& o, const std::string& key, const json& v) {
    if (key == "name") return;
    if (key == "tag") {
      std::string tag;
      FieldCodec<std::string>::Read(tag, v, ctx_);
      o.SetTag(tag);
    } else if (key == "layer") {
      int layer = 0;
      FieldCodec<int>::Read(layer, v, ctx_);
      if (layer < 0 || layer > 31) ctx_.Fail("a layer from 0 to 31");
      o.SetLayer(layer);
    } else if (key == "active") {
      bool active = true;
      FieldCodec<bool>::Read(active, v, ctx_);
      o.SetActive(active);
    } else if (key == "position" || key == "rotation" || key == "scale") {
      Vec3 value;
      FieldCodec<Vec3>::Read(value, v, ctx_);
      if (key == "position")
        o.transform().SetLocalPosition(value);
      else if (key == "rotation")
        o.transform().SetLocalEulerAngles(value);
      else
        o.transform().SetLocalScale(value);
    } else if (key == "components") {
      if (!v.is_array()) ctx_.Fail("an array of components");
      for (std::size_t i = 0; i < v.size(); ++i) {
        LoadContext::Scope s(ctx_, i);
        ReadComponent(o, v[i]);
      }
    } else if (key == "children") {
      if (!v.is_array()) ctx_.Fail("an array of objects");
      for (std::size_t i = 0; i < v.size(); ++i) {
        LoadContext::Scope s(ctx_, i);
        ReadObject(v[i], &o);
      }
    } else {
      // An unknown key stops the load instead of being skipped, so a misspelt one cannot pass
      // unnoticed.
      ctx_.Fail("one of name, tag, layer, active, position, rotation, scale, components, children");
    }
  }

  void ReadComponent(GameObject& o, const json& j) {
    if (!j.is_object()) ctx_.Fail("a component object with a \"type\"");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) ctx_.Fail("a component object with a \"type\"");
    const ClassInfo* cls = ClassRegistry::Find(type->get<std::string>());
    if (!cls) {
      LoadContext::Scope s(ctx_, "type");
      ctx_.Fail("a known component class, got " + Describe(*type));
    }
    if (!cls->create) ctx_.Fail("a class that can be created: " + cls->name + " is abstract");
    Component& c = *o.AddComponent(*cls);
    ctx_.Loaded(c);
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      LoadContext::Scope s(ctx_, key);
      if (key == "enabled") {
        bool enabled = true;
        FieldCodec<bool>::Read(enabled, value, ctx_);
        c.SetEnabled(enabled);
        continue;
      }
      const FieldInfo* f = cls->FindField(key);
      if (!f) ctx_.Fail("a field of " + cls->name + " (" + FieldList(*cls) + ")");
      f->read(c, value, ctx_);
    }
  }

  // Fields a and b give "one of a, b"; a class without fields gives "it has none".
  static std::string FieldList(const ClassInfo& cls) {
    std::string list;
    for (const auto& f : cls.fields) list += (list.empty() ? "" : ", ") + f.name;
    return list.empty() ? "it has none" : "one of " + list;
  }

  LoadContext& ctx_;
};

// The length must match n exactly. The vector codecs pass the address of x, so their components
// have to be consecutive floats in the order of the array.
void ReadArray(float* out, std::size_t n, const json& j, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != n) ctx.Fail(what);
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) ctx.Fail(what);
    out[i] = j[i].get<float>();
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void LoadContext::Fail(std::string_view expected) const {
  // Fail leaves by throwing, so callers carry on below it without a return. An empty path is shown
  // as "/", the document itself.
  throw SceneError(file_ + ": at " + (path_.empty() ? std::string("/") : path_) + ": expected " +
                   std::string(expected));
}

void LoadContext::Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }

// An included file's queued functions refer to its context, so the including context takes
// ownership and keeps it alive until they have run.
void LoadContext::Adopt(std::unique_ptr<LoadContext> included) { included_.push_back(std::move(included)); }

void LoadContext::RunLater() {
  for (auto& inc : included_) inc->RunLater();
  // Queue order matters: a method binding queues two functions, and the second reads the component
  // that the first one found.
  for (std::size_t i = 0; i < later_.size(); ++i) later_[i]();
  later_.clear();
}

namespace {
// An object's path as a scene file writes it: "Canvas/Score", or "@Knife/Blade" inside a template.
std::string ScenePath(const GameObject& o, const GameObject& templates) {
  // The recursion ends at a top-level object or at a direct child of the templates root. The root
  // has to be tested before climbing further, or its own name would become part of the path.
  const GameObject* p = o.parent();
  if (!p) return o.name();
  if (p == &templates) return "@" + o.name();
  return ScenePath(*p, templates) + "/" + o.name();
}
}  // namespace

// Must follow RunLater, since references are still unresolved before it. Included contexts check
// themselves, so the message carries the name of the file that holds the component.
void LoadContext::CheckRequired() const {
  for (const auto& inc : included_) inc->CheckRequired();
  for (const LoadedComponent& l : loaded_) {
    const ClassInfo& cls = l.component->Class();
    for (const FieldInfo& f : cls.fields) {
      if (!f.required() || f.isSet(*l.component)) continue;
      throw SceneError(file_ + ": at " + l.where + ": object \"" +
                       ScenePath(l.component->gameObject(), world_.templates()) + "\": " + cls.name + "." + f.name +
                       " is required but refers to nothing");
    }
  }
}

GameObject* LoadContext::ResolveObject(const std::string& path) const {
  // The "@" only selects the lookup and is cut off: "@Knife/Blade" asks FindTemplate for
  // "Knife/Blade".
  GameObject* o = path.starts_with("@") ? world_.FindTemplate(path.substr(1)) : world_.Find(path);
  if (!o) Fail("a reference to an existing object, but nothing is at \"" + path + "\"");
  return o;
}

Component* LoadContext::ResolveComponent(const std::string& path, std::string_view wantedClass) const {
  // The last colon separates object from class: "Canvas/Score:Label" gives "Canvas/Score" and
  // "Label". Without a colon the whole text is the object path and wantedClass is used.
  std::size_t colon = path.rfind(':');
  std::string objectPath = colon == std::string::npos ? path : path.substr(0, colon);
  std::string cls = colon == std::string::npos ? std::string(wantedClass) : path.substr(colon + 1);
  GameObject* o = ResolveObject(objectPath);
  Component* c = o->GetComponent(cls);
  if (!c) Fail("a " + cls + " on \"" + objectPath + "\"");
  return c;
}

// ---------------------------------------------------------------------------------------------

void Scene::RegisterSection(const std::string& key, SectionReader reader) {
  for (auto& s : Sections())
    if (s.first == key) {
      // Registering a key again swaps the reader but keeps its original place in the running
      // order.
      s.second = std::move(reader);
      return;
    }
  Sections().emplace_back(key, std::move(reader));
}

void Scene::Load(World& world, const std::string& file) {
  std::string base = std::filesystem::path(file).parent_path().string();
  LoadText(world, ReadSceneFile(file), file, base.empty() ? "." : base);
}

namespace {

// Deeper documents are refused while parsing: reading objects and fields recurses once per level.
constexpr int kMaxNesting = 100;

// Builds the document as the library's own reader does, but refuses it past kMaxNesting and
// turns every failure into a SceneError with its place.
class SceneJsonReader : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  // The text and name are not copied, so both must outlive the reader.
  SceneJsonReader(json& out, std::string_view text, const std::string& name)
      : json_sax_dom_parser(out, true), text_(text), name_(name) {}

  // The depth is checked before the base class adds the container, so a level past the limit is
  // never built.
  bool start_object(std::size_t n) { return Enter() && json_sax_dom_parser::start_object(n); }
  bool start_array(std::size_t n) { return Enter() && json_sax_dom_parser::start_array(n); }
  // The comma operator lowers the depth first and then returns the base class's result.
  bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
  bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }

  // Syntax errors name their line and column; a number too large for a double does not, so add it.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    // Library error ids starting with 1 are syntax errors: 101 / 100 is 1, while the number
    // overflow, 406, gives 4 and goes on to the second throw. There, a 5-character token ending at
    // position 12 gives Place(12 - 5 + 1) = Place(8), its first character counted from 1. The min
    // keeps the unsigned subtraction from wrapping.
    if (e.id / 100 == 1) throw SceneError(name_ + ": not valid JSON: " + e.what());
    // `position` is just past the token; the place given is where the token starts.
    throw SceneError(name_ + ": not valid JSON: at " + Place(position - std::min(position, token.size()) + 1) + ": " +
                     e.what());
  }

 private:
  bool Enter() {
    // The 100th open bracket is accepted and the 101st throws.
    if (++depth_ > kMaxNesting)
      throw SceneError(name_ + ": not a usable scene: objects and arrays nested more than " +
                       std::to_string(kMaxNesting) + " deep (at " + Place(Offset() + 1) + ")");
    return true;
  }
  // The reader does not say where it is; find the bracket that went one level too deep.
  std::size_t Offset() const {
    // Scans again from the start, which costs time only when a load is already failing. Everything
    // before the bracket has passed the parser, so tracking strings and brackets is enough.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (inString) {
        // Skips the character after a backslash, so an escaped quote does not end the string and
        // brackets behind it are still taken as text.
        if (c == '\\')
          ++i;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        if (++depth > kMaxNesting) return i;
      } else if (c == '}' || c == ']') {
        --depth;
      }
    }
    return text_.size();
  }
  std::string Place(std::size_t offset) const {
    const std::string_view before = text_.substr(0, std::min(offset, text_.size()));
    const std::size_t line = 1 + std::size_t(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  std::string_view text_;
  const std::string& name_;
  int depth_ = 0;
};

json ParseText(std::string_view text, const std::string& name) {
  json doc;
  SceneJsonReader reader(doc, text, name);
  // The returned flag can be ignored because parse_error throws on each failure it is told of.
  json::sax_parse(text, &reader);
  return doc;
}

json ParseFile(const std::string& file) { return ParseText(ReadSceneFile(file), file); }

// Unknown top-level keys are refused before this document creates anything. A module must
// therefore register its section before a scene using it is loaded.
void CheckSections(const json& doc, LoadContext& ctx) {
  if (!doc.is_object()) ctx.Fail("an object with \"objects\" and \"templates\"");
  for (auto& [key, value] : doc.items()) {
    if (key == "objects" || key == "templates" || key == "include") continue;
    bool known = false;
    for (auto& s : Sections()) known |= s.first == key;
    if (!known) {
      LoadContext::Scope s(ctx, key);
      std::string keys = "objects, templates, include";
      for (auto& sec : Sections()) keys += ", " + sec.first;
      ctx.Fail("a known section (" + keys + ")");
    }
  }
}

// One document and, first, the files it includes; objects go under `holder`.
void ReadDocument(const json& doc, LoadContext& ctx, GameObject& holder, int depth) {
  CheckSections(doc, ctx);
  // Includes are read first, so their sections and objects exist before this document's own.
  if (auto inc = doc.find("include"); inc != doc.end()) {
    LoadContext::Scope s(ctx, "include");
    if (!inc->is_array()) ctx.Fail("an array of scene file paths");
    // The limit also ends a file that includes itself, directly or through others.
    if (depth > 8) ctx.Fail("includes nested at most 8 deep");
    for (std::size_t i = 0; i < inc->size(); ++i) {
      LoadContext::Scope si(ctx, i);
      if (!(*inc)[i].is_string()) ctx.Fail("a scene file path");
      // Nested includes get the same baseDir, so their paths start from the main scene's folder
      // and not from the including file's. With base "scenes", "parts/a.json" is
      // "scenes/parts/a.json", and "b.json" named inside it is "scenes/b.json".
      std::string file = ctx.baseDir() + "/" + (*inc)[i].get<std::string>();
      auto sub = std::make_unique<LoadContext>(ctx.world(), file, ctx.baseDir());
      ReadDocument(ParseFile(file), *sub, holder, depth + 1);
      // Moving the unique_ptr leaves the context at its address, so the references held by its
      // queued functions stay valid.
      ctx.Adopt(std::move(sub));
    }
  }
  // Sections run in registration order, not file order, and ahead of the objects, so field codecs
  // can use what a section has set up.
  for (auto& [key, reader] : Sections()) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    LoadContext::Scope s(ctx, key);
    reader(*it, ctx);
  }
  Reader reader(ctx);
  for (const char* key : {"templates", "objects"}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    LoadContext::Scope s(ctx, key);
    if (!it->is_array()) ctx.Fail("an array of objects");
    // Templates go under the world's own templates root. They are not children of the holder, so
    // LoadText does not detach or wake them.
    GameObject* parent = std::string_view(key) == "templates" ? &ctx.world().templates() : &holder;
    for (std::size_t i = 0; i < it->size(); ++i) {
      LoadContext::Scope si(ctx, i);
      reader.ReadObject((*it)[i], parent);
    }
  }
}

}  // namespace

void Scene::LoadText(World& world, std::string_view text, const std::string& name, const std::string& baseDir) {
  // Parsing comes before any change to the world, so a syntax error in the main text leaves it
  // untouched.
  json doc = ParseText(text, name);
  LoadContext ctx(world, name, baseDir);
  // Scene objects are built under an inactive holder so nothing wakes before every field is read.
  GameObject& holder = world.CreateObject("(loading)");
  holder.SetActive(false);
  try {
    ReadDocument(doc, ctx, holder, 0);
  } catch (...) {
    // Removes the half-built objects together with their holder, then passes the original error
    // on.
    world.Destroy(holder);
    throw;
  }
  // Make the objects top-level first so paths resolve, but keep them asleep until references are set.
  std::vector<GameObject*> loaded;
  // The children are copied to a list first, because SetParent below changes the holder's child
  // list and would disturb a loop over it.
  for (Transform* t : holder.transform().children()) loaded.push_back(&t->gameObject());
  std::vector<bool> activeFlags;
  for (GameObject* o : loaded) {
    // The authored flag is saved before it is overwritten, and the object is switched off before
    // it leaves the inactive holder; detached while active, it would wake too early.
    activeFlags.push_back(o->activeSelf());
    o->SetActive(false);
    o->transform().SetParent(nullptr, false);
  }
  world.Destroy(holder);
  // The order is fixed: resolve references, check the required ones, then wake. Waking sooner
  // would let components run with references still unset.
  ctx.RunLater();
  ctx.CheckRequired();
  // Restores the authored flags, so an object written as inactive stays asleep.
  for (std::size_t i = 0; i < loaded.size(); ++i) loaded[i]->SetActive(activeFlags[i]);
}

// ---------------------------------------------------------------------------------------------
// Codecs.

void FieldCodec<bool>::Read(bool& v, const json& j, LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("true or false, got " + Describe(j));
  v = j.get<bool>();
}

void FieldCodec<int>::Read(int& v, const json& j, LoadContext& ctx) {
  // A number written with a fraction, such as 2.0, is refused even when its value is whole.
  if (!j.is_number_integer()) ctx.Fail("an integer, got " + Describe(j));
  // Unsigned values are compared as unsigned. Read as int64_t, 18446744073709551615 would become
  // -1 and seem to fit.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                           : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 j.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) ctx.Fail("an integer that fits 32 bits, got " + Describe(j));
  v = j.get<int>();
}

void FieldCodec<float>::Read(float& v, const json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("a number, got " + Describe(j));
  const double d = j.get<double>();
  // The range is tested as a double, before narrowing: 1e39 is refused here instead of overflowing
  // the float. The negated comparison would catch NaN as well.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
    ctx.Fail("a number within float range, got " + Describe(j));
  v = float(d);
}

void FieldCodec<std::string>::Read(std::string& v, const json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("a string, got " + Describe(j));
  v = j.get<std::string>();
}

void FieldCodec<Vec2>::Read(Vec2& v, const json& j, LoadContext& ctx) { ReadArray(&v.x, 2, j, ctx, "[x, y]"); }

void FieldCodec<Vec3>::Read(Vec3& v, const json& j, LoadContext& ctx) { ReadArray(&v.x, 3, j, ctx, "[x, y, z]"); }

void FieldCodec<Color>::Read(Color& v, const json& j, LoadContext& ctx) {
  if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    // The length is tested before s[0], and the digit search starts at 1 to pass over the "#".
    // After this check stoi meets only hex digits and cannot throw.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      ctx.Fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got " + Describe(j));
    // Channel i starts at character 1 + 2 * i. In "#ff8000", byte(1) takes "80" from position 3,
    // which is 128 / 255, about 0.5.
    auto byte = [&](int i) { return float(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.f; };
    v = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ctx.Fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got " + Describe(j));
  // With three numbers the last slot keeps its 1, so the colour is opaque.
  float c[4] = {1, 1, 1, 1};
  ReadArray(c, j.size(), j, ctx, "a colour [r, g, b(, a)] of numbers");
  v = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<Ref<GameObject>>::Read(Ref<GameObject>& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("an object path or null, got " + Describe(j));
  std::string path = j.get<std::string>();
  // The place is saved now, because the context's path has moved on by the time the queued
  // function runs.
  std::string where = ctx.where();
  // The address of the field itself is kept. A codec for a list must bring the list to its final
  // size before reading elements, or these pointers would dangle.
  Ref<GameObject>* target = &v;
  ctx.Later([&ctx, target, path, where] {
    try {
      *target = Ref<GameObject>(ctx.ResolveObject(path));
    } catch (const SceneError&) {
      // Replaces the error from ResolveObject, whose place would be the context's path at that
      // later moment, with the saved one.
      throw SceneError(ctx.file() + ": at " + where +
                       ": expected a reference to an existing object, but nothing is at \"" + path + "\"");
    }
  });
}

void ReadComponentRef(Ref<Component>& v, const json& j, LoadContext& ctx, const ClassInfo* wanted,
                      const std::function<bool(Component*)>& fits) {
  // Null leaves the reference as it was and queues nothing.
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("a component path (\"Object/Path:Class\") or null, got " + Describe(j));
  std::string path = j.get<std::string>();
  std::string where = ctx.where();
  // The wanted name serves only the error message; whether a component is acceptable is decided by
  // fits.
  std::string wantedName = wanted ? wanted->name : "";
  Ref<Component>* target = &v;
  ctx.Later([&ctx, target, path, where, wantedName, fits] {
    std::size_t colon = path.rfind(':');
    std::string objectPath = colon == std::string::npos ? path : path.substr(0, colon);
    GameObject* o =
        path.starts_with("@") ? ctx.world().FindTemplate(objectPath.substr(1)) : ctx.world().Find(objectPath);
    Component* found = nullptr;
    if (o) {
      // The first component that passes both tests wins. A class given after the colon must equal
      // the component's own class name, so naming a base class does not match a derived one.
      for (auto& c : o->components()) {
        bool named = colon == std::string::npos || c->Class().name == path.substr(colon + 1);
        if (named && fits(c.get())) {
          found = c.get();
          break;
        }
      }
    }
    // A missing object and a missing component share this error, and only the first adds that
    // nothing is there.
    if (!found) {
      std::string what = colon == std::string::npos ? (wantedName.empty() ? "a fitting component" : "a " + wantedName)
                                                    : "a " + path.substr(colon + 1);
      throw SceneError(ctx.file() + ": at " + where + ": expected " + what + " at \"" + objectPath + "\"" +
                       (o ? "" : ", but nothing is there"));
    }
    *target = Ref<Component>(found);
  });
}

// With JsonArrayElement, lets code that sees only the JSON library's forward declarations walk an
// array.
std::size_t JsonArraySize(const json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("an array, got " + Describe(j));
  return j.size();
}

// The index is not checked, so it must be below JsonArraySize.
const json& JsonArrayElement(const json& j, std::size_t i) { return j[i]; }

bool MethodBinding::Invoke() const {
  Component* c = target.get();
  // False means nothing was called: the binding was never set or its target is gone.
  if (!c || !method) return false;
  if (method->takesInt())
    method->callWithInt(*c, argument);
  else
    method->call(*c);
  return true;
}

void FieldCodec<MethodBinding>::Read(MethodBinding& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) return;
  // Presence is tested before the type, because operator[] on a const json must not be given a
  // missing key.
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["target"].is_string() ||
      !j["method"].is_string())
    ctx.Fail("a binding {\"target\": \"Object:Class\", \"method\": \"Name\"}, got " + Describe(j));
  std::string path = j["target"].get<std::string>();
  std::string method = j["method"].get<std::string>();
  std::string where = ctx.where();
  // Whether an argument is allowed depends on the method, which is known only after the target is
  // resolved, so the flag is carried into the queued function.
  bool hasArgument = j.contains("argument");
  if (hasArgument) {
    if (!j["argument"].is_number_integer()) {
      LoadContext::Scope s(ctx, "argument");
      ctx.Fail("an integer, got " + Describe(j["argument"]));
    }
    v.argument = j["argument"].get<int>();
  }
  // Both queued functions need this reference after Read has returned. It is shared because
  // std::function requires a copyable callable.
  auto holder = std::make_shared<Ref<Component>>();
  // The filter accepts any component, so a target without ":Class" binds to the first one on the
  // object.
  ReadComponentRef(*holder, j["target"], ctx, nullptr, [](Component*) { return true; });
  MethodBinding* target = &v;
  // Queued after the lookup above, so holder is already filled when this runs.
  ctx.Later([&ctx, holder, target, method, where, hasArgument] {
    Component* c = holder->get();
    const MethodInfo* m = c ? c->Class().FindMethod(method) : nullptr;
    if (!m)
      throw SceneError(ctx.file() + ": at " + where + "/method: expected a method of " +
                       (c ? c->Class().name : "the target") + ", but it has no \"" + method + "\"");
    std::string handler = c->Class().name + "." + method;
    // An argument must be present exactly when the method takes one. This lets Invoke choose its
    // call by takesInt alone.
    if (hasArgument && !m->takesInt())
      throw SceneError(ctx.file() + ": at " + where + "/argument: expected no argument, as " + handler + " takes none");
    if (!hasArgument && m->takesInt())
      throw SceneError(ctx.file() + ": at " + where + ": expected an \"argument\", as " + handler +
                       " takes an integer");
    // The binding gets its target and method only after all checks pass. The method pointer leads
    // into the class's ClassInfo, which StaticClass keeps for the life of the program.
    target->target = *holder;
    target->method = m;
  });
}

}  // namespace sb
