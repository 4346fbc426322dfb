#include <cctype>

#include "engine/net/internal/download_worker.h"

namespace engine::net {

bool IsFetchableUrl(std::string_view url) {
  // Only the URL's characters are lowered, so a prefix must be given in lower case.
  auto startsWith = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace engine::net
