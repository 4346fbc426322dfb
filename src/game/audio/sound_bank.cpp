#include "game/audio/sound_bank.h"

#include <functional>
#include <future>
#include <memory>

#include "engine/core/object.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/audio/sound_recipes.h"

namespace game {

namespace {
// The bank as a list of steps, each making one clip or one small family, so a page without
// worker threads can spread the work over the logo's frames. Every recipe is a pure function of
// its arguments: the steps make the same samples as Make.
std::vector<std::function<void(SoundBank&)>> Steps() {
  std::vector<std::function<void(SoundBank&)>> steps;
  for (int v = 0; v < sounds::kImpactVariants; ++v)
    steps.push_back([v](SoundBank& b) {
      b.ballImpactFloor.push_back(sounds::FloorImpact(v));
      b.ballImpactNet.push_back(sounds::NetSwish(v));
      b.ballImpactRing.push_back(sounds::RingClank(v));
      b.ballImpactHoop.push_back(sounds::BoardThud(v));
    });
  steps.push_back([](SoundBank& b) { b.finding = {sounds::SearchStart(), sounds::SearchFound(), sounds::SearchTick()}; });
  steps.push_back([](SoundBank& b) { b.jump = {sounds::PageJump(0), sounds::PageJump(1)}; });
  steps.push_back([](SoundBank& b) {
    b.button = sounds::Button();
    b.countDown = sounds::CountDownBeep();
    b.victory = sounds::Victory();
    b.defeat = sounds::Defeat();
  });
  steps.push_back([](SoundBank& b) {
    b.fightBegin = sounds::FightBegin();
    b.timeOut = sounds::Buzzer();
    b.hoopBonus = sounds::HoopBonusChime();
    b.shootBall = sounds::ShotWhoosh();
  });
  steps.push_back([](SoundBank& b) {
    b.comboFire = sounds::ComboFire();
    b.getCoin = sounds::Coins();
    b.rest = sounds::Rest();
    b.slide = sounds::Slide();
    b.timeAlert = sounds::TimeAlert();
    b.btnStart = sounds::StartButton();
  });
  for (int l = 0; l < sounds::kCheerLevels; ++l) steps.push_back([l](SoundBank& b) { b.cheers.push_back(sounds::Cheer(l)); });
  steps.push_back([](SoundBank& b) { b.bmgClips.push_back(sounds::ThemeMusic()); });
  steps.push_back([](SoundBank& b) { b.bmgClips.push_back(sounds::SearchMusic()); });
  return steps;
}

// The bank being made in slices (main thread only).
struct SlicedBank {
  SoundBank bank;
  std::vector<std::function<void(SoundBank&)>> steps = Steps();
  std::size_t next = 0;
  bool Done() const { return next >= steps.size(); }
  void Step() {
    if (!Done()) steps[next++](bank);
  }
};
std::unique_ptr<SlicedBank>& Sliced() {
  static std::unique_ptr<SlicedBank> sliced;
  return sliced;
}
}  // namespace

SoundBank SoundBank::MakeInSlices() {
  SlicedBank sliced;
  while (!sliced.Done()) sliced.Step();
  return std::move(sliced.bank);
}

SoundBank SoundBank::Make() {
  SoundBank b;
  // The two loops and the crowd are the biggest part of the work: render them beside the other
  // effects. Every recipe is a pure function of its arguments, so this changes no sample.
  auto theme = std::async(std::launch::async, sounds::ThemeMusic);
  auto search = std::async(std::launch::async, sounds::SearchMusic);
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
  }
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
  b.bmgClips = {theme.get(), search.get()};
  return b;
}

namespace {
// Main thread only: Prepare and Shared are called from start-up and scene building.
std::shared_future<SoundBank>& Pending() {
  static std::shared_future<SoundBank> bank;
  return bank;
}
}  // namespace

#ifdef __EMSCRIPTEN__
// The page has no worker threads: Prepare starts the slices, PrepareSlice makes one a frame.
void SoundBank::Prepare() {
  if (!Pending().valid() && !Sliced()) Sliced() = std::make_unique<SlicedBank>();
}

bool SoundBank::PrepareSlice() {
  if (!Sliced()) return Pending().valid();
  Sliced()->Step();
  if (!Sliced()->Done()) return false;
  SoundBank bank = std::move(Sliced()->bank);
  Sliced().reset();
  std::promise<SoundBank> made;
  made.set_value(std::move(bank));
  Pending() = made.get_future().share();
  return true;
}

const SoundBank& SoundBank::Shared() {
  Prepare();
  while (!PrepareSlice()) {
  }
  return Pending().get();
}
#else
void SoundBank::Prepare() {
  if (!Pending().valid()) Pending() = std::async(std::launch::async, Make).share();
}

bool SoundBank::PrepareSlice() {
  // The worker threads do the work; nothing to do a frame.
  return !Sliced() || Sliced()->Done();
}

const SoundBank& SoundBank::Shared() {
  if (!Pending().valid()) Pending() = std::async(std::launch::deferred, Make).share();
  return Pending().get();
}
#endif

std::vector<engine::AudioClipPtr> SoundBank::All() const {
  std::vector<engine::AudioClipPtr> all;
  for (const auto* list : {&ballImpactFloor, &ballImpactNet, &ballImpactRing, &ballImpactHoop,
                           &cheers, &finding, &jump})
    all.insert(all.end(), list->begin(), list->end());
  for (const auto& c : {button, countDown, victory, defeat, fightBegin, timeOut, hoopBonus,
                        shootBall, comboFire, getCoin, rest, slide, timeAlert, btnStart})
    all.push_back(c);
  all.insert(all.end(), bmgClips.begin(), bmgClips.end());
  return all;
}

void SoundBank::FillSoundController(GameSoundController& c) const {
  c.ballImpactFloor = ballImpactFloor;
  c.ballImpactNet = ballImpactNet;
  c.ballImpactRing = ballImpactRing;
  c.ballImpactHoop = ballImpactHoop;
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
