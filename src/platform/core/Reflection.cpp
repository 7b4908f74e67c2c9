/*
 * Looks up reflection data: copies of template objects, fields and methods by name, and classes by
 * name. The class map is shared by the whole process, guarded by one mutex, and stores pointers
 * without owning them, so a registered ClassInfo must outlive its entry.
 */
#include "platform/core/Reflection.h"

#include <map>
#include <mutex>

namespace sb {

// An object that was not copied comes back unchanged, so a reference leading outside the template
// keeps its target.
GameObject* RefRemap::Map(GameObject* o) const {
  auto it = objects_.find(o);
  return it == objects_.end() ? o : it->second;
}

Component* RefRemap::Map(Component* c) const {
  auto it = components_.find(c);
  return it == components_.end() ? c : it->second;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& Classes() {
  static std::map<std::string, const ClassInfo*, std::less<>> classes;
  return classes;
}
std::mutex gClassesMutex;
}  // namespace

void ClassRegistry::Add(const ClassInfo& info) {
  std::lock_guard lock(gClassesMutex);
  Classes()[info.name] = &info;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
  std::lock_guard lock(gClassesMutex);
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second;
}

}  // namespace sb
