#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// What a file that is not a regular one is, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024, kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return Str(bytes / kMiB, " MiB");
  if (bytes >= kKiB && bytes % kKiB == 0) return Str(bytes / kKiB, " KiB");
  return Str(bytes, bytes == 1 ? " byte" : " bytes");
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why) {
  // Looked at before it is opened, so opening has no effect on a device; the open itself does
  // not wait for a pipe's writer, and what was opened is looked at again, in case the name
  // meanwhile came to mean another file.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    return std::nullopt;
  }
  Descriptor d;
  do {
    d.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (d.fd < 0 && errno == EINTR);
  if (d.fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (::fstat(d.fd, &st) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    why = Str("it is larger than ", SizeText(maxBytes));
    return std::nullopt;
  };
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  // The size is only a hint: the file may grow while it is read, so the bound holds the reading.
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(d.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - text.size()) return tooLarge();
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace engine
