#include "engine/tween/tween.h"
namespace engine {
void Tweens::Update(float, float) {}
void Tweens::Clear() {}
}  // namespace engine
