#pragma once
// The language the game speaks: its catalogue (data/lang/<tag>.po, read by engine::Messages) and
// the faces its texts draw with. English is the first language: every id is written there, and a
// text another catalogue lacks shows in English.
#include <string>
#include <string_view>
#include <vector>

namespace game::language {

inline constexpr const char* kFirst = "en";

/// The languages with a catalogue, as tags ("de", "en", "zh-Hans"...), sorted.
std::vector<std::string> Offered();
/// The language to show: `option` (--lang) when offered, else the saved choice when offered,
/// else the one the locale names (LANG, the browser's language), else English.
std::string Choose(std::string_view option, std::string_view saved, std::string_view locale);
/// Loads the language's catalogue and puts the faces of its script first among the fallbacks
/// (Japanese draws its kanji with the Japanese face, Chinese with the Simplified Chinese one).
void Use(const std::string& tag);
/// The language in use.
const std::string& Current();
/// The language's own name ("Deutsch", "日本語"), from its catalogue.
std::string NameOf(const std::string& tag);

}  // namespace game::language
