/*
 * Looks up each listed entry point by name and keeps the results in one process-wide table that
 * Gl() hands out.
 */
#include "platform/render/gl/GlFunctions.h"

namespace Platform {

bool GlFunctions::Load(void* (*resolve)(const char* name), std::string& error) {
    // Filled locally and copied over the table only at the end, so a missing required entry point
    // leaves the old table untouched.
    GlFunctions loaded;
#define QUIVER_GL_LOAD(type, member, name)                        \
    loaded.member = reinterpret_cast<type>(resolve(#name));       \
    if (!loaded.member) {                                         \
        error = "the OpenGL ES entry point " #name " is missing"; \
        return false;                                             \
    }
    QUIVER_GL_FUNCTIONS(QUIVER_GL_LOAD)
#undef QUIVER_GL_LOAD
#define QUIVER_GL_LOAD_OPTIONAL(type, member, name) loaded.member = reinterpret_cast<type>(resolve(#name));
    QUIVER_GL_OPTIONAL_FUNCTIONS(QUIVER_GL_LOAD_OPTIONAL)
#undef QUIVER_GL_LOAD_OPTIONAL
    *this = loaded;
    return true;
}

GlFunctions& Gl() {
    static GlFunctions table;
    return table;
}

}  // namespace Platform
