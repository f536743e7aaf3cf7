// Leak checking for a process that loads the system's GL: Mesa's software driver keeps allocations for the life
// of the process and is unloaded with the context, after which the leak report can no longer name it. The driver
// is pinned here so its frames keep their names, and those allocations are left out of the report; everything of
// our own is still checked.
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct PinGlDriver {
    PinGlDriver() {
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
} pin;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libSDL2\n"
           "leak:libdbus\n";
}
