#pragma once
// Reading a whole file that comes from outside (a script, a replay): a regular file only, of at
// most a given size, read into memory without streams or exceptions. A directory, a named pipe,
// a device or a socket is refused before anything is read from it, and never blocks the caller:
// a pipe with no writer would wait forever, a device such as /dev/zero never ends.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The file's bytes, or nullopt and `why`, which a message puts after the file's name: "it is a
/// directory", "it is a named pipe", "it is a device", "it is larger than 1 MiB", or the
/// system's reason ("No such file or directory").
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why);

/// "1 MiB", "64 MiB", "512 KiB", "900 bytes": a size as messages show it.
std::string SizeText(std::size_t bytes);

}  // namespace engine
