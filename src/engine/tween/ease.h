#pragma once
// Eases: how a tween's progress (0 at the start, 1 at the end) maps to the share of the change
// applied. All return 0 at 0 and 1 at 1; OutBack overshoots past 1 on the way (about 1.1 near
// t = 0.6) before settling. Ease::Default is what a tween uses unless told otherwise: OutQuad.
namespace engine {

enum class Ease {
  Default,  // OutQuad for tweens; sequences run linearly unless given an ease
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
};

/// The eased share for progress t in [0, 1] (t outside is clamped).
float EaseValue(Ease ease, float t);

}  // namespace engine
