/*
 * Lists the bridge's friends as rows in a scroll view and fills in their pictures as downloads
 * finish. Refresh is the centre: it runs on show and on each rank list event, throws the old rows
 * away, sorts the manager's own list and builds one row per friend from the registered prefab. A
 * picture URL that comes later goes through OnPictureUrl, which finds the row by friend id. The
 * rows borrow the one downloader on the layer's root, so cancelling there stops the pictures of
 * every row at once.
 */
#include "game/screens/social/facebook_rank_layer.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;
namespace {

constexpr engine::Vector2 kRow{480, 96};
constexpr float kHead = 72;

// Builds one row and returns its root, which carries the FacebookRankItem that Refresh looks up.
// The offsets run from the left edge: the place takes 56 units after the padding, the picture
// starts at 70 and the name at 160. The picture is 72 wide and so ends at 142, which leaves 18
// before the name.
engine::Object* BuildItem(engine::Scene& scene, engine::Object* parent) {
  (void)scene;
  ui::Image* card = style::MakeCard(parent, "FacebookRankItem", kRow);
  engine::Object* row = card->GetObject();
  auto* item = row->AddComponent<FacebookRankItem>();
  ui::Image* medal = style::MakeIcon(row, "RankImage", "medal1", 56);
  ui::RectTransform::Of(medal->GetObject())->Place({0, 0.5f}, {56, 56}, {style::kPad, 0});
  item->rankImage = medal;
  // Same spot and size as the medal, since SetRanking shows just one of the two.
  ui::Text* place = style::MakeTitle(row, "Ranking", "", {56, 56}, style::kBodySize);
  ui::RectTransform::Of(place->GetObject())->Place({0, 0.5f}, {56, 56}, {style::kPad, 0});
  item->rankingText = place;
  // The default picture: a plain tile until the friend's own arrives.
  ui::Image* head = ui::CreateImage(row, "HeadImage", {kHead, kHead}, {}, style::kNavy);
  ui::RectTransform::Of(head->GetObject())->Place({0, 0.5f}, {kHead, kHead}, {style::kPad + 70, 0});
  item->headImage = head;
  ui::Text* name = style::MakeBody(row, "Name", "", {200, 40}, style::kBodySize, style::kText);
  name->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(name->GetObject())->Place({0, 0.5f}, {200, 40}, {style::kPad + 160, 0});
  item->nameText = name;
  ui::Text* score = style::MakeTitle(row, "Score", "", {120, 40}, style::kBodySize, style::kGold);
  score->SetAlignment(ui::TextAnchor::MiddleRight);
  ui::RectTransform::Of(score->GetObject())->Place({1, 0.5f}, {120, 40}, {-style::kPad, 0});
  item->scoreText = score;
  // The order matters: SetRanking uses the row's index directly, so index 0 takes medal1 and index
  // 2 takes medal3.
  item->rankSprites = {ui::Sprites::Get("medal1"), ui::Sprites::Get("medal2"), ui::Sprites::Get("medal3")};
  return row;
}

// Refresh instantiates rows by this same constant, so the registered name and the requested one
// cannot drift apart.
HF_REGISTER_RESOURCE(FacebookRankItem::kPrefab, BuildItem);

}  // namespace

// ---- the row ----

void FacebookRankItem::SetRanking(int index) {
  // Also guards the array access below, which has three entries. Index 0 gives the first medal and
  // hides the text "1"; index 3 hides the medal and shows "4".
  const bool medal = index >= 0 && index < 3;
  if (ui::Image* image = rankImage.Get()) {
    image->GetObject()->SetActive(medal);
    if (medal) image->SetSprite(rankSprites[static_cast<std::size_t>(index)]);
  }
  // The place is written under the medal too; the medal covers it for the first three.
  if (ui::Text* t = rankingText.Get()) {
    t->SetText(std::to_string(index + 1));
    t->GetObject()->SetActive(!medal);
  }
}

void FacebookRankItem::SetScore(int score) {
  if (ui::Text* t = scoreText.Get()) t->SetText(std::to_string(score));
}

void FacebookRankItem::SetName(const std::string& name) {
  if (ui::Text* t = nameText.Get()) t->SetText(name);
}

// Does nothing until `_downloader` is set, so Refresh assigns that before calling here. The answer
// may come after a refresh has destroyed the row, so the callback holds a Ref and checks it
// instead of keeping `this`.
void FacebookRankItem::downloadPicture(const std::string& url) {
  engine::net::ImageDownloader* downloader = _downloader.Get();
  if (!downloader) return;
  engine::Ref<FacebookRankItem> self(this);
  downloader->Request(url, [self](const engine::net::ImageResult& r) {
    FacebookRankItem* item = self.Get();
    if (!item) return;
    if (!r.Ok()) {
      engine::Log::Line("error :" + r.error);
      return;
    }
    if (ui::Image* head = item->headImage.Get()) {
      head->SetSprite(ui::Sprite::FromTexture(r.texture));
      // The tile was created navy; white lets the picture show in its own colours.
      head->SetColor(engine::Color::White());
      item->_hasPicture = true;
    }
  });
}

// ---- the layer ----

FacebookRankLayer* FacebookRankLayer::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "FacebookRankLayer", {560, 860});
  auto* layer = root->AddComponent<FacebookRankLayer>();
  // Sits on the root because Refresh and OnDisable look for it on the layer's own object.
  root->AddComponent<engine::net::ImageDownloader>();
  // CloseBtnCallback hands this animator to the panel manager.
  style::MakePanelAnimator(root);
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("facebook_rank_layer.friends"), {440, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -style::kPad});
  layer->_title = title;
  ui::ScrollRect* list = ui::CreateScrollView(frame, "List", {500, 720});
  ui::RectTransform::Of(list->GetObject())->Place({0.5f, 1}, {500, 720}, {0, -100});
  engine::Object* rows = list->Content()->GetObject();
  if (auto* group = rows->GetComponent<ui::LayoutGroup>()) group->SetSpacing(8);
  layer->content = rows;
  // On a landscape window the frame is wide and low, and the friends stand two a row.
  style::WidenList(list, kRow, 540);
  // Two rows of 480 take 960 of the 1100 width. The shift down by half the money bar's height
  // centres the frame in the space below a bar of that height.
  style::PlaceWide(frame, {0.5f, 0.5f}, {1100, 680}, {0, -style::kMoneyBarHeight / 2});
  ui::Text* empty = style::MakeBody(frame, "Empty", engine::Tr("facebook_rank_layer.no_friends_scores_yet"), {440, 60}, style::kBodySize,
                                    style::kTextDim);
  ui::RectTransform::Of(empty->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -160});
  layer->_emptyText = empty;
  engine::Ref<FacebookRankLayer> self(layer);
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (FacebookRankLayer* l = self.Get()) l->CloseBtnCallback();
  });
  root->SetActive(false);
  return layer;
}

// Listening comes before the request, so an answer that arrives at once is not missed. Refresh
// shows what the manager already holds until then. `journeyBoard` must be set before the layer is
// activated, because the title and the choice of request are decided here.
void FacebookRankLayer::OnEnable() {
  Listen(GameSDKManager::EventFacebookRankList, &FacebookRankLayer::Refresh);
  Listen(GameSDKManager::EventFacebookUserInfo, &FacebookRankLayer::OnPictureUrl);
  Refresh();
  if (ui::Text* t = _title.Get())
    t->SetText(engine::Tr(journeyBoard ? "journey_panel.leaderboard" : "facebook_rank_layer.friends"));
  if (!GameSDKManager::share) return;
  if (journeyBoard) GameSDKManager::share->GoogleLB();
  else GameSDKManager::share->FacebookGetFriendsScore();
}

// The cleanup sits here and not in CloseBtnCallback, so it does not depend on which way the layer
// was hidden.
void FacebookRankLayer::OnDisable() {
  journeyBoard = false;
  if (auto* downloader = GetObject()->GetComponent<engine::net::ImageDownloader>()) downloader->CancelAll();
}

void FacebookRankLayer::Refresh() {
  engine::Object* rows = content.Get();
  if (!rows) return;
  auto* downloader = GetObject()->GetComponent<engine::net::ImageDownloader>();
  // These downloads belong to rows that are about to go; the new rows ask for their pictures again
  // below.
  if (downloader) downloader->CancelAll();
  // Destroying waits for the frame's end: hidden first, the old rows leave the layout now.
  for (engine::Object* child : std::vector<engine::Object*>(rows->Children())) {
    // The loop walks a copy of the child list, so changes to the real one cannot upset it. Being
    // inactive also makes OnPictureUrl pass over these rows while they wait to be destroyed.
    child->SetActive(false);
    child->Destroy();
  }
  std::vector<FacebookUserInfo> empty;
  // The reference sorts the manager's list itself, not a copy; `empty` only gives it something to
  // bind to when there is no manager.
  std::vector<FacebookUserInfo>& friends = GameSDKManager::share ? GameSDKManager::share->GetFacebookRankList() : empty;
  // Stable, so friends with equal scores keep their earlier order and still get separate places:
  // scores 50, 80, 50 become 80, 50, 50 with places 1, 2 and 3.
  std::stable_sort(friends.begin(), friends.end(), UserComparer());
  for (std::size_t i = 0; i < friends.size(); ++i) {
    engine::Object* o = engine::Resources::Instantiate(FacebookRankItem::kPrefab, rows);
    FacebookRankItem* item = o ? o->GetComponent<FacebookRankItem>() : nullptr;
    // A row that could not be made is skipped, but the places come from `i`, so the friends after
    // it keep their true rank.
    if (!item) continue;
    item->_downloader = downloader;
    item->friendId = friends[i].id;
    item->SetRanking(static_cast<int>(i));
    item->SetName(friends[i].name);
    item->SetScore(friends[i].score);
    // A friend whose URL is still to come has none yet; it is fetched when it arrives.
    if (!friends[i].imageSource.empty()) item->downloadPicture(friends[i].imageSource);
  }
  if (ui::Text* t = _emptyText.Get()) t->GetObject()->SetActive(friends.empty());
  if (auto* group = rows->GetComponent<ui::LayoutGroup>()) group->Rebuild();
}

// The event brings only the id. The URL is read from the manager's list, so it must be stored
// there before the event is sent. An id that is not in the list changes nothing.
void FacebookRankLayer::OnPictureUrl(std::string id) {
  engine::Object* rows = content.Get();
  if (!rows || !GameSDKManager::share) return;
  for (const FacebookUserInfo& f : GameSDKManager::share->GetFacebookRankList()) {
    if (f.id != id) continue;
    for (engine::Object* child : rows->Children()) {
      auto* item = child->ActiveSelf() ? child->GetComponent<FacebookRankItem>() : nullptr;
      if (item && item->friendId == id) item->downloadPicture(f.imageSource);
    }
    return;
  }
}

void FacebookRankLayer::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (PanelManager* manager = _panelManager.Get()) {
    manager->CloseSubPanel(GetObject()->GetComponent<ui::Animator>());
  } else {
    GetObject()->SetActive(false);
  }
}

}  // namespace game
