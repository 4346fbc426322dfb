#include "game/common/text/language.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/ui/font.h"

namespace game::language {
namespace {
std::filesystem::path Folder() { return engine::Paths::ContentDir() / "lang"; }

// The cut faces the build makes; the whole collection stands in where they are not (a build tree
// made before the catalogues changed, say: a glyph the cut lacks then still draws).
std::shared_ptr<engine::ui::Font> Face(const char* file, int indexInCollection) {
  const std::filesystem::path built = engine::Paths::FindBuilt(std::filesystem::path("fonts") / file);
  if (!built.empty()) return engine::ui::Font::Load(built.string());
  static bool told = false;
  if (!told) {
    engine::Log::Line(engine::Str("fonts: no fonts/", file, " beside the program; the whole CJK collection stands in"));
    told = true;
  }
  return engine::ui::Font::Load("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", indexInCollection);
}

std::string& CurrentSlot() {
  static std::string tag;
  return tag;
}
}  // namespace

std::vector<std::string> Offered() { return engine::Messages::Available(Folder()); }

std::string Choose(std::string_view option, std::string_view saved, std::string_view locale) {
  const std::vector<std::string> offered = Offered();
  auto has = [&](std::string_view t) { return std::find(offered.begin(), offered.end(), t) != offered.end(); };
  if (!option.empty() && has(option)) return std::string(option);
  if (!saved.empty() && has(saved)) return std::string(saved);
  if (std::string match = engine::MatchLanguage(locale, offered); !match.empty()) return match;
  return kFirst;
}

void Use(const std::string& tag) {
  engine::Messages::Use(Folder(), tag, kFirst);
  CurrentSlot() = engine::Messages::Language();
  auto sc = Face("cjk-sc.otf", 2), jp = Face("cjk-jp.otf", 0);
  if (CurrentSlot() == "ja") engine::ui::Font::SetFallbacks({jp, sc});
  else engine::ui::Font::SetFallbacks({sc, jp});
}

const std::string& Current() {
  engine::Messages::Language();  // the default language loads on first use
  return CurrentSlot();
}

namespace {
// English until the start-up chooses: a test that builds a screen reads the texts a player of the
// first language reads, whatever the machine's locale.
[[maybe_unused]] const bool kDefault = [] {
  engine::Messages::SetDefault([] { Use(kFirst); });
  return true;
}();
}  // namespace

std::string NameOf(const std::string& tag) {
  std::string error;
  std::optional<engine::MessageCatalogue> cat = engine::MessageCatalogue::Load(Folder() / (tag + ".po"), error);
  const std::string* name = cat ? cat->Find("language.name") : nullptr;
  return name ? *name : tag;
}

}  // namespace game::language
