/*
 * Sits between the renderer and raw GL: it skips state changes that are already in force, builds
 * shader programs, and turns engine textures, meshes and streamed geometry into GPU objects.
 * Programs, caches and buffers bind through one shared state record, so a bind made directly
 * leaves that record wrong until it is invalidated. The texture and mesh caches look objects up by
 * address, check that the owner is still alive, and upload again when its version differs from the
 * one last sent. Deleting a program, texture or vertex array also resets the record. The GL
 * functions must be loaded and their context current first.
 */
#include "engine/render/internal/gl_device.h"

#include <algorithm>
#include <cstring>

namespace engine::render::gldev {

// Build puts this ahead of both stages, because GLSL wants #version before any other code. ES
// fragment shaders have no default float precision, so the ES text has to state one.
std::string ShaderHeader(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
}

// ---- state ----

namespace {
// Gives the slot in caps_, or -1 for a capability that is not tracked.
int CapIndex(GLenum capability) {
  switch (capability) {
    case GL_BLEND: return 0;
    case GL_DEPTH_TEST: return 1;
    case GL_CULL_FACE: return 2;
    case GL_SCISSOR_TEST: return 3;
    case GL_POLYGON_OFFSET_FILL: return 4;
    default: return -1;
  }
}
}  // namespace

// One record for the whole process, so it can describe only one context at a time.
StateCache& State() {
  static StateCache state;
  return state;
}

// Makes no GL call: only what is remembered is dropped, while the driver keeps its state.
void StateCache::Invalidate() { *this = StateCache(); }

void StateCache::Set(GLenum capability, bool on) {
  const int i = CapIndex(capability);
  // An untracked capability skips this test, so its call goes out each time.
  if (i >= 0 && caps_[i] == static_cast<int>(on)) return;
  if (on)
    gl::Enable(capability);
  else
    gl::Disable(capability);
  if (i >= 0) caps_[i] = on;
}

void StateCache::DepthMask(bool on) {
  if (depthMask_ == static_cast<int>(on)) return;
  gl::DepthMask(on ? GL_TRUE : GL_FALSE);
  depthMask_ = on;
}

void StateCache::FrontFace(GLenum mode) {
  if (frontFace_ == static_cast<GLint>(mode)) return;
  gl::FrontFace(mode);
  frontFace_ = static_cast<GLint>(mode);
}

void StateCache::BlendFunc(GLenum src, GLenum dst, GLenum srcAlpha, GLenum dstAlpha) {
  // The four factors are compared as one block, so a change in the alpha pair alone still reaches
  // GL.
  const GLint want[4] = {static_cast<GLint>(src), static_cast<GLint>(dst), static_cast<GLint>(srcAlpha),
                         static_cast<GLint>(dstAlpha)};
  if (std::memcmp(want, blend_, sizeof want) == 0) return;
  gl::BlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
  std::memcpy(blend_, want, sizeof want);
}

void StateCache::UseProgram(GLuint id) {
  if (program_ == static_cast<GLint>(id)) return;
  gl::UseProgram(id);
  program_ = static_cast<GLint>(id);
}

// One name is remembered, not one per texture unit. After a switch of the active unit, asking for
// the same id would bind nothing there.
void StateCache::BindTexture(GLuint id) {
  if (texture_ == static_cast<GLint>(id)) return;
  gl::BindTexture(GL_TEXTURE_2D, id);
  texture_ = static_cast<GLint>(id);
}

void StateCache::BindVertexArray(GLuint id) {
  if (vertexArray_ == static_cast<GLint>(id)) return;
  gl::BindVertexArray(id);
  vertexArray_ = static_cast<GLint>(id);
}

// ---- programs ----

namespace {
// Returns 0 on failure, with the driver's log in error if the caller gave one; the failed shader
// object is already deleted by then.
GLuint Compile(GLenum type, const std::string& source, std::string* error) {
  GLuint s = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(s, 1, &text, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

bool Program::Build(const std::string& header, const char* vertex, const char* fragment, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  id_ = gl::CreateProgram();
  gl::AttachShader(id_, vs);
  gl::AttachShader(id_, fs);
  gl::LinkProgram(id_);
  // A shader attached to a program is only marked for deletion here. GL frees it when the program
  // goes, so neither handle needs keeping.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    Release();
    return false;
  }
  return true;
}

void Program::Release() {
  if (id_) {
    // A new program may be given the same name: the cache must not take it for this one.
    State().Invalidate();
    gl::DeleteProgram(id_);
  }
  id_ = 0;
  // Locations belong to one linked program and mean nothing for the next.
  uniforms_.clear();
}

// Looks for the same pointer first, which is enough when a call site passes the same literal each
// frame, and compares texts only after that. The pointer itself is stored, so the first text given
// for a uniform must outlive the entry. A location of -1 is remembered as well, and GL ignores
// writes to it.
GLint Program::U(const char* name) {
  for (const auto& [text, loc] : uniforms_)
    if (text == name) return loc;
  // Another copy of a name already asked for (a text built at run time) finds its location too.
  for (const auto& [text, loc] : uniforms_)
    if (std::strcmp(text, name) == 0) return loc;
  const GLint loc = gl::GetUniformLocation(id_, name);
  uniforms_.emplace_back(name, loc);
  return loc;
}

// ---- textures ----

namespace {
// A coverage picture is one byte a pixel (GL_R8, which GL ES 3.0 and WebGL 2 have too); the
// overlay's shader reads it as white with that alpha.
GLint InternalFormat(const Image& img) { return img.channels == 1 ? GL_R8 : GL_RGBA8; }
// Must agree with InternalFormat; any channel count but 1 is read as four bytes a pixel.
GLenum Format(const Image& img) { return img.channels == 1 ? GL_RED : GL_RGBA; }

void Upload(const Texture& t, GLuint id, float maxAnisotropy) {
  const Image& img = t.GetImage();
  State().BindTexture(id);
  // Rows are tightly packed. With GL's default alignment of 4, a one-channel image 5 pixels wide
  // would be read at 8 bytes a row instead of 5, and come out skewed.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of an Image is its top; uploaded first, it lands at t = 0, which is where our uvs
  // (v = 0 at the top) sample it.
  gl::TexImage2D(GL_TEXTURE_2D, 0, InternalFormat(img), img.width, img.height, 0, Format(img), GL_UNSIGNED_BYTE,
                 img.pixels.empty() ? nullptr : img.pixels.data());
  const bool nearest = t.filter == TextureFilter::Nearest;
  const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  if (t.mipmaps) {
    // Built from level 0, so it has to follow the upload above.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    // A driver limit of 16 gives 8 here and a limit of 4 stays 4; 0, which the renderer sets for
    // software rasterisers, skips the call.
    if (maxAnisotropy > 1) gl::TexParameterf(GL_TEXTURE_2D, 0x84FE /* MAX_ANISOTROPY */, std::min(maxAnisotropy, 8.0f));
  } else {
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete, so this must be set.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
}

// Only the rectangle that changed (a glyph added to its page), rows taken from the whole image.
void UploadRect(const Texture& t, GLuint id, PixelRect r) {
  const Image& img = t.GetImage();
  State().BindTexture(id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Makes GL step a full image row between the rectangle's rows, instead of r.w pixels.
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, img.width);
  // Offset of the rectangle's first pixel: in a one-channel image 256 wide, x = 10 and y = 3 give
  // 3 * 256 + 10 = 778.
  const std::size_t first = (static_cast<std::size_t>(r.y) * img.width + r.x) * static_cast<std::size_t>(img.channels);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, Format(img), GL_UNSIGNED_BYTE, img.pixels.data() + first);
  // Upload relies on the row length being 0; a leftover value would make it read the next image
  // with the wrong stride.
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (t.mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
}
}  // namespace

// Gives the GL name for a texture, uploading first if its version has moved on. A null or
// zero-sized texture gets the white one, so callers can bind the result without a check.
GLuint TextureCache::Get(const TexturePtr& t) {
  if (!t || t->Width() <= 0 || t->Height() <= 0) return White();
  auto it = entries_.find(t.get());
  if (it != entries_.end() && it->second.owner.expired()) {
    // Same address, different texture: the old one died and this one was born in its place.
    State().Invalidate();
    gl::DeleteTextures(1, &it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry e;
    // The owner can expire, so an entry does not keep its texture alive.
    e.owner = t;
    gl::GenTextures(1, &e.id);
    it = entries_.emplace(t.get(), e).first;
  }
  Entry& e = it->second;
  if (e.version != t->Version()) {
    const PixelRect dirty = t->DirtyRect();
    // Version 0 stands for never uploaded: there is no storage yet for a partial update to write
    // into. A changed version with an empty rectangle says nothing about where the change is, so
    // the whole picture goes up.
    const bool whole = e.version == 0 || dirty.Empty() || (dirty.w == t->Width() && dirty.h == t->Height());
    // The entry's version stays as it was, so the upload is tried again at the next call.
    if (t->GetImage().Empty()) return White();
    if (whole)
      Upload(*t, e.id, maxAnisotropy);
    else
      UploadRect(*t, e.id, dirty);
    // Cleared only once the pixels are uploaded, or the change it describes would be lost.
    t->ClearDirty();
    e.version = t->Version();
    t->backendId = e.id;
    t->backendVersion = e.version;
    // The GPU holds the picture now; a painted one is made again should it be needed.
    t->ReleasePixels();
  }
  return e.id;
}

// Made at first use and shared by everything that lacks a picture. The nearest filters need no
// mipmaps, so its single level is complete.
GLuint TextureCache::White() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    State().BindTexture(white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

// Frees textures whose owner died and whose address was not reused; Get only notices the reused
// ones. RenderFrame calls this every 300 frames.
void TextureCache::Sweep() {
  State().Invalidate();  // a deleted name may come back for another texture
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      gl::DeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Needs the context still current, which is why Close calls it before deleting the context.
void TextureCache::ReleaseAll() {
  State().Invalidate();
  for (auto& [key, e] : entries_) gl::DeleteTextures(1, &e.id);
  entries_.clear();
  if (white_) gl::DeleteTextures(1, &white_);
  white_ = 0;
}

// ---- meshes ----

namespace {
constexpr int kMeshFloats = 12;  // position 3, normal 3, uv 2, colour 4

// Records the layout in the bound vertex array, reading from the bound array buffer, so both must
// be bound first. The attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex.
void MeshLayout() {
  const GLsizei stride = kMeshFloats * sizeof(float);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
}

// Grows a buffer when needed, else rewrites it in place.
void Fill(GLenum target, std::size_t& capacity, std::size_t bytes, const void* data, bool dynamic) {
  // Storage never shrinks: a buffer that has held 4800 bytes takes 480 in place. The capacity must
  // go back to 0 whenever the buffer object is replaced, or a new one would be written without
  // storage.
  if (bytes > capacity || capacity == 0) {
    gl::BufferData(target, static_cast<GLsizeiptr>(std::max<std::size_t>(bytes, 16)), data,
                   dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    capacity = std::max<std::size_t>(bytes, 16);
  } else if (bytes) {
    gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}
}  // namespace

void MeshCache::Upload(const Mesh& m, GpuMesh& g) {
  const std::size_t n = m.VertexCount();
  // The scratch array is shared by all uploads, so its memory is reused from mesh to mesh.
  scratch_.resize(n * kMeshFloats);
  const auto& p = m.Positions();
  const auto& nor = m.Normals();
  const auto& uv = m.Uvs();
  const auto& col = m.Colors();
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &scratch_[i * kMeshFloats];
    v[0] = p[i].x, v[1] = p[i].y, v[2] = p[i].z;
    // Normals, uvs and colours may be shorter than the positions. With 4 positions and 2 normals,
    // vertices 2 and 3 get the up vector.
    const Vector3 nn = i < nor.size() ? nor[i] : Vector3(0, 1, 0);
    v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
    const Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
    v[6] = t.x, v[7] = t.y;
    const Color c = i < col.size() ? col[i] : Color::White();
    v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
  }
  if (!g.vao) {
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    // The vertex array comes first because it records the index buffer binding and the attribute
    // layout made while it is bound.
    State().BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    MeshLayout();
  } else {
    State().BindVertexArray(g.vao);
    // The array buffer binding is not part of the vertex array, so it is set again; the index
    // buffer comes back with the vertex array.
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  Fill(GL_ARRAY_BUFFER, g.vertexBytes, scratch_.size() * sizeof(float), scratch_.data(), m.dynamic);
  // Drop indices that point past the vertices rather than let the GPU read out of bounds.
  std::vector<std::uint32_t> safe;
  const std::vector<std::uint32_t>* idx = &m.Indices();
  const std::size_t per = m.topology == MeshTopology::Lines ? 2 : 3;
  // A mesh with good indices is uploaded straight from its own list, without a copy.
  if (std::any_of(idx->begin(), idx->end(), [n](std::uint32_t i) { return i >= n; })) {
    for (std::size_t k = 0; k + per <= idx->size(); k += per) {
      bool ok = true;
      for (std::size_t j = 0; j < per; ++j) ok = ok && (*idx)[k + j] < n;
      // A line or triangle is kept or dropped whole, so the others stay aligned: with 4 vertices,
      // 0 1 2 2 3 7 becomes 0 1 2.
      if (ok) safe.insert(safe.end(), idx->begin() + static_cast<long>(k), idx->begin() + static_cast<long>(k + per));
    }
    idx = &safe;
  }
  Fill(GL_ELEMENT_ARRAY_BUFFER, g.indexBytes, idx->size() * sizeof(std::uint32_t), idx->data(), m.dynamic);
  g.indexCount = static_cast<GLsizei>(idx->size());
  g.mode = m.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
  g.version = m.Version();
}

// Returns null when there is nothing to draw. The result points into the cache, so do not hold it
// across Sweep or ReleaseAll, which erase entries.
const GpuMesh* MeshCache::Get(const MeshPtr& m) {
  if (!m || m->VertexCount() == 0 || m->IndexCount() == 0) return nullptr;
  m->MarkDrawn();
  auto it = entries_.find(m.get());
  if (it != entries_.end() && it->second.owner.expired()) {
    GpuMesh& old = it->second;
    State().Invalidate();
    gl::DeleteVertexArrays(1, &old.vao);
    gl::DeleteBuffers(1, &old.vbo);
    gl::DeleteBuffers(1, &old.ibo);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    GpuMesh g;
    g.owner = m;
    it = entries_.emplace(m.get(), g).first;
  }
  GpuMesh& g = it->second;
  if (g.version != m->Version()) Upload(*m, g);
  // Dropping bad indices may have left none, though the mesh itself has some.
  return g.indexCount > 0 ? &g : nullptr;
}

void MeshCache::Sweep() {
  State().Invalidate();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      gl::DeleteVertexArrays(1, &it->second.vao);
      gl::DeleteBuffers(1, &it->second.vbo);
      gl::DeleteBuffers(1, &it->second.ibo);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::ReleaseAll() {
  State().Invalidate();
  for (auto& [key, g] : entries_) {
    gl::DeleteVertexArrays(1, &g.vao);
    gl::DeleteBuffers(1, &g.vbo);
    gl::DeleteBuffers(1, &g.ibo);
  }
  entries_.clear();
}

// ---- streamed geometry ----

void StreamBuffer::Init(std::vector<Attribute> layout) {
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::GenBuffers(1, &ibo_);
  State().BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  GLint floats = 0;
  for (const Attribute& a : layout) floats += a.components;
  // The stride is needed by each pointer call, hence the separate first pass. The overlay's 2 + 2
  // + 4 floats make 32 bytes, with offsets 0, 8 and 16.
  stride_ = floats * static_cast<GLsizei>(sizeof(float));
  std::size_t offset = 0;
  for (const Attribute& a : layout) {
    gl::EnableVertexAttribArray(a.location);
    gl::VertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, stride_, reinterpret_cast<void*>(offset));
    offset += static_cast<std::size_t>(a.components) * sizeof(float);
  }
}

// Replaces what the last upload left, from the start of both buffers. Binding the vertex array
// first also brings in the index buffer that the second Fill writes to.
void StreamBuffer::Upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices) {
  State().BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  Fill(GL_ARRAY_BUFFER, vboBytes_, vertices.size() * sizeof(float), vertices.data(), true);
  Fill(GL_ELEMENT_ARRAY_BUFFER, iboBytes_, indices.size() * sizeof(std::uint32_t), indices.data(), true);
}

// Draws from the last Upload, so one upload can serve many ranges. GL takes the start in bytes:
// index 6 is offset 24.
void StreamBuffer::DrawRange(std::uint32_t firstIndex, std::uint32_t count, GLenum mode) {
  if (!count) return;
  State().BindVertexArray(vao_);
  gl::DrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)));
}

void StreamBuffer::Draw(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices, GLenum mode) {
  if (indices.empty()) return;
  Upload(vertices, indices);
  DrawRange(0, static_cast<std::uint32_t>(indices.size()), mode);
}

void StreamBuffer::Release() {
  State().Invalidate();
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  // Capacities go with the buffers, so that after another Init the first Fill allocates storage.
  vboBytes_ = iboBytes_ = 0;
}

}  // namespace engine::render::gldev
