#include "game/audio/sound_bank.h"

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/synth.h"
#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/audio/sound_recipes.h"

namespace game {

namespace {

// The length of every clip, in frames, so the bank can hand clips out before they are made (the
// game times voices by them; the null backend never makes them). A recipe that changes length
// must change its line here: the bank's test compares every line with the clip it promises.
const std::map<std::string, int, std::less<>>& PromisedFrames() {
  static const std::map<std::string, int, std::less<>> frames{
#include "game/audio/sound_lengths.inc"
  };
  return frames;
}

// Bump whenever a recipe sounds different: the disk cache answers by this and the clip's name.
constexpr int kRevision = 2;

engine::AudioClipPtr Lazy(const std::string& name, int channels, std::function<engine::AudioClipPtr()> recipe,
                          int rate = engine::synth::kRate) {
  const auto it = PromisedFrames().find(name);
  const int frames = it == PromisedFrames().end() ? 0 : it->second;
  return engine::AudioClip::Synthesized(
      name, rate, channels, frames, [recipe = std::move(recipe)] { return recipe()->Samples(); },
      engine::Str("sound_bank r", kRevision, " ", name));
}

std::string Indexed(const char* field, int i) { return engine::Str(field, "_", i); }

}  // namespace

SoundBank SoundBank::Make() {
  SoundBank b;
  for (int v = 0; v < sounds::kImpactVariants; ++v) {
    b.ballImpactFloor.push_back(Lazy(Indexed("ballImpactFloor", v), 1, [v] { return sounds::FloorImpact(v); }));
    b.ballImpactNet.push_back(Lazy(Indexed("ballImpactNet", v), 1, [v] { return sounds::NetSwish(v); }));
    b.ballImpactRing.push_back(Lazy(Indexed("ballImpactRing", v), 1, [v] { return sounds::RingClank(v); }));
    b.ballImpactHoop.push_back(Lazy(Indexed("ballImpactHoop", v), 1, [v] { return sounds::BoardThud(v); }));
    b.ballSwish.push_back(Lazy(Indexed("ballSwish", v), 1, [v] { return sounds::CleanSwish(v); }));
  }
  for (int venue = 1; venue <= sounds::kVenues; ++venue)
    b.crowdBeds.push_back(Lazy(Indexed("crowdBed", venue), 1, [venue] { return sounds::CrowdBed(venue); }));
  b.crowdSigh = Lazy("crowdSigh", 1, sounds::CrowdSigh);
  b.recordSting = Lazy("recordSting", 1, sounds::RecordSting);
  b.levelPassed = Lazy("levelPassed", 1, sounds::LevelPassedSting);
  b.levelFailed = Lazy("levelFailed", 1, sounds::LevelFailedSting);
  for (int l = 0; l < sounds::kCheerLevels; ++l)
    b.cheers.push_back(Lazy(Indexed("cheers", l), 1, [l] { return sounds::Cheer(l); }));
  b.finding = {Lazy("finding_0", 1, sounds::SearchStart), Lazy("finding_1", 1, sounds::SearchFound),
               Lazy("finding_2", 1, sounds::SearchTick)};
  b.jump = {Lazy("jump_0", 1, [] { return sounds::PageJump(0); }), Lazy("jump_1", 1, [] { return sounds::PageJump(1); })};
  b.button = Lazy("button", 1, sounds::Button);
  b.countDown = Lazy("countDown", 1, sounds::CountDownBeep);
  b.victory = Lazy("victory", 1, sounds::Victory);
  b.defeat = Lazy("defeat", 1, sounds::Defeat);
  b.fightBegin = Lazy("fightBegin", 1, sounds::FightBegin);
  b.timeOut = Lazy("timeOut", 1, sounds::Buzzer);
  b.hoopBonus = Lazy("hoopBonus", 1, sounds::HoopBonusChime);
  b.shootBall = Lazy("shootBall", 1, sounds::ShotWhoosh);
  b.comboFire = Lazy("comboFire", 1, sounds::ComboFire);
  b.getCoin = Lazy("getCoin", 1, sounds::Coins);
  b.rest = Lazy("rest", 1, sounds::Rest);
  b.slide = Lazy("slide", 1, sounds::Slide);
  b.timeAlert = Lazy("timeAlert", 1, sounds::TimeAlert);
  b.btnStart = Lazy("btnStart", 1, sounds::StartButton);
  constexpr int kMusicRate = sounds::kMusicRate;
  b.bmgClips = {Lazy("bmg_menu", 1, sounds::MenuMusic, kMusicRate), Lazy("bmg_search", 2, sounds::SearchMusic),
                Lazy("bmg_single", 1, sounds::SingleMusic, kMusicRate),
                Lazy("bmg_versus", 1, sounds::VersusMusic, kMusicRate)};
  return b;
}

SoundBank SoundBank::MakeNow() {
  SoundBank b;
  // The music and the crowd are the biggest part of the work: render them beside the other
  // effects. Every recipe is a pure function of its arguments, so this changes no sample.
  auto menu = std::async(std::launch::async, sounds::MenuMusic);
  auto search = std::async(std::launch::async, sounds::SearchMusic);
  auto single = std::async(std::launch::async, sounds::SingleMusic);
  auto versus = std::async(std::launch::async, sounds::VersusMusic);
  auto crowd = std::async(std::launch::async, [] {
    std::vector<engine::AudioClipPtr> cheers;
    for (int l = 0; l < sounds::kCheerLevels; ++l) cheers.push_back(sounds::Cheer(l));
    return cheers;
  });
  for (int v = 0; v < sounds::kImpactVariants; ++v) {
    b.ballImpactFloor.push_back(sounds::FloorImpact(v));
    b.ballImpactNet.push_back(sounds::NetSwish(v));
    b.ballImpactRing.push_back(sounds::RingClank(v));
    b.ballImpactHoop.push_back(sounds::BoardThud(v));
    b.ballSwish.push_back(sounds::CleanSwish(v));
  }
  for (int venue = 1; venue <= sounds::kVenues; ++venue) b.crowdBeds.push_back(sounds::CrowdBed(venue));
  b.crowdSigh = sounds::CrowdSigh();
  b.recordSting = sounds::RecordSting();
  b.levelPassed = sounds::LevelPassedSting();
  b.levelFailed = sounds::LevelFailedSting();
  b.finding = {sounds::SearchStart(), sounds::SearchFound(), sounds::SearchTick()};
  b.jump = {sounds::PageJump(0), sounds::PageJump(1)};
  b.button = sounds::Button();
  b.countDown = sounds::CountDownBeep();
  b.victory = sounds::Victory();
  b.defeat = sounds::Defeat();
  b.fightBegin = sounds::FightBegin();
  b.timeOut = sounds::Buzzer();
  b.hoopBonus = sounds::HoopBonusChime();
  b.shootBall = sounds::ShotWhoosh();
  b.comboFire = sounds::ComboFire();
  b.getCoin = sounds::Coins();
  b.rest = sounds::Rest();
  b.slide = sounds::Slide();
  b.timeAlert = sounds::TimeAlert();
  b.btnStart = sounds::StartButton();
  b.cheers = crowd.get();
  b.bmgClips = {menu.get(), search.get(), single.get(), versus.get()};
  return b;
}

const SoundBank& SoundBank::Shared() {
  static const SoundBank bank = Make();
  return bank;
}

std::size_t SoundBank::MakeSlice(const std::vector<engine::AudioClipPtr>& clips, std::size_t next) {
  // About 2 s of sound a frame: a music loop alone, or a handful of effects, so no frame of the
  // logo stalls long enough to be seen.
  constexpr long long kSliceFrames = 2 * engine::synth::kRate;
  long long made = 0;
  while (next < clips.size() && (made == 0 || made + clips[next]->Frames() <= kSliceFrames)) {
    clips[next]->Pcm();
    made += clips[next]->Frames();
    ++next;
  }
  return next;
}

namespace {
// The clips Prepare left for PrepareSlice, biggest first (main thread only).
struct Preparing {
  bool started = false;
  std::vector<engine::AudioClipPtr> clips;
  std::size_t next = 0;
};
Preparing& Prepared() {
  static Preparing p;
  return p;
}

// The biggest clips first: the music and the crowd are what a voice would otherwise wait for.
std::vector<engine::AudioClipPtr> BiggestFirst() {
  std::vector<engine::AudioClipPtr> all = SoundBank::Shared().All();
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->Frames() > b->Frames(); });
  return all;
}
}  // namespace

#ifdef __EMSCRIPTEN__
// The page has no worker threads: Prepare lines the clips up, PrepareSlice makes a few a frame. A
// voice that starts before its clip's turn makes that clip there, once.
void SoundBank::Prepare() {
  Preparing& p = Prepared();
  if (p.started || engine::AudioDevice::Backend() == engine::AudioBackendKind::Null) return;
  p.started = true;
  p.clips = BiggestFirst();
}

bool SoundBank::PrepareSlice() {
  Preparing& p = Prepared();
  p.next = MakeSlice(p.clips, p.next);
  if (p.next < p.clips.size()) return false;
  p.clips.clear();
  p.next = 0;
  return true;
}
#else
void SoundBank::Prepare() {
  Preparing& p = Prepared();
  if (p.started || engine::AudioDevice::Backend() == engine::AudioBackendKind::Null) return;
  p.started = true;
  // Each of the biggest clips on a worker of its own; the effects share the rest. Every clip
  // makes its samples once, so a voice that starts meanwhile waits only for its own clip.
  const std::vector<engine::AudioClipPtr> all = BiggestFirst();
  const std::size_t workers = 4;
  engine::DiskCache::Enabled();  // made before the workers' holder, so it outlives their waits
  static std::vector<std::future<void>> running;  // waited for at exit
  for (std::size_t w = 0; w < workers; ++w)
    running.push_back(std::async(std::launch::async, [all, w] {
      for (std::size_t i = w; i < all.size(); i += workers) all[i]->Pcm();
    }));
}

// The worker threads do the work; nothing to do a frame.
bool SoundBank::PrepareSlice() { return true; }
#endif

std::vector<engine::AudioClipPtr> SoundBank::All() const {
  std::vector<engine::AudioClipPtr> all;
  for (const auto* list : {&ballImpactFloor, &ballImpactNet, &ballImpactRing, &ballImpactHoop,
                           &ballSwish, &cheers, &crowdBeds, &finding, &jump})
    all.insert(all.end(), list->begin(), list->end());
  for (const auto& c : {button, countDown, victory, defeat, fightBegin, timeOut, hoopBonus,
                        shootBall, comboFire, getCoin, rest, slide, timeAlert, btnStart, crowdSigh,
                        recordSting, levelPassed, levelFailed})
    all.push_back(c);
  all.insert(all.end(), bmgClips.begin(), bmgClips.end());
  return all;
}

void SoundBank::FillSoundController(GameSoundController& c) const {
  c.ballImpactFloor = ballImpactFloor;
  c.ballImpactNet = ballImpactNet;
  c.ballImpactRing = ballImpactRing;
  c.ballImpactHoop = ballImpactHoop;
  c.ballSwish = ballSwish;
  c.crowdBeds = crowdBeds;
  c.crowdSigh = crowdSigh;
  c.recordSting = recordSting;
  c.levelPassed = levelPassed;
  c.levelFailed = levelFailed;
  c.cheers = cheers;
  c.finding = finding;
  c.jump = jump;
  c.button = button;
  c.countDown = countDown;
  c.victory = victory;
  c.defeat = defeat;
  c.fightBegin = fightBegin;
  c.timeOut = timeOut;
  c.hoopBonus = hoopBonus;
  c.shootBall = shootBall;
  c.comboFire = comboFire;
  c.getCoin = getCoin;
  c.rest = rest;
  c.slide = slide;
  c.timeAlert = timeAlert;
  c.btnStart = btnStart;
}

void SoundBank::FillBMGController(GameBMGController& c) const { c.bmgClips = bmgClips; }

void SoundBank::AddPlayers(engine::Object& root) {
  const SoundBank& bank = Shared();
  engine::BuildScope scope;  // the clips are set before Awake runs
  bank.FillSoundController(
      *root.CreateChild("GameSoundController")->AddComponent<GameSoundController>());
  bank.FillBMGController(*root.CreateChild("GameBMGController")->AddComponent<GameBMGController>());
}

}  // namespace game
