#pragma once
// A linked GLSL program (GL backend only; GL names kept as plain unsigned ints here).
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sb {

class GlProgram {
 public:
  // Null with `error` holding the compiler's log when a stage does not compile or link. `defines`
  // ("#define NAME value" lines) go in front of both stages' bodies.
  static std::unique_ptr<GlProgram> Create(const char* name, const char* vertex, const char* fragment,
                                           std::string& error, const std::string& defines = {});
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  void Set(const char* uniform, const Mat4& m) const;
  void Set(const char* uniform, Vec3 v) const;
  void Set(const char* uniform, Vec2 v) const;
  void Set(const char* uniform, int v) const;
  void Set(const char* uniform, float v) const;
  void Set(const char* uniform, Vec4 v) const;

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  int Location(const char* uniform) const;

  unsigned id_ = 0;
};

}  // namespace sb
