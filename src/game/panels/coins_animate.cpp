/*
 * Moves coins in independent flights, each a routine with its own coin list, so several can
 * overlap and share only the _inFlight count. Play and Pay reach the shared instance,
 * BeginAnimation works out the time and limits the count, and Flight releases, moves and removes
 * the coins. The returned time is one coin's trip at speed factor 1, not the whole stream: 10
 * units at speed 2 give 5 s, while coins released later land later.
 */
#include "game/panels/coins_animate.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/audio/game_sound_controller.h"

namespace game {

float CoinsAnimate::Play(int kind, engine::Vector3 source, engine::Vector3 target, int count) {
  return share ? share->BeginAnimation(kind, source, target, count) : 0.0f;
}

float CoinsAnimate::Pay(int kind, const engine::Object* from, int count) {
  // Played before the checks, so a payment with no flight to show is still heard.
  if (GameSoundController* sounds = GameSoundController::share) sounds->PlayGetCoins();
  if (!share || !from || kind < 0 || kind >= static_cast<int>(share->mTargets.size())) return 0.0f;
  const engine::Object* to = share->mTargets[static_cast<std::size_t>(kind)].Get();
  return to ? share->BeginAnimation(kind, from->Position(), to->Position(), count) : 0.0f;
}

float CoinsAnimate::BeginAnimation(int kind, engine::Vector3 source, engine::Vector3 target, int count) {
  const float time = mMoveSpeed > 0 ? glm::length(target - source) / mMoveSpeed : 0.0f;
  // A count of 0 or less still flies one coin.
  count = std::clamp(count, 1, 20);
  StartRoutine(Flight(kind, source, target, count, time));
  return time;
}

engine::Routine CoinsAnimate::Flight(int kind, engine::Vector3 source, engine::Vector3 target, int count, float time) {
  std::vector<Coin> coins;
  float releaseTimer = 0;
  int released = 0;
  while (released < count || !coins.empty()) {
    const float dt = engine::Time::DeltaTime();
    // At most one coin leaves per frame, even if mRate is shorter than the frame.
    if (released < count && releaseTimer <= 0) {
      engine::Object* node = nullptr;
      if (kind >= 0 && kind < static_cast<int>(mCoinPrefab.size()) && mCoinPrefab[static_cast<std::size_t>(kind)])
        node = mCoinPrefab[static_cast<std::size_t>(kind)](GetObject());
      if (node) {
        node->SetPosition(source);
        node->SetLocalEulerAngles({engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                                   engine::Random::Range(0.0f, 360.0f)});
        Coin c;
        c.node = node;
        c.mRotateSpeed = engine::Vector3(engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                                         engine::Random::Range(0.0f, 360.0f)) * mRotateSpeed;
        coins.push_back(c);
        ++_inFlight;
      }
      // Counted even when no coin could be made; otherwise a kind without a maker would keep the
      // loop running forever.
      ++released;
      releaseTimer = mRate;
    } else {
      releaseTimer -= dt;
    }
    // Runs backwards because erasing a coin shifts those after it, which have already been
    // handled.
    for (int i = static_cast<int>(coins.size()) - 1; i >= 0; --i) {
      Coin& c = coins[static_cast<std::size_t>(i)];
      engine::Object* node = c.node.Get();
      if (node) {
        // Uses the progress from before this frame's step, so a new coin is first placed exactly
        // at the source.
        node->SetPosition(source + (target - source) * std::min(c.mMoveTime, 1.0f));
        node->SetLocalEulerAngles(node->LocalEulerAngles() + c.mRotateSpeed * dt);
      }
      // A zero-length way has no time to take: the coin is there at once.
      c.mMoveTime = time > 0 ? c.mMoveTime + std::max(mMoveSpeedCurve.Evaluate(c.mMoveTime), 0.1f) * (1 / time) * dt : 1.0f;
      // Progress grows by factor / time per second: with a time of 5 s, factor 1 and a 0.02 s
      // frame it adds 0.004. The 0.1 floor lets a coin arrive even where the curve is 0. A coin
      // whose object is already gone is dropped here too, keeping the count right.
      if (c.mMoveTime >= 1 || !node) {
        if (node) node->Destroy();
        coins.erase(coins.begin() + i);
        --_inFlight;
      }
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
