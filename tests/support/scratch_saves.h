#pragma once
// ScratchSaves: a fresh, empty save folder for one test or benchmark run. The settings store is
// closed and pointed at the folder; at the end the store is closed again (after the caller has
// dropped its engine) and the folder removed. Benchmarks open it as a scratch store, which never
// syncs; tests keep the durable store the game runs on.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/paths.h"
#include "engine/store/settings_store.h"

namespace test_support {

class ScratchSaves {
 public:
  /// `tag` keeps folders of runs side by side apart ("shot_<test name>").
  explicit ScratchSaves(const std::string& tag,
                        engine::SettingsStore::Durability durability = engine::SettingsStore::Durability::Durable)
      : dir_(std::filesystem::temp_directory_path() / ("hf_" + tag + "_" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
    engine::SettingsStore::CloseDefault();
    engine::Paths::SetDataDir(dir_);
    if (durability == engine::SettingsStore::Durability::Scratch)
      engine::SettingsStore::OpenDefault(dir_ / "settings.db", durability);
  }
  ~ScratchSaves() {
    engine::SettingsStore::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchSaves(const ScratchSaves&) = delete;
  ScratchSaves& operator=(const ScratchSaves&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace test_support
