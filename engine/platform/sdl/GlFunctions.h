/*
 * Keeps one list of GL entry points and expands it wherever something is needed for each of them:
 * here it declares the members of a pointer table, and in LoadGlFunctions it looks each one up by
 * name. The table starts out null, so a successful load must come before the first call through
 * it. The device holds the table in a shared KS_GL_CONTEXT and hands that to each texture it
 * makes, so both have the same pointers. When the device goes, it clears the shared flag before it
 * deletes the context.
 */
#pragma once
// The OpenGL 3.3 core entry points the GL device uses, loaded once through SDL with the
// context current. Only the GL device and its textures include this header.

#include <GL/glcorearb.h>

namespace KAV {

// X(pointer type, member name, GL name)
#define KAV_GL_FUNCTIONS(X)                                                                        \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                     \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                            \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                     \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                           \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                        \
    X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc)                                                  \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                  \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                  \
    X(PFNGLSTENCILMASKPROC, StencilMask, glStencilMask)                                            \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                                                  \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                               \
    X(PFNGLCLEARDEPTHPROC, ClearDepth, glClearDepth)                                               \
    X(PFNGLCLEARSTENCILPROC, ClearStencil, glClearStencil)                                         \
    X(PFNGLCLEARPROC, Clear, glClear)                                                              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                            \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                   \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                      \
    X(PFNGLGENSAMPLERSPROC, GenSamplers, glGenSamplers)                                            \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers, glDeleteSamplers)                                   \
    X(PFNGLBINDSAMPLERPROC, BindSampler, glBindSampler)                                            \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri, glSamplerParameteri)                          \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                      \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                             \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                      \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                          \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                      \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                  \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                               \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                               \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                               \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                      \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)        \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)

// A member exists exactly when the list has a row for it, so a new GL function needs just one row
// and the loader picks it up. A row also makes its function required: a null lookup makes
// LoadGlFunctions return false, and KCGlRenderDevice::Create then gives up the device. The device
// looks up glDrawArrays, glUniform1f, glSamplerParameterf and glGetFloatv itself, in
// LoadDrawFunctions, so they have no member here.
struct KS_GL_FUNCTIONS {
// The third argument goes unused here; the loader turns it into the string it looks up. The row
// for glClear becomes "PFNGLCLEARPROC Clear = nullptr;" in this struct.
#define KAV_GL_DECLARE_MEMBER(type, member, name) type member = nullptr;
    // After a failed load some members can still be null, which is why the device's destructor
    // calls its delete functions only when m_functionsLoaded is set.
    KAV_GL_FUNCTIONS(KAV_GL_DECLARE_MEMBER)
#undef KAV_GL_DECLARE_MEMBER
};

// Fills every pointer from the current context. False when any entry point is missing.
[[nodiscard]] bool LoadGlFunctions(KS_GL_FUNCTIONS& gl);

// What the device shares with its textures: the entry points, and whether the context they
// belong to still exists (a texture that outlives its device must not call into GL).
struct KS_GL_CONTEXT {
    // Held by value, so the pointers last as long as the last shared_ptr to this struct, beyond
    // the device if a texture still holds one. They are not reset when the context is deleted:
    // from then on they are non-null but unusable, so a null test cannot replace a look at the
    // flag below.
    KS_GL_FUNCTIONS gl;
    bool alive = true;
};

} // namespace KAV
