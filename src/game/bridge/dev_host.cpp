/*
 * Answers video checks, purchases and videos with success by posting the matching answer to
 * GameSDKManager's queue, and hands other requests to NullHost.
 */
#include "game/bridge/dev_host.h"

#if HOOPFLICK_DEV_HOST
#include <string>

#include "engine/core/log.h"
#include "game/bridge/game_sdk_manager.h"

namespace game {
namespace {

// Null when the list is too short or the argument holds another type, so callers test one pointer.
template <class T>
const T* Arg(const std::vector<HostArg>& args, std::size_t i) {
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

}  // namespace

void DevHost::Call(std::string_view method, const std::vector<HostArg>& args) {
  if (method == "checkHasVideo") {
    GameSDKManager::PostAnswer("OnMessageCheckVideo", "true");
  } else if (method == "DoBilling") {
    if (const auto* id = Arg<std::string>(args, 0)) GameSDKManager::PostAnswer("OnMessageBillingSuccess", *id);
  } else if (method == "showVideo") {
    const int* type = Arg<int>(args, 0);
    const int* reward = Arg<int>(args, 1);
    if (!type || !reward) return;
    // A reward answer carries the video type, a relive answer the amount: showVideo(2, 5) posts
    // "5".
    if (*type == 0 || *type == 1) GameSDKManager::PostAnswer("OnMessageVideoReward", std::to_string(*type));
    else GameSDKManager::PostAnswer("OnMessageVideoRelive", std::to_string(*reward));
  } else {
    NullHost::Call(method, args);
    return;
  }
  engine::Log::Line(engine::Str("host (dev): answered ", Describe(method, args)));
}

}  // namespace game
#endif
