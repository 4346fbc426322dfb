/*
 * Checks a start chosen on the command line and later writes it into GameManager. Problem is
 * registered as a command-line check and returns the reason for a refusal, or an empty text. Apply
 * runs when a venue is built and reads the choice again through GameOptions; once it has written
 * one, later calls change nothing.
 */
#include "game/boot/start_choice.h"

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "game/common/options/game_options.h"
#include "game/match/game_manager.h"
#include "game/progress/level.h"
#include "game/progress/task.h"

namespace game {
namespace {

// How many a catalogue holds, said so that a refused entry reads as the cause.
std::string Holding(int count, const char* one, const char* many, const char* file) {
  // An empty catalogue is told apart because "1 to 0" would hide the cause; with 30 levels the
  // text ends in "(1 to 30)".
  if (count == 0) return engine::Str("no ", many, " could be read from ", file, " (see the log lines above)");
  if (count == 1) return engine::Str("there is 1 ", one, " in ", file);
  return engine::Str("there are ", count, " ", many, " in ", file, " (1 to ", count, ")");
}

// For "--mission 4" that plays in S2 but was given S3, the answer is "--mission 4 plays in S2, not
// in S3: give --scene S2".
std::string SceneProblem(const std::string& what, const std::string& plays, const std::string& given) {
  if (given == plays) return {};
  if (given.empty()) return engine::Str(what, " plays in ", plays, ": start it with --scene ", plays);
  return engine::Str(what, " plays in ", plays, ", not in ", given, ": give --scene ", plays);
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::App::AddCommandLineCheck(&StartChoice::Problem);
  return true;
}();

}  // namespace

std::string StartChoice::Problem(const engine::AppOptions& o) {
  // From here on 0 means the option chose nothing.
  const int mission = GameOptions::PositiveNumber(o.Value("--mission"));
  const int level = GameOptions::PositiveNumber(o.Value("--level"));
  const bool mode = !o.Value("--mode").empty();
  if (mission && level) return "--mission and --level each choose the game: give one of them";
  if ((mission || level) && mode)
    return engine::Str(mission ? "--mission" : "--level", " plays in its own mode: leave --mode out");
  if (mission) {
    const TaskProfile* task = Task::Find(mission);
    if (!task) return engine::Str("--mission ", mission, ": ", Holding(Task::Count(), "mission", "missions", "missions.json"));
    // A mission's scene follows from its mode, while a level's profile names its own.
    return SceneProblem(engine::Str("--mission ", mission), SceneOfMode(task->singleType), o.scene);
  }
  if (level) {
    const LevelProfile* profile = Level::Find(level);
    if (!profile) return engine::Str("--level ", level, ": ", Holding(Level::Count(), "level", "levels", "levels.json"));
    return SceneProblem(engine::Str("--level ", level), profile->Scene(), o.scene);
  }
  return {};
}

void StartChoice::Apply(int venue) {
  static bool taken = false;
  GameManager* m = engine::Share<GameManager>::Need();
  // A missing manager does not use up the choice: taken stays false and a later venue can still
  // apply it.
  if (taken || !m) return;
  // A mission comes before a level, and a level before a bare mode; an id its catalogue does not
  // hold falls through to the next.
  if (const TaskProfile* task = Task::Find(GameOptions::Mission())) {
    m->ChoosePlainGame(task->singleType, venue);
    m->currentTask = task;
    if (TaskManager::share) TaskManager::share->_currentTask = task;
    engine::Log::Line(engine::Str("mission ", task->id, ": ", SingleTypeName(task->singleType)));
  } else if (const LevelProfile* level = Level::Find(GameOptions::Level())) {
    m->ChoosePlainGame(level->singleType, venue);
    m->currentLevel = level;
  } else if (GameOptions::Mode() != SingleType::NONE) {
    m->ChoosePlainGame(GameOptions::Mode(), venue);
  } else {
    return;
  }
  taken = true;
}

}  // namespace game
