/*
 * Lists the GL entry points once, as macros that apply a given X to every entry, and generates a
 * struct of function pointers from those lists. Load expands the same lists to fill the struct, so
 * one new line in a list both declares and loads a function. Load has to succeed, with the context
 * current, before anything is called through Gl(); until then the pointers are null.
 * GL_GLES_PROTOTYPES must be set to 0 ahead of gl3.h: the header then leaves out the function
 * declarations but keeps the PFN pointer types, so a direct call to glClear does not compile.
 */
#pragma once
// The OpenGL ES 3.0 calls the renderer uses, loaded through the window library at context
// creation. Only the renderer's own .cpp files include this header. Keeping our own table
// (instead of linking the entry points) means nothing beyond ES 3.0 can slip in unnoticed.

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace Platform {

// X(type, member, gl name) for every entry point in the table.
#define QUIVER_GL_FUNCTIONS(X)                                                              \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                           \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                     \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                              \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                        \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf, glClearDepthf)                                     \
    X(PFNGLCLEARSTENCILPROC, ClearStencil, glClearStencil)                                  \
    X(PFNGLCLEARPROC, Clear, glClear)                                                       \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                    \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                 \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                           \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                                           \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                              \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                           \
    X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                   \
    X(PFNGLSTENCILFUNCPROC, StencilFunc, glStencilFunc)                                     \
    X(PFNGLSTENCILOPPROC, StencilOp, glStencilOp)                                           \
    X(PFNGLSTENCILMASKPROC, StencilMask, glStencilMask)                                     \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                        \
    X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)                                        \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                    \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                  \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                      \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                               \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                  \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                  \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                               \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                        \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                        \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)             \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                        \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                  \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced, glDrawArraysInstanced)             \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)       \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                            \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                        \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                               \
    X(PFNGLTEXSTORAGE2DPROC, TexStorage2D, glTexStorage2D)                                  \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                            \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                         \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)    \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                      \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                      \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)

// Entry points of ES 3.0 that a context may still lack (a browser's WebGL 2 has no program
// binaries): null when missing, and every caller checks.
#define QUIVER_GL_OPTIONAL_FUNCTIONS(X)                                \
    X(PFNGLGETPROGRAMBINARYPROC, GetProgramBinary, glGetProgramBinary) \
    X(PFNGLPROGRAMBINARYPROC, ProgramBinary, glProgramBinary)          \
    X(PFNGLPROGRAMPARAMETERIPROC, ProgramParameteri, glProgramParameteri)

// The loaded entry points; every member of QUIVER_GL_FUNCTIONS is non-null after a successful
// Load, those of QUIVER_GL_OPTIONAL_FUNCTIONS where the context has them.
struct GlFunctions {
// Turns one list entry into one member: X(PFNGLCLEARPROC, Clear, glClear) becomes "PFNGLCLEARPROC
// Clear = nullptr;", which callers use as Gl().Clear(...). The third argument goes unused here;
// Load makes a string of it for the lookup, so it has to be the exact GL name. The type has to
// belong to that same function, because Load casts whatever address it gets to it and the compiler
// cannot notice a mismatch: a wrong type would show only as a bad call at run time.
#define QUIVER_GL_MEMBER(type, member, name) type member = nullptr;
    // Both lists expand to the same kind of member, so a declaration does not tell whether its
    // pointer may be null after Load; only the list it came from does. Moving an entry from the
    // required list to the optional one makes Load succeed without it, and each of its callers
    // then needs a null check. The members are plain pointers, so the struct copies by value,
    // which Load relies on to replace the whole table in one assignment, and destroying a copy
    // releases nothing in GL. A name may stand in only one of the lists, since a second entry
    // would declare the member twice.
    QUIVER_GL_FUNCTIONS(QUIVER_GL_MEMBER)
    QUIVER_GL_OPTIONAL_FUNCTIONS(QUIVER_GL_MEMBER)
#undef QUIVER_GL_MEMBER

    // Fills the table from the current context through resolve (the window library's lookup);
    // false with error naming the first missing entry point.
    bool Load(void* (*resolve)(const char* name), std::string& error);
};

// The table of the current context. The renderer has one context at a time.
GlFunctions& Gl();

}  // namespace Platform
