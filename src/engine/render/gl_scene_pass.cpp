// The GL renderer's scene pass: the main camera's view of the 3D scene, opaque meshes front
// to back, then blob shadows, then transparent meshes and world-space particles back to front.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/internal/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine::render {
namespace {

// Nine floats a vertex: position, texture coordinates, colour. PushQuad divides by nine to count
// vertices, so the two must change together.
void PushVertex(std::vector<float>& v, const Vector3& p, float u, float t, const Color& c) {
  v.insert(v.end(), {p.x, p.y, p.z, u, t, c.r, c.g, c.b, c.a});
}

// Splits a quad into two triangles along the diagonal from its first to its third corner, so the
// corners must be pushed in order round the edge. With base 4 the indices are 4, 5, 6 and 4, 6, 7.
void PushQuadIndices(std::vector<std::uint32_t>& idx, std::uint32_t base) {
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A textured quad centred at c with half-axes ax and ay (shadow discs and particles).
void PushQuad(std::vector<float>& verts, std::vector<std::uint32_t>& idx, const Vector3& c,
              const Vector3& ax, const Vector3& ay, const Color& col) {
  // Taken before the corners are added: with two quads already in the buffer it holds 72 floats,
  // so this one starts at vertex 8.
  const auto base = static_cast<std::uint32_t>(verts.size() / 9);
  PushVertex(verts, c - ax - ay, 0, 1, col);
  PushVertex(verts, c + ax - ay, 1, 1, col);
  PushVertex(verts, c + ax + ay, 1, 0, col);
  PushVertex(verts, c - ax + ay, 0, 0, col);
  PushQuadIndices(idx, base);
}

}  // namespace

// Stores the camera and light values that the rest of the pass reads: BeginScenePass sends them to
// the mesh program, DrawShadows leans its discs by lightDir_, and DrawParticles sorts by
// cameraPos_. It must therefore run before them. A null light selects the default direction and
// colour from RenderSettings.
void GlRenderer::SetView(const Camera& cam, const Light* light) {
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  viewProj_ = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
  cameraPos_ = cam.GetObject()->Position();
  if (light) {
    lightDir_ = light->Direction();
    lightColor_ = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
  } else {
    lightDir_ = RenderSettings::DefaultLightDirection();
    const Color c = RenderSettings::DefaultLightColor();
    lightColor_ = Vector3(c.r, c.g, c.b);
  }
}

// Sets the state and the uniforms that stay the same for the whole pass; DrawMesh adds those of
// one mesh. Call it after DrawShadowMap, which works out the shadow strength, offset and light
// matrix sent here and leaves other state behind.
void GlRenderer::BeginScenePass() {
  gldev::State().Set(GL_DEPTH_TEST, true);
  gl::DepthFunc(GL_LEQUAL);
  // Our world is left-handed: a face seen from its front runs clockwise on screen.
  gldev::State().FrontFace(GL_CW);
  gl::CullFace(GL_BACK);

  meshProgram_.Use();
  gl::UniformMatrix4fv(meshProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform3f(meshProgram_.U("uLightDir"), lightDir_.x, lightDir_.y, lightDir_.z);
  gl::Uniform3f(meshProgram_.U("uLightColor"), lightColor_.x, lightColor_.y, lightColor_.z);
  const Color amb = RenderSettings::AmbientColor();
  gl::Uniform3f(meshProgram_.U("uAmbient"), amb.r, amb.g, amb.b);
  gl::Uniform3f(meshProgram_.U("uCameraPos"), cameraPos_.x, cameraPos_.y, cameraPos_.z);
  const Color fog = RenderSettings::FogColor();
  gl::Uniform4f(meshProgram_.U("uFog"), fog.r, fog.g, fog.b, RenderSettings::FogDensity());
  gl::Uniform1i(meshProgram_.U("uTex"), 0);
  // meshCoverage_ mirrors the uniform's value, and DrawMesh writes the uniform only when the two
  // differ. Setting both here gives the pass a known start.
  gl::Uniform1i(meshProgram_.U("uCoverage"), meshCoverage_ = 0);
  gl::Uniform1i(meshProgram_.U("uShadowMap"), 1);
  // The comparing sampler always has its depth texture, shadows on or off: WebGL refuses a
  // draw whose shadow sampler sees a texture of another kind.
  if (EnsureShadowTarget()) {
    // Bound directly on unit 1, not through the state cache; unit 0 is made active again below,
    // because the later texture binds are meant for it.
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  }
  gl::UniformMatrix4fv(meshProgram_.U("uLightViewProj"), 1, GL_FALSE, &lightViewProj_[0][0]);
  const float texel = 1.0f / static_cast<float>(kShadowSize);
  // Strength, the size of one texel in texture coordinates, and the normal offset in world units.
  // A strength of 0 is what DrawShadowMap leaves when it draws no map.
  gl::Uniform3f(meshProgram_.U("uShadow"), shadowStrength_, texel, shadowOffset_);
  gl::ActiveTexture(GL_TEXTURE0);
}

// Draws one frame of the live scenes: picks the light, sorts the meshes and particle systems into
// lists, draws the shadow map, then the scene. With no light to draw shadows for, DrawShadowMap
// returns without binding a framebuffer, so the scene's target must already be bound on entry.
void GlRenderer::DrawScene(const Camera& cam, const std::unordered_set<const Scene*>& live) {
  const Light* light = nullptr;
  // One light serves the whole pass: the first active one in a live scene. Later ones are ignored.
  for (const Light* l : Light::All())
    if (l->IsActiveAndEnabled() && live.count(l->GetScene())) {
      light = l;
      break;
    }
  SetView(cam, light);
  const Vector3 camForward = cam.GetObject()->Forward();

  // Cleared but not freed, so the lists reuse their memory from frame to frame.
  opaque_.clear();
  translucent_.clear();
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r->mesh || !r->IsActiveAndEnabled() || !live.count(r->GetScene())) continue;
    const Material& m = r->material ? *r->material : defaultMaterial_;
    // Sorted by the centre of the bounds, since a mesh's origin may lie far from its geometry.
    const Vector3 centre = r->GetObject()->TransformPoint(r->mesh->GetBounds().Center());
    // Depth along the view direction, not the straight distance to the camera; it is negative for
    // something behind it.
    const float d = glm::dot(centre - cameraPos_, camForward);
    if (m.IsTransparent())
      translucent_.push_back({d, m.renderQueue, r, nullptr});
    else
      opaque_.push_back({d, m.renderQueue, r});
  }
  for (ParticleSystem* ps : ParticleSystem::All()) {
    if (ps->simulationSpace == ParticleSimulationSpace::Screen || ps->ParticleCount() == 0) continue;
    if (!ps->IsActiveAndEnabled() || !live.count(ps->GetScene())) continue;
    const float d = glm::dot(ps->GetObject()->Position() - cameraPos_, camForward);
    // sortingOrder goes into the same field as a material's renderQueue, so the two are compared
    // directly. A system of order 0 at distance 5 is drawn before a mesh of queue 1 at distance
    // 50: distance decides only between equal orders.
    translucent_.push_back({d, ps->sortingOrder, nullptr, ps});
  }
  // Nearest first within a queue lets the depth test reject hidden pixels before they are shaded.
  // The stable sort keeps ties in list order, so equal distances do not swap places at random.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Opaque& a, const Opaque& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
  });
  // Farthest first within an order, because blending needs what lies behind to be on the target
  // already.
  std::stable_sort(translucent_.begin(), translucent_.end(), [](const Translucent& a, const Translucent& b) {
    return a.order != b.order ? a.order < b.order : a.distance > b.distance;
  });

  // The shadow casters: opaque, lit, solid meshes inside the light's shadow area.
  casters_.clear();
  if (light && light->shadows) {
    for (const Opaque& o : opaque_) {
      const MeshRenderer& r = *o.mesh;
      // A mesh without a material counts as lit here.
      if (!r.castShadows || (r.material && r.material->shading != ShadingModel::Lit)) continue;
      if (r.mesh->topology != MeshTopology::Triangles) continue;
      const Bounds b = r.mesh->GetBounds();
      const Vector3 centre = r.GetObject()->TransformPoint(b.Center());
      // A mesh reaching into the area casts there, however far its centre lies (a merged set).
      const float reach = 0.5f * glm::length(r.GetObject()->TransformPoint(b.max) - r.GetObject()->TransformPoint(b.min));
      // A sphere test: the mesh is left out when even its near side is more than 1.5 radii from
      // the centre. The map is a square whose corners lie about 1.41 radii out, so 1.5 takes them
      // in. With a radius of 10 and a reach of 2, a centre 16 away stays (14 against 15) and one
      // 18 away goes.
      if (glm::length(centre - light->shadowCentre) - reach > light->shadowRadius * 1.5f) continue;
      casters_.push_back(o.mesh);
    }
  }
  // The target and its size are passed so that DrawShadowMap can bind them again after drawing
  // into its own framebuffer.
  DrawShadowMap(light, casters_, scene_.fbo, width_, height_);

  BeginScenePass();
  gldev::State().Set(GL_BLEND, false);
  for (const Opaque& o : opaque_) DrawMesh(*o.mesh, o.mesh->material ? *o.mesh->material : defaultMaterial_);

  // After the opaque meshes, so the discs are tested against the finished floor, and before the
  // transparent ones, which then blend over them.
  DrawShadows(live);

  for (const Translucent& t : translucent_) {
    if (t.mesh) {
      // DrawParticles leaves the quad program in use, so the mesh program is selected again. Its
      // uniforms from BeginScenePass are kept by the program and need no resending.
      meshProgram_.Use();
      DrawMesh(*t.mesh, t.mesh->material ? *t.mesh->material : defaultMaterial_);
    } else {
      DrawParticles(*t.particles, cam);
    }
  }
  gldev::State().Set(GL_BLEND, false);
  // Clearing depth obeys the depth mask, so a mask left off by the last transparent mesh would
  // keep the next clear from working.
  gldev::State().DepthMask(true);
  gldev::State().Set(GL_CULL_FACE, false);
}

// Draws a scene once into a small throwaway target, through the same programs, meshes, textures
// and blend modes its frames will use, so that the cost of first use falls here. It returns early
// without a window, programs or a target.
void GlRenderer::Prewarm(const Scene& scene) {
  if (!window_) return;
  SDL_GL_MakeCurrent(window_, context_);
  gldev::State().Invalidate();
  if (!EnsureScenePrograms()) return;
  // A small target of the frame's own format and samples: a driver that compiles a way of
  // drawing per target kind (Mesa's software rasteriser does, at the draw) compiles here the
  // ones the scene's frames will use, and nothing on screen is touched.
  gldev::Target warm;
  // Uses the scene target's real sample count if there is one, otherwise the count asked for.
  if (!warm.Make(16, 16, scene_.fbo ? scene_.samples : requestedSamples_)) {
    warm.Release();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  gl::Viewport(0, 0, warm.width, warm.height);
  gldev::State().Set(GL_SCISSOR_TEST, false);
  gldev::State().DepthMask(true);
  gl::ClearColor(0, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Camera* cam = nullptr;
  // The camera with the greatest depth wins, and the first found wins a tie.
  for (const Camera* c : scene.FindComponents<Camera>(true))
    if (!cam || c->depth > cam->depth) cam = c;
  const std::vector<Light*> lights = scene.FindComponents<Light>(true);
  // Without a camera the matrices and light values keep what they last held; the draws below still
  // take place.
  if (cam) SetView(*cam, lights.empty() ? nullptr : lights.front());
  // The shadow pass as the scene's frames draw it, with every lit mesh as a caster.
  casters_.clear();
  // The area test of DrawScene is left out on purpose, as a mesh outside the area now may move
  // into it later. Meshes that are not triangles are skipped inside DrawShadowMap.
  for (MeshRenderer* r : scene.FindComponents<MeshRenderer>(true))
    if (r->mesh && r->castShadows && (!r->material || r->material->shading == ShadingModel::Lit)) casters_.push_back(r);
  DrawShadowMap(lights.empty() ? nullptr : lights.front(), casters_, warm.fbo, warm.width, warm.height);
  BeginScenePass();
  // Hidden objects too: objects kept inactive in a pool draw in the first seconds.
  for (MeshRenderer* r : scene.FindComponents<MeshRenderer>(true)) {
    if (!r->mesh) continue;
    meshProgram_.Use();
    DrawMesh(*r, r->material ? *r->material : defaultMaterial_);
  }

  // The quad program as the blob shadows and each particle system use it.
  quadVerts_.clear();
  quadIdx_.clear();
  // One small quad serves the draws below; only texture and blend mode change between them.
  PushQuad(quadVerts_, quadIdx_, cameraPos_ + Vector3(0, 0, 1), Vector3(0.1f, 0, 0), Vector3(0, 0.1f, 0), Color::White());
  quadProgram_.Use();
  gl::UniformMatrix4fv(quadProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform1i(quadProgram_.U("uTex"), 0);
  gldev::State().Set(GL_CULL_FACE, false);
  gldev::State().DepthMask(false);
  gldev::State().BindTexture(textures_.Get(dot_));
  gldev::State().Set(GL_POLYGON_OFFSET_FILL, true);
  gl::PolygonOffset(-1.0f, -4.0f);
  SetBlend(BlendMode::Alpha, true);
  quads_.Draw(quadVerts_, quadIdx_, GL_TRIANGLES);
  gldev::State().Set(GL_POLYGON_OFFSET_FILL, false);
  for (const ParticleSystem* ps : scene.FindComponents<ParticleSystem>(true)) {
    // Bound before the test for screen space, so the textures of overlay systems are fetched here
    // too, though their quads are not drawn.
    gldev::State().BindTexture(textures_.Get(ps->texture ? ps->texture : dot_));
    if (ps->simulationSpace == ParticleSimulationSpace::Screen) continue;  // drawn as overlay
    SetBlend(ps->blend == BlendMode::Opaque ? BlendMode::Alpha : ps->blend, true);
    quads_.Draw(quadVerts_, quadIdx_, GL_TRIANGLES);
  }
  // Done now, in this frame, rather than in the scene's first.
  gl::Finish();

  gldev::State().Set(GL_BLEND, false);
  // Depth testing ends switched off here, whereas DrawScene leaves it on.
  gldev::State().Set(GL_DEPTH_TEST, false);
  gldev::State().DepthMask(true);
  gldev::State().Set(GL_CULL_FACE, false);
  gldev::State().FrontFace(GL_CW);
  warm.Release();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one mesh with one material. The mesh program must be in use with BeginScenePass's uniforms
// set. Culling, blending and the depth mask are left as this mesh needed them, so each draw sets
// them anew and DrawScene resets them at the end. A mesh with no GPU copy is skipped.
void GlRenderer::DrawMesh(MeshRenderer& r, const Material& m) {
  const gldev::GpuMesh* g = meshes_.Get(r.mesh);
  if (!g) return;
  const Matrix4& model = r.GetObject()->LocalToWorld();
  // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
  // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0).
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  gl::UniformMatrix4fv(meshProgram_.U("uModel"), 1, GL_FALSE, &model[0][0]);
  gl::UniformMatrix3fv(meshProgram_.U("uNormalMat"), 1, GL_FALSE, &normalMat[0][0]);
  gl::Uniform4f(meshProgram_.U("uUvST"), m.uvScale.x, m.uvScale.y, m.uvOffset.x, m.uvOffset.y);
  gl::Uniform4f(meshProgram_.U("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
  gl::Uniform1i(meshProgram_.U("uLit"), m.shading == ShadingModel::Lit ? 1 : 0);
  gl::Uniform3f(meshProgram_.U("uEmission"), m.emission.r, m.emission.g, m.emission.b);
  gl::Uniform1f(meshProgram_.U("uSpecular"), m.specular);
  gl::Uniform1f(meshProgram_.U("uShininess"), std::max(1.0f, m.shininess));
  gldev::State().BindTexture(textures_.Get(m.texture));
  // One channel means the texture holds coverage only. No texture counts as not coverage.
  const int coverage = m.texture && m.texture->Channels() == 1 ? 1 : 0;
  if (coverage != meshCoverage_) gl::Uniform1i(meshProgram_.U("uCoverage"), meshCoverage_ = coverage);
  SetBlend(m.blend, false);
  gldev::State().DepthMask(m.depthWrite);
  if (m.doubleSided || g->mode == GL_LINES) {
    gldev::State().Set(GL_CULL_FACE, false);
  } else {
    gldev::State().Set(GL_CULL_FACE, true);
    // A mirrored transform turns the winding over.
    gldev::State().FrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
  }
  gldev::State().BindVertexArray(g->vao);
  gl::DrawElements(g->mode, g->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Gathers two quads at most for each blob shadow, a cast disc and a contact disc, and draws them
// in a single call. It needs lightDir_ and viewProj_ from SetView and gives the mesh program back
// at the end.
void GlRenderer::DrawShadows(const std::unordered_set<const Scene*>& live) {
  quadVerts_.clear();
  quadIdx_.clear();
  for (const BlobShadow* s : BlobShadow::All()) {
    if (!s->IsActiveAndEnabled() || !live.count(s->GetScene())) continue;
    Vector3 c;
    float r = 0, a = 0;
    if (!s->Footprint(c, r, a)) continue;
    // An object below its ground height counts as resting on it.
    const float height = std::max(0.0f, s->GetObject()->Position().y - s->groundHeight);
    // The disc lies where the light would throw the shadow, stretched along the light's way
    // across the floor; a small dark core right underneath keeps a resting object grounded.
    Vector3 along(0, 0, 1), across(1, 0, 0);
    float stretch = 1;
    const Vector2 flat(lightDir_.x, lightDir_.z);
    // The disc moves only for a light pointing clearly downwards. Nearer the horizon the shift
    // below would run far off, and a light from straight overhead has no horizontal direction to
    // normalise; in both cases the disc stays round.
    if (lightDir_.y < -0.15f && glm::length(flat) > 1e-3f) {
      const float down = -lightDir_.y;
      const Vector2 f = glm::normalize(flat);
      along = Vector3(f.x, 0, f.y);
      across = Vector3(f.y, 0, -f.x);
      // The lower the light, the longer the disc, up to double: a down of 0.8 gives 1.25, while
      // 0.3 would give 3.33 and is held at 2.
      stretch = std::min(1.0f / down, 2.0f);
      // Follows the light down to the floor. For a direction of (0.6, -0.8, 0) and a height of 2
      // the shift is 0.6 * 2 / 0.8 = 1.5, which the 0.85 below shortens to 1.275.
      const Vector2 shift = flat * (height / down);
      c += Vector3(shift.x, 0, shift.y) * 0.85f;
    }
    // A small lift keeps the disc from flickering against the floor; the contact disc gets
    // slightly more.
    c.y += 0.002f;
    auto disc = [&](const Vector3& centre, float radius, float lengthen, float alpha) {
      const Color col(0.02f, 0.02f, 0.03f, alpha);
      PushQuad(quadVerts_, quadIdx_, centre, across * radius, along * (radius * lengthen), col);
    };
    disc(c, r, stretch, a);
    // Fades from 1 on the ground to 0 at a height of four radii. With a radius of 0.5, a height of
    // 1 gives 0.5, and from 2 upwards there is no contact disc.
    const float contact = 1.0f - math::Clamp01(height / (s->radius * 4.0f));
    if (contact > 0) {
      Vector3 under = s->GetObject()->Position();
      under.y = s->groundHeight + 0.0025f;
      disc(under, s->radius * 1.5f, 1.0f, s->opacity * contact * 0.75f);
    }
  }
  if (quadIdx_.empty()) return;
  quadProgram_.Use();
  gl::UniformMatrix4fv(quadProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform1i(quadProgram_.U("uTex"), 0);
  gldev::State().BindTexture(textures_.Get(dot_));
  gldev::State().Set(GL_CULL_FACE, false);
  // With depth writes off, overlapping discs blend together and do not hide what is drawn later.
  gldev::State().DepthMask(false);
  gldev::State().Set(GL_POLYGON_OFFSET_FILL, true);
  // Negative values pull the discs towards the viewer in depth, so they win over a floor in the
  // same plane.
  gl::PolygonOffset(-1.0f, -4.0f);
  SetBlend(BlendMode::Alpha, true);
  quads_.Draw(quadVerts_, quadIdx_, GL_TRIANGLES);
  gldev::State().Set(GL_POLYGON_OFFSET_FILL, false);
  gldev::State().DepthMask(true);
  meshProgram_.Use();
}

// Builds a camera-facing quad for each particle on the CPU and draws the system in one call. The
// quad program stays in use afterwards.
void GlRenderer::DrawParticles(const ParticleSystem& ps, const Camera& cam) {
  const auto& particles = ps.Particles();
  if (particles.empty()) return;
  const Quaternion rot = cam.GetObject()->Rotation();
  const Vector3 right = rot * math::kRight, up = rot * math::kUp, forward = rot * math::kForward;
  quadVerts_.clear();
  quadIdx_.clear();
  // Alpha-blended particles must go back to front; additive ones add up in any order.
  std::vector<std::pair<float, const Particle*>> order;
  order.reserve(particles.size());
  std::vector<Vector3> world(particles.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    world[i] = ps.WorldPosition(particles[i]);
    order.emplace_back(glm::dot(world[i] - cameraPos_, forward), &particles[i]);
  }
  // Indices are sorted instead of particles, so world, order and particles keep matching
  // positions.
  std::vector<std::size_t> index(particles.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  if (ps.blend == BlendMode::Alpha)
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return order[a].first > order[b].first; });
  const bool localVelocity = ps.simulationSpace == ParticleSimulationSpace::Local;
  for (std::size_t i : index) {
    const Particle& p = particles[i];
    const Vector3 c = world[i];
    const float half = ps.SizeOf(p) * 0.5f;
    if (half <= 0) continue;
    const Color col = ps.ColorOf(p);
    Vector3 ax, ay;
    if (ps.renderMode == ParticleRenderMode::Stretched) {
      // Local simulation keeps velocities in the object's space, so they are turned into world
      // space first.
      const Vector3 v = localVelocity ? ps.GetObject()->TransformDirection(p.velocity) : p.velocity;
      // Removing the part along the view direction lays the streak flat in the camera's plane.
      Vector3 along = v - forward * glm::dot(v, forward);
      const float speed = glm::length(along);
      // A particle flying straight at or away from the camera has no direction on screen; the
      // camera's up stands in and avoids dividing by zero.
      along = speed > 1e-4f ? along / speed : up;
      const Vector3 side = glm::normalize(glm::cross(forward, along));
      // Uses the full speed, including the part towards the camera. With a half size of 0.1, a
      // speed of 4 and a lengthScale of 0.1, the half length is 0.3: a streak 0.6 long and 0.2
      // wide.
      ay = along * (half + 0.5f * glm::length(v) * ps.lengthScale);
      ax = side * half;
    } else {
      const float a = p.rotation * math::kDeg2Rad;
      const float cs = std::cos(a), sn = std::sin(a);
      // Turns the camera's axes within its plane: at 90 degrees ax points up and ay points left.
      ax = (right * cs + up * sn) * half;
      ay = (up * cs - right * sn) * half;
    }
    PushQuad(quadVerts_, quadIdx_, c, ax, ay, col);
  }
  quadProgram_.Use();
  gl::UniformMatrix4fv(quadProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform1i(quadProgram_.U("uTex"), 0);
  gldev::State().BindTexture(textures_.Get(ps.texture ? ps.texture : dot_));
  gldev::State().Set(GL_CULL_FACE, false);
  gldev::State().DepthMask(false);
  SetBlend(ps.blend == BlendMode::Opaque ? BlendMode::Alpha : ps.blend, true);
  quads_.Draw(quadVerts_, quadIdx_, GL_TRIANGLES);
  gldev::State().DepthMask(true);
}

}  // namespace engine::render
