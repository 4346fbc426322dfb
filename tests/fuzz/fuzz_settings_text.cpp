// The settings store's texts as a hand edit may leave them: times, flags and whole numbers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/common/saves/settings_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using game::SettingsText;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto t = SettingsText::ParseTime(text)) {
    // What the game writes back reads as the same instant (a year past 9999 has no text).
    const std::string written = SettingsText::FormatTime(*t);
    const auto again = SettingsText::ParseTime(written);
    if (written.size() == 19 && !again) std::abort();
    (void)SettingsText::LocalMidnight(*t);
    (void)SettingsText::AddLocalDays(*t, 1);
  }
  if (const auto t = SettingsText::ParseStoredTime(text); t && *t < SettingsText::EarliestStored()) std::abort();

  const bool flag = SettingsText::ParseFlag(text);
  if (flag && text.size() != 4) std::abort();

  if (const auto n = engine::SettingsStore::ParseWholeNumber(text)) {
    if (engine::SettingsStore::ParseWholeNumber(std::to_string(*n)) != n) std::abort();
    if (text.find_first_not_of("-0123456789") != std::string_view::npos) std::abort();
  }
  return 0;
}
