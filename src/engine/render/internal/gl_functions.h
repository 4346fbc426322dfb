/*
 * Keeps one table of GL functions and expands it into a function pointer for each row, so the
 * declarations can't drift from the list. The order of use is CountCalls or TimeCalls first if
 * wanted, then Load with a context current, then calls through the pointers. Since callers go
 * through pointers, Load can put a counting or timing step in front of the driver without any
 * change at the call sites. Much of the included GL header is needed just for its types and
 * constants.
 */
#pragma once
// Private to the GL backend: the OpenGL (3.3 core / ES 3.0) entry points it uses, loaded through
// SDL_GL_GetProcAddress once a context is current. Called as gl::Clear(...), never glClear, so
// nothing here depends on how the platform's GL library exports its symbols.
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Each row gives the pointer's type, its name inside the gl namespace and the GL symbol. To use
// the table, define a macro of three parameters, pass it as X, then undefine it. To add a
// function, add a row, and end every row but the last with a backslash or the table is cut short.
// The rows exist in both desktop 3.3 core and ES 3.0. Keep it so: Load treats a missing name as
// failure, so a desktop-only function such as glPolygonMode could stop the renderer from starting
// on ES.
#define HF_GL_FUNCTIONS(X)                                                         \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                                    \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                              \
  X(PFNGLGETFLOATVPROC, GetFloatv, glGetFloatv)                                    \
  X(PFNGLGETERRORPROC, GetError, glGetError)                                       \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                       \
  X(PFNGLSCISSORPROC, Scissor, glScissor)                                          \
  X(PFNGLENABLEPROC, Enable, glEnable)                                             \
  X(PFNGLDISABLEPROC, Disable, glDisable)                                          \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                 \
  X(PFNGLCLEARPROC, Clear, glClear)                                                \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)            \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                    \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                    \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                       \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                    \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)                        \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                              \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                     \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                              \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                 \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                        \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                        \
  X(PFNGLTEXPARAMETERFPROC, TexParameterf, glTexParameterf)                        \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                        \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                              \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                        \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                 \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                 \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                        \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                  \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)         \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                  \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)      \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                           \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                           \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                        \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                              \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)               \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                           \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                        \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                           \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)            \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                        \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                 \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)         \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)         \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                    \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                    \
  X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                    \
  X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                    \
  X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                    \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv)               \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)               \
  X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                           \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                  \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)         \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                  \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)               \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)      \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)               \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample, glRenderbufferStorageMultisample) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)                  \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                 \
  X(PFNGLFINISHPROC, Finish, glFinish)                                             \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)   \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers, glDrawBuffers)                              \
  X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)

namespace engine::render::gl {

// Turns the row for Clear into "extern PFNGLCLEARPROC Clear;". The symbol column isn't used here;
// it is there for expansions that need the driver's own name. Being extern, these lines reserve no
// storage: each pointer needs exactly one definition, in a single source file, or the program
// won't link.
#define HF_GL_DECLARE(type, name, symbol) extern type name;
// The helper macro is undefined right after this expansion, while HF_GL_FUNCTIONS stays defined
// for files that include this one and want to expand the table their own way. The pointers are
// plain globals shared by the whole backend, so they serve one set of loaded functions at a time.
HF_GL_FUNCTIONS(HF_GL_DECLARE)
#undef HF_GL_DECLARE

/// Loads every entry point from the current context. false and the first missing name on failure.
bool Load(std::string* missing);

/// Counting the calls made through these entry points (for the renderer's GL-calls report):
/// switched on before Load, since Load puts the counting in front of the driver's functions.
void CountCalls(bool on);
/// Calls so far, in all and per entry point (most called first; the ones never called left out).
std::uint64_t CallCount();
// Returned by value, so a report can hold on to the list while further calls are counted.
std::vector<std::pair<std::string, std::uint64_t>> CallCounts();
// Call it at the start of a stretch to be measured, so that the counts read at its end cover that
// stretch alone.
void ResetCallCounts();
/// Timing the calls the same way (switched on before Load): the seconds spent inside the
/// driver's functions so far.
void TimeCalls(bool on);
// A running total, so the cost of a stretch is the difference of two readings: 1.50 before and
// 1.75 after means 0.25 seconds. This is time the calling thread spends in the calls, not the time
// the GPU works: GL queues most drawing and returns early. Calls that wait for the GPU, such as
// Finish or a ReadPixels into memory, include that wait and can look costly for work queued
// earlier.
double DriverSeconds();

}  // namespace engine::render::gl
