#pragma once
// FacebookRankLayer: the player's Facebook friends by score, a medal for the first three, each
// friend's name, score and picture. Opened from the main menu's leaderboard entry as a sub-panel
// of the menu's panel stack.
//
// Each time it is shown it lists the bridge's friends (sorted in place, highest score first) and
// asks the host for fresh scores; a score answer that arrives while it is open lists the new
// friends, and a picture URL that arrives later is fetched for its row then. Pictures come
// through the engine's ImageDownloader (http and https only, its size, time and pixel limits);
// a failed one is logged ("error :" and the reason) and the row keeps its default picture.
// Closing the layer cancels its downloads: a picture arriving later is dropped.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/net/image_downloader.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/bridge/facebook_user_info.h"

namespace engine {
class Object;
}

namespace game {

class PanelManager;

/// The ordering of friends: higher scores first.
struct UserComparer {
  /// Negative when x goes first: the sign of y's score − x's score (no overflow at the ends).
  static int Compare(const FacebookUserInfo& x, const FacebookUserInfo& y) {
    return (y.score > x.score) - (y.score < x.score);
  }
  bool operator()(const FacebookUserInfo& x, const FacebookUserInfo& y) const { return Compare(x, y) < 0; }
};

/// One row of the ranking.
class FacebookRankItem : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/FacebookRankItem";

  engine::Ref<engine::ui::Image> headImage;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> rankingText;
  engine::Ref<engine::ui::Image> rankImage;
  std::array<engine::ui::Sprite, 3> rankSprites;
  /// Where its picture is fetched (the layer's downloader).
  engine::Ref<engine::net::ImageDownloader> _downloader;
  std::string friendId;

  /// Places 1 to 3 show their medal; `rankingText` = index + 1.
  void SetRanking(int index);
  void SetScore(int score);
  void SetName(const std::string& name);
  /// Fetches the picture at `url` into `headImage`; on failure logs "error :" and the reason.
  void downloadPicture(const std::string& url);
  bool HasPicture() const { return _hasPicture; }

 private:
  bool _hasPicture = false;
};

class FacebookRankLayer : public engine::Component {
 public:
  engine::Ref<engine::Object> content;
  /// The panel stack it is a sub-panel of (scene data; empty: closing just hides it).
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::ui::Text> _title;
  /// Shown for the journey's leaderboard (the host's "googleLB" answer, the game's server's
  /// journey board) rather than the friends' ranking; the opener sets it, a close clears it.
  bool journeyBoard = false;

  /// The layer "FacebookRankLayer" under `parent`, with the panel animator, inactive.
  static FacebookRankLayer* Build(engine::Object* parent);

  void OnEnable() override;
  void OnDisable() override;
  void CloseBtnCallback();
  /// Lists the bridge's friends again.
  void Refresh();

 private:
  void OnPictureUrl(std::string id);

  engine::Ref<engine::ui::Text> _emptyText;
};

}  // namespace game
