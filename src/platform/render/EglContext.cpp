/*
 * Creates an OpenGL context that needs neither window nor surface, through EGL; in the browser
 * build it always reports failure instead. Create runs Open, which finds a display, initializes
 * it, creates the context, makes it current and only then checks its version. A step that fails
 * fills the error text and ends the chain, and the half-built object's destructor cleans up
 * whatever was reached.
 */
#include "platform/render/EglContext.h"

#ifdef __EMSCRIPTEN__
// The browser has no offscreen context apart from a page's canvas: headless pictures are a desktop feature.
namespace sb {

std::unique_ptr<EglContext> EglContext::Create(std::string& error, GlApi) {
  error = "no offscreen context in the browser";
  return nullptr;
}
EglContext::~EglContext() = default;
bool EglContext::MakeCurrent() { return false; }
std::string EglContext::description() const { return "none"; }

}  // namespace sb
#else
#include <dlfcn.h>
#include <epoxy/egl.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GlInfo.h"

namespace sb {

namespace {

// Matches whole names in a space-separated list, since one extension name can be the beginning of
// another. A null list, which EGL returns when the query itself is unsupported, counts as having
// no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
    // At the start of the list the first test short-circuits, so p[-1] is never read before the
    // string.
    bool starts = p == list || p[-1] == ' ';
    bool ends = p[n] == ' ' || p[n] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

// libepoxy aborts the process when libEGL is missing, so look for it first.
bool EglLibraryPresent() {
  void* lib = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return false;
  // This was only a probe, so the handle is given back.
  dlclose(lib);
  return true;
}

// Mesa's surfaceless platform first (software rendering works everywhere), then the first EGL
// device (drivers without the Mesa extension, e.g. on a headless GPU server).
EGLDisplay OpenDisplay() {
  // Asking without a display returns the client extensions, which decide how a display may be
  // obtained at all.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // This extension provides eglGetPlatformDisplayEXT, which both routes below call.
  if (!HasExtension(client, "EGL_EXT_platform_base")) return EGL_NO_DISPLAY;
  if (HasExtension(client, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY) return d;
  }
  if (HasExtension(client, "EGL_EXT_platform_device") && HasExtension(client, "EGL_EXT_device_enumeration")) {
    EGLDeviceEXT device;
    EGLint count = 0;
    // Room for one device is enough, because only the first is used.
    if (eglQueryDevicesEXT(1, &device, &count) && count > 0)
      return eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
  }
  return EGL_NO_DISPLAY;
}

EGLConfig ChooseConfig(EGLDisplay display, GlApi api) {
  // With this extension a context can be created without a config. Nothing is drawn to an EGL
  // surface, so no pixel format has to be chosen.
  if (HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) return EGL_NO_CONFIG_KHR;
  const EGLint attribs[] = {EGL_RENDERABLE_TYPE, api == GlApi::Es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, attribs, &config, 1, &count) || count == 0) return nullptr;
  return config;
}

// EGL keeps one current context per client API and thread: say which one a call is about.
bool BindApi(GlApi api) { return eglBindAPI(api == GlApi::Es ? EGL_OPENGL_ES_API : EGL_OPENGL_API); }

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& error, GlApi api) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<EglContext> context(new EglContext());
  if (!context->Open(api, error)) return nullptr;
  log::Info("render: offscreen context {}", context->description());
  return context;
}

bool EglContext::Open(GlApi api, std::string& error) {
  // The comma operator sets the error text and then returns false; the other failures in this
  // method use the same form.
  if (!EglLibraryPresent()) return error = "render: no EGL library (libEGL.so.1) found", false;
  EGLDisplay display = OpenDisplay();
  if (display == EGL_NO_DISPLAY)
    return error = "render: no EGL display without a window system (Mesa surfaceless or EGL device)", false;
  if (!eglInitialize(display, nullptr, nullptr))
    return error = fmt::format("render: eglInitialize failed (0x{:x})", eglGetError()), false;
  // Stored only once initialization has succeeded, so after an earlier failure the destructor sees
  // null and makes no EGL calls.
  display_ = display;
  if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
    return error = "render: the EGL display cannot make a context current without a surface", false;
  if (!CreateContext(api, error)) return false;
  if (!MakeCurrent()) return error = "render: cannot make the offscreen context current", false;
  // These queries read the current context, so they must come after MakeCurrent. The API is
  // compared too, because a context of the other kind would need different shader headers.
  if (!gl::CanRender() || gl::CurrentApi() != api)
    return error = "render: the offscreen context is not " + gl::RequiredVersion(api) + ": " + description(), false;
  return true;
}

bool EglContext::CreateContext(GlApi api, std::string& error) {
  // Remembered before anything can fail, since MakeCurrent and the destructor bind this API again.
  api_ = api;
  bool es = api == GlApi::Es;
  // eglCreateContext creates a context for whichever API is bound on this thread, so the binding
  // comes first.
  if (!BindApi(api))
    return error = fmt::format("render: the EGL display offers no {}", es ? "OpenGL ES" : "desktop OpenGL"), false;
  EGLConfig config = ChooseConfig(display_, api);
  const EGLint core[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint gles[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, es ? gles : core);
  if (!context_)
    return error = fmt::format("render: no {} context from EGL (0x{:x})", gl::RequiredVersion(api), eglGetError()),
           false;
  return true;
}

EglContext::~EglContext() {
  if (!display_) return;
  BindApi(api_);
  // EGL delays destroying a context that is still current, so it is released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // No eglTerminate: every context of the process shares the one display handle.
}

bool EglContext::MakeCurrent() {
  // Another context may have switched the thread to the other API since the last call.
  BindApi(api_);
  if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return true;
  log::Error("render: eglMakeCurrent failed (0x{:x})", eglGetError());
  return false;
}

std::string EglContext::description() const { return gl::ContextDescription(); }

}  // namespace sb
#endif  // __EMSCRIPTEN__
