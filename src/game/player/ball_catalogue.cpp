/*
 * Turns a data file, or two built-in balls when the file gives none, into scene objects that
 * register themselves. ReadProfiles yields the usable profiles in file order, and Build makes one
 * child with a Ball component for each. Ball::Awake later takes the id from the child's position,
 * so the order of the list decides the ids.
 */
#include "game/player/ball_catalogue.h"


#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"
#include "game/player/ball.h"

namespace game {
namespace {

// The colours are 0xRRGGBB. The id is left alone here, since Ball::Awake assigns it.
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

// Reads one entry; a refused one is logged by the reader or here, and comes back Refused().
BallProfile ReadEntry(const DataNode& e) {
  // A refused entry still returns a partly filled profile, so the caller must check Refused()
  // before using it.
  BallProfile p;
  p.ballID = e.Text("ballID").value_or("");
  p.name = e.Text("name").value_or("");
  p.speed = static_cast<float>(e.Number("speed").value_or(0));
  p.grip = static_cast<float>(e.Number("grip").value_or(0));
  // An unreadable value falls back to "Coin", which passes the check below and so adds no second
  // complaint.
  const std::string cost = e.Text("costType").value_or("Coin");
  if (cost == "Coin")
    p.costType = MoneyType::Coin;
  else if (cost == "Cash")
    p.costType = MoneyType::Cash;
  else
    e.Refuse("\"costType\" must be \"Coin\" or \"Cash\"");
  p.price = e.Int("price").value_or(0);
  // A ball given away says so: a price of 0 alone is more likely a slip than a gift.
  const bool free = e.Flag("free").value_or(false);
  // An unreadable price has become 0 by now, so entries already refused are passed over to keep
  // this message from misleading.
  if (!e.Refused() && p.price == 0 && !free) e.Refuse("\"price\" 0 needs \"free\": true");
  if (!e.Refused() && p.price != 0 && free) e.Refuse("\"free\": true needs \"price\" 0");
  // An absent or empty colour keeps the default in BallProfile; only text that fails to parse
  // refuses the entry.
  auto color = [&](const char* key, engine::Color& out) {
    const std::string s = e.Text(key).value_or("");
    if (!s.empty() && !engine::Color::Parse(s, out))
      e.Refuse(engine::Str("\"", key, "\" must be a colour like \"#e8742a\""));
  };
  color("baseColor", p.look.baseColor);
  color("seamColor", p.look.seamColor);
  color("accentColor", p.look.accentColor);
  const std::string pattern = e.Text("pattern").value_or("");
  if (!pattern.empty() && !ParseBallPattern(pattern, p.look.pattern))
    e.Refuse(engine::Str("unknown \"pattern\" \"", pattern, "\""));
  return p;
}

}  // namespace

// Both cost 0, so Ball::Awake marks them owned when it registers them, and a player always has a
// ball to use.
std::vector<BallProfile> BallCatalogue::BuiltInProfiles() {
  return {
      Make("com.hoopflick.ball.classic", "Classic", 50, 50, MoneyType::Coin, 0, 0xe8742a, 0x1a1a1a,
           0xffffff, BallPattern::Classic),
      Make("com.hoopflick.ball.street", "Street", 55, 45, MoneyType::Coin, 0, 0xb5562a, 0x2b1a10,
           0xffffff, BallPattern::Classic),
  };
}

// Refused entries are left out and the rest close up: if the second of three is refused, the third
// becomes the second in the list and gets id 2 from Build.
std::vector<BallProfile> BallCatalogue::ReadProfiles(const std::filesystem::path& file) {
  std::vector<BallProfile> out;
  const std::optional<DataTable> table = DataTable::Read(tables::kBalls, file, "using the built-in starter balls");
  if (!table) return BuiltInProfiles();
  for (const DataNode& e : (*table)["balls"].Items()) {
    BallProfile p = ReadEntry(e);
    if (!e.Refused()) out.push_back(std::move(p));
  }
  if (out.empty()) {
    // When the root itself was refused, the note is left out and only the fallback happens.
    if (!table->Root().Refused()) table->Note("lists no usable ball; using the built-in starter balls");
    return BuiltInProfiles();
  }
  return out;
}

engine::Object* BallCatalogue::Build(engine::Scene& scene, const std::vector<BallProfile>& profiles,
                                     engine::Object* parent) {
  // Ball::Awake copies the profile and destroys its object, so it must not run between
  // AddComponent and the assignment of the profile. The scope is therefore opened before the first
  // object is created.
  engine::BuildScope scope;
  engine::Object* container = scene.CreateObject("BallCatalogue", parent);
  for (const BallProfile& p : profiles) {
    engine::Object* child = container->CreateChild(p.name);
    child->AddComponent<Ball>()->profile = p;
  }
  // The container is new, so the first profile is its first child and gets id 1.
  return container;
}

// The list is never empty, because ReadProfiles falls back to the built-in balls.
engine::Object* BallCatalogue::BuildFromFile(engine::Scene& scene, engine::Object* parent) {
  return Build(scene, ReadProfiles(), parent);
}

}  // namespace game
