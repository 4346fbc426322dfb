#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace engine::net {

std::string RefusedRequest(const HttpRequest& request) {
  const bool web = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
  if (!web) return Str("'", request.url, "' is no http or https address");
  if (request.method != "GET" && request.method != "POST") return Str("the method ", request.method, " is not sent");
  return {};
}

}  // namespace engine::net
