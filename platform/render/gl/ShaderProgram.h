#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.

#include <string>

#include "platform/core/Math.h"
#include "platform/render/gl/GlFunctions.h"

namespace Platform {

class ProgramBinaryCache;

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the two stages (attribute i bound to attributes[i]); false with error
    // holding the name and the compiler's log when either fails. With a cache, a binary kept by
    // an earlier launch on this driver is used instead when the driver accepts it, and a program
    // built from source is kept for the next launch.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::initializer_list<const char*> attributes, std::string& error, ProgramBinaryCache* cache = nullptr);
    // Makes the program current.
    void Use() const;
    // The location of a uniform, or -1 when the program has none of that name.
    GLint Uniform(const char* name) const;

    // Setters for the current program; a location of -1 is ignored, as GL does.
    static void Set(GLint location, float value);
    static void Set(GLint location, int value);
    static void Set(GLint location, const Vec2& value);
    static void Set(GLint location, const Vec3& value);
    static void Set(GLint location, const Vec4& value);
    static void Set(GLint location, const Mat4& value);

private:
    GLuint _program = 0;
};

}  // namespace Platform
