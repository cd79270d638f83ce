/*
 * Turns a vertex and a fragment source into a linked GL program, or has a cache fill the program
 * from a stored binary. Build works on local GL objects and swaps the result into _program only on
 * success, so a failed build leaves an earlier program usable. Uniform asks that stored program
 * for its locations, while the Set overloads write to whichever program is current, so Use has to
 * come before them.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/gl/ProgramBinaryCache.h"

namespace Platform {
namespace {

// GL counts the terminating null in the length, so a log of 10 characters reports 11. With no log
// it reports 0, and the single zeroed byte then makes the result an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    Gl().GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    Gl().GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    Gl().GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    Gl().GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Gives a shader the caller must delete, or 0 with error filled in and nothing left to free.
GLuint Compile(GLenum stage, const char* source, const std::string& name, std::string& error) {
    const GLuint shader = Gl().CreateShader(stage);
    Gl().ShaderSource(shader, 1, &source, nullptr);
    Gl().CompileShader(shader);
    GLint ok = GL_FALSE;
    Gl().GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + ShaderLog(shader);
        Gl().DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) Gl().DeleteProgram(_program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::initializer_list<const char*> attributes, std::string& error,
                          ProgramBinaryCache* cache) {
    const bool cached = cache && cache->Usable();
    const std::uint64_t key = cached ? ProgramBinaryCache::KeyOf(name, vertexSource, fragmentSource, attributes) : 0;
    if (cached) {
        // Load needs a program object to fill. When it fails, that object is dropped and the build
        // goes on from source, so a cache miss is not an error.
        const GLuint kept = Gl().CreateProgram();
        if (cache->Load(kept, key)) {
            if (_program) Gl().DeleteProgram(_program);
            _program = kept;
            return true;
        }
        Gl().DeleteProgram(kept);
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fragment) {
        Gl().DeleteShader(vertex);
        return false;
    }
    const GLuint program = Gl().CreateProgram();
    Gl().AttachShader(program, vertex);
    Gl().AttachShader(program, fragment);
    // Locations take effect at the next link, so they are bound before LinkProgram. {"aPosition",
    // "aUv", "aColor"} get 0, 1 and 2, the indices a vertex layout must use.
    GLuint index = 0;
    for (const char* attribute : attributes) Gl().BindAttribLocation(program, index++, attribute);
    // The hint, too, counts only for a link that comes after it.
    if (cached) Gl().ProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    Gl().LinkProgram(program);
    // GL only marks an attached shader for deletion and frees it with the program, so this is
    // right whether or not the link succeeded.
    Gl().DeleteShader(vertex);
    Gl().DeleteShader(fragment);
    GLint ok = GL_FALSE;
    Gl().GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the " + name + " shader program does not link: " + ProgramLog(program);
        Gl().DeleteProgram(program);
        return false;
    }
    if (cached) cache->Store(program, key);
    if (_program) Gl().DeleteProgram(_program);
    _program = program;
    return true;
}

void ShaderProgram::Use() const { Gl().UseProgram(_program); }

GLint ShaderProgram::Uniform(const char* name) const { return Gl().GetUniformLocation(_program, name); }

void ShaderProgram::Set(GLint location, float value) { Gl().Uniform1f(location, value); }
void ShaderProgram::Set(GLint location, int value) { Gl().Uniform1i(location, value); }
void ShaderProgram::Set(GLint location, const Vec2& value) { Gl().Uniform2f(location, value.x, value.y); }
void ShaderProgram::Set(GLint location, const Vec3& value) { Gl().Uniform3f(location, value.x, value.y, value.z); }
void ShaderProgram::Set(GLint location, const Vec4& value) {
    Gl().Uniform4f(location, value.x, value.y, value.z, value.w);
}
// No transpose: glm stores matrices column by column, as GL reads them.
void ShaderProgram::Set(GLint location, const Mat4& value) {
    Gl().UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Platform
