/*
 * Turns the ball list into profiles, then into scene objects that register themselves.
 * ReadProfiles sends each JSON entry through ReadEntry, keeps the good ones in file order and
 * falls back to the built-in set when none is left. Build then hangs one child per profile under a
 * container, and each child's Ball takes its id from its sibling position. The order of entries is
 * therefore data: moving or dropping one renumbers the balls after it, while the stored ball in
 * use is an id.
 */
#include "game/player/ball_catalogue.h"


#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/common/data_table.h"
#include "game/player/ball.h"

namespace game {
namespace {

// Colours are given as 0xRRGGBB, so 0xe8742a is the "#e8742a" of the file. The id stays 0 here,
// since Ball::Awake assigns it.
BallProfile Make(const char* ballID, const char* name, float speed, float grip, MoneyType type,
                 int price, std::uint32_t base, std::uint32_t seam, std::uint32_t accent,
                 BallPattern pattern) {
  BallProfile p;
  p.ballID = ballID;
  p.name = name;
  p.speed = speed;
  p.grip = grip;
  p.costType = type;
  p.price = price;
  p.look.baseColor = engine::Color::Hex(base);
  p.look.seamColor = engine::Color::Hex(seam);
  p.look.accentColor = engine::Color::Hex(accent);
  p.look.pattern = pattern;
  return p;
}

// Reads one entry; an empty text in `problem` means it was good.
BallProfile ReadEntry(const nlohmann::json& e, std::string& problem) {
  BallProfile p;
  // Leaving here gives one clear reason; the field checks below would otherwise report a missing
  // "ballID" for a value that is not an object at all.
  if (!e.is_object()) {
    problem = "not an object";
    return p;
  }
  // An absent optional field leaves `out` alone, so the default of BallProfile stands. The helpers
  // set `problem` only while it is empty, so the log names the first fault of an entry.
  auto text = [&](const char* key, std::string& out, bool required) {
    if (!e.contains(key)) {
      if (required && problem.empty()) problem = engine::Str("\"", key, "\" is missing");
      return;
    }
    if (!e[key].is_string()) {
      if (problem.empty()) problem = engine::Str("\"", key, "\" must be a text");
      return;
    }
    out = e[key].get<std::string>();
  };
  // Ratings are required, and both 0 and 100 are accepted. The type test must come before get,
  // which throws on a value that is not a number.
  auto rating = [&](const char* key, float& out) {
    if (!e.contains(key) || !e[key].is_number() || e[key].get<double>() < 0 ||
        e[key].get<double>() > 100) {
      if (problem.empty()) problem = engine::Str("\"", key, "\" must be a number from 0 to 100");
      return;
    }
    out = e[key].get<float>();
  };
  // An absent or empty colour keeps the default look; only a text that fails to parse spoils the
  // entry.
  auto color = [&](const char* key, engine::Color& out) {
    std::string s;
    text(key, s, false);
    if (!s.empty() && !engine::Color::Parse(s, out) && problem.empty())
      problem = engine::Str("\"", key, "\" must be a colour like \"#e8742a\"");
  };
  text("ballID", p.ballID, true);
  text("name", p.name, true);
  // The name also forms the ownership key, so nameless balls would all share the bare "Ball_"
  // flag.
  if (problem.empty() && p.name.empty()) problem = "\"name\" is empty";
  rating("speed", p.speed);
  rating("grip", p.grip);
  // Preset so that an entry without "costType" is priced in coins.
  std::string cost = "Coin";
  text("costType", cost, false);
  if (cost == "Coin")
    p.costType = MoneyType::Coin;
  else if (cost == "Cash")
    p.costType = MoneyType::Cash;
  else if (problem.empty())
    problem = "\"costType\" must be \"Coin\" or \"Cash\"";
  // Compared as long long so that a price such as 3000000000 meets the bound before any narrowing
  // to int; the upper bound itself fits an int.
  if (!e.contains("price") || !e["price"].is_number_integer() || e["price"].get<long long>() < 0 ||
      e["price"].get<long long>() > 1000000000) {
    if (problem.empty()) problem = "\"price\" must be a whole number of at least 0";
  } else {
    p.price = e["price"].get<int>();
  }
  color("baseColor", p.look.baseColor);
  color("seamColor", p.look.seamColor);
  color("accentColor", p.look.accentColor);
  std::string pattern;
  text("pattern", pattern, false);
  if (!pattern.empty() && !ParseBallPattern(pattern, p.look.pattern) && problem.empty())
    problem = engine::Str("unknown \"pattern\" \"", pattern, "\"");
  return p;
}

}  // namespace

// Both balls cost 0, so registering them marks them owned and the player has a usable ball 1 even
// without the file.
std::vector<BallProfile> BallCatalogue::BuiltInProfiles() {
  return {
      Make("com.hoopflick.ball.classic", "Classic", 50, 50, MoneyType::Coin, 0, 0xe8742a, 0x1a1a1a,
           0xffffff, BallPattern::Classic),
      Make("com.hoopflick.ball.street", "Street", 55, 45, MoneyType::Coin, 0, 0xb5562a, 0x2b1a10,
           0xffffff, BallPattern::Classic),
  };
}

std::vector<BallProfile> BallCatalogue::ReadProfiles(const std::filesystem::path& file) {
  // Used only in the log lines; ReadList gets `file` as it came, empty or not.
  const std::filesystem::path path =
      file.empty() ? engine::Paths::ContentDir() / "balls.json" : file;
  std::vector<BallProfile> out;
  const std::optional<nlohmann::json> balls =
      DataTable::ReadList("balls", "balls.json", "balls", file, "using the built-in starter balls");
  if (!balls) return BuiltInProfiles();
  int n = 0;
  for (const nlohmann::json& e : *balls) {
    // Counts skipped entries too, so the log gives the position in the file. If entry 3 is bad,
    // the log says ball 3 and entry 4 later gets id 3.
    ++n;
    std::string problem;
    BallProfile p = ReadEntry(e, problem);
    if (!problem.empty()) {
      engine::Log::Line(engine::Str("balls: ", path.string(), ": ball ", n, " skipped: ", problem));
      continue;
    }
    out.push_back(std::move(p));
  }
  if (out.empty()) {
    engine::Log::Line(engine::Str("balls: ", path.string(),
                                  " lists no usable ball; using the built-in starter balls"));
    return BuiltInProfiles();
  }
  return out;
}

engine::Object* BallCatalogue::Build(engine::Scene& scene, const std::vector<BallProfile>& profiles,
                                     engine::Object* parent) {
  // Holds back Awake until the scope ends. Without it AddComponent would wake the Ball before its
  // profile is assigned below, and a default profile would be registered.
  engine::BuildScope scope;
  engine::Object* container = scene.CreateObject("BallCatalogue", parent);
  for (const BallProfile& p : profiles) {
    engine::Object* child = container->CreateChild(p.name);
    child->AddComponent<Ball>()->profile = p;
  }
  return container;
}

engine::Object* BallCatalogue::BuildFromFile(engine::Scene& scene, engine::Object* parent) {
  return Build(scene, ReadProfiles(), parent);
}

}  // namespace game
