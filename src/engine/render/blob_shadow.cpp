/*
 * Turns an object's height over a flat ground into the centre, size and darkness of a disc, and
 * keeps the list of shadows that enabling joins and disabling leaves.
 */
#include "engine/render/blob_shadow.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/internal/component_list.h"

namespace engine::render {
namespace {
std::vector<BlobShadow*> g_shadows;
}

bool BlobShadow::Footprint(Vector3& centre, float& discRadius, float& alpha) const {
  const Vector3 p = GetObject()->Position();
  const float height = p.y - groundHeight;
  if (height < -radius || maxHeight <= 0) return false;
  const float t = math::Clamp01(height / maxHeight);
  // With the default fields at 3 m up, t is 0.5, so alpha is 0.55 × 0.5 × 0.707, about 0.19, and
  // the disc radius is 0.14 × 1.4, about 0.2.
  alpha = opacity * (1.0f - t) * std::sqrt(1.0f - t);
  if (alpha <= 0.002f) return false;
  // A higher object throws a wider, fainter shadow, like light from a broad sky.
  discRadius = radius * (1.0f + 0.8f * t);
  centre = Vector3(p.x, groundHeight, p.z);
  return true;
}

const std::vector<BlobShadow*>& BlobShadow::All() { return g_shadows; }
void BlobShadow::OnEnable() { detail::Join(g_shadows, this); }
void BlobShadow::OnDisable() { detail::Leave(g_shadows, this); }

}  // namespace engine::render
