#include "platform/render/GlProgram.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlHeaders.h"
#include "platform/render/GlInfo.h"
#include "platform/render/GlShaders.h"

namespace sb {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing zero and is 0 when there is no log, so at least one
  // byte is kept. Returning through c_str() drops the padding.
  std::string text(size_t(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.c_str();
}

// The body gets the version line of the current context's API and the program's defines in front of it.
GLuint Compile(GLenum stage, const char* body, const std::string& defines, std::string& error) {
  std::string header = gl::ShaderHeader(
      gl::CurrentApi(), stage == GL_VERTEX_SHADER ? gl::ShaderStage::Vertex : gl::ShaderStage::Fragment);
  const char* parts[] = {header.c_str(), defines.c_str(), body};
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  error = InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(const char* name, const char* vertex, const char* fragment,
                                             std::string& error, const std::string& defines) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, log);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, defines, log) : 0;
  if (!vs || !fs) {
    glDeleteShader(vs);
    error = fmt::format("render: shader '{}' does not compile: {}", name, log);
    return nullptr;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Detached, the shaders go now: a linked program needs them no more, and drivers keep their
  // compiled forms for as long as they stay attached.
  glDetachShader(id, vs);
  glDetachShader(id, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok) return std::unique_ptr<GlProgram>(new GlProgram(id));
  error = fmt::format("render: shader '{}' does not link: {}", name, InfoLog(id, true));
  glDeleteProgram(id);
  return nullptr;
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }
// Gives -1 for a name that is not an active uniform, for example one the GLSL compiler removed as
// unused. The glUniform calls silently ignore -1, so setting such a uniform does nothing.
int GlProgram::Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
void GlProgram::Set(const char* u, const Mat4& m) const {
  // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* u, Vec3 v) const { glUniform3f(Location(u), v.x, v.y, v.z); }
void GlProgram::Set(const char* u, Vec2 v) const { glUniform2f(Location(u), v.x, v.y); }
void GlProgram::Set(const char* u, int v) const { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) const { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, Vec4 v) const { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }

}  // namespace sb
