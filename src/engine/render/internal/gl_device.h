#pragma once
// Private to the GL backend: shader programs, the GPU copies of textures and meshes (made on
// first use, refreshed when their version changes, freed once their owner is gone) and the
// streamed buffers that particles, shadows and the 2D overlay are drawn from.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/internal/gl_functions.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace engine::render::gldev {

/// The GL state the passes set over and over (capabilities, depth writes, winding, blending, the
/// program, the texture on unit 0, the vertex array), with the calls that would change nothing
/// left out. Every change of these goes through it; Invalidate() when something else (the
/// developer overlay, a driver's reset) may have changed them, and the next call of each is made.
class StateCache {
 public:
  void Invalidate();
  void Set(GLenum capability, bool on);
  void DepthMask(bool on);
  void FrontFace(GLenum mode);
  void BlendFunc(GLenum src, GLenum dst, GLenum srcAlpha, GLenum dstAlpha);
  void UseProgram(GLuint id);
  void BindTexture(GLuint id);
  void BindVertexArray(GLuint id);

 private:
  // -1: not known. Capabilities: blend, depth test, cull face, scissor test, polygon offset fill.
  int caps_[5] = {-1, -1, -1, -1, -1};
  int depthMask_ = -1;
  GLint frontFace_ = -1;
  GLint blend_[4] = {-1, -1, -1, -1};
  GLint program_ = -1, texture_ = -1, vertexArray_ = -1;
};

/// The one GL context's state cache.
StateCache& State();

/// The line every shader source starts with: "#version 330 core" or "#version 300 es" + precision.
std::string ShaderHeader(bool es);

class Program {
 public:
  /// Compiles and links; false and the compiler's log on failure.
  bool Build(const std::string& header, const char* vertex, const char* fragment, std::string* error);
  void Release();
  void Use() const { State().UseProgram(id_); }
  /// The location of a uniform (-1 when the program has none of that name). Looked up in GL
  /// once a program and name: a draw's uniforms are found by the text's address, without hashing
  /// it, so pass the same literal each time.
  GLint U(const char* name);

 private:
  GLuint id_ = 0;
  std::vector<std::pair<const char*, GLint>> uniforms_;
};

class TextureCache {
 public:
  /// The GL texture for t, uploaded now if it is new or changed.
  GLuint Get(const TexturePtr& t);
  /// A 1x1 white texture for untextured draws.
  GLuint White();
  /// Frees the GPU copies of textures nobody holds any more.
  void Sweep();
  void ReleaseAll();
  float maxAnisotropy = 0;

 private:
  struct Entry {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    std::uint64_t version = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::size_t vertexBytes = 0, indexBytes = 0;
  GLsizei indexCount = 0;
  GLenum mode = GL_TRIANGLES;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> owner;
};

class MeshCache {
 public:
  /// The GPU copy of m, uploaded now if it is new or changed; nullptr for an empty mesh.
  const GpuMesh* Get(const MeshPtr& m);
  void Sweep();
  void ReleaseAll();

 private:
  void Upload(const Mesh& m, GpuMesh& g);
  std::unordered_map<const Mesh*, GpuMesh> entries_;
  std::vector<float> scratch_;
};

/// A vertex array fed fresh every draw: floats with the given attribute layout and 32-bit
/// indices.
class StreamBuffer {
 public:
  struct Attribute {
    GLuint location;
    GLint components;
  };
  void Init(std::vector<Attribute> layout);
  void Draw(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices, GLenum mode);
  /// Uploads once, then draw ranges of it.
  void Upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
  void DrawRange(std::uint32_t firstIndex, std::uint32_t count, GLenum mode);
  void Release();

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vboBytes_ = 0, iboBytes_ = 0;
  GLsizei stride_ = 0;
};

}  // namespace engine::render::gldev
