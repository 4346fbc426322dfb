// What the server reads of a request itself, on any bytes: a submission's body with its replay
// header, a replay header alone, a display name, a friend code and a request's time. Whatever is
// accepted keeps its bounds and reads the same when read again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "server/identity.h"
#include "server/replay_header.h"
#include "server/request.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  auto parsed = server::Request::ParseSubmission(text, 4096);
  if (const auto* s = std::get_if<server::Submission>(&parsed)) {
    Check(server::Request::IsBoard(s->board));
    Check(s->score >= 0 && s->score <= 100000000);
    Check(s->replay.size() <= 4096);
    Check(!s->header.version.empty() && s->header.version.size() <= 32 && s->header.hash.size() == 16);
  } else {
    const auto& r = std::get<server::Refusal>(parsed);
    Check(!r.code.empty() && (r.status == 400 || r.status == 413));
  }

  std::string why;
  if (const auto h = server::ReplayHeader::Read(text, why)) {
    Check(h->frames >= 0 && h->hash.size() == 16 && !h->program.empty());
    Check(h->program.find('\n') == std::string::npos && h->version.find('\n') == std::string::npos);
  } else {
    Check(!why.empty());
  }

  if (const auto name = server::Identity::CleanName(text, why)) {
    Check(name->size() <= 4 * server::Identity::kMaxName && name->size() >= 3);
    std::string again;
    Check(server::Identity::CleanName(*name, again) == name);
  }
  if (const auto code = server::Identity::NormalCode(text)) Check(server::Identity::NormalCode(*code) == code);
  if (const auto t = server::Request::Time(text)) Check(*t >= 0 && size <= 12);
  return 0;
}
