#pragma once
// Players without passwords: a player is an Ed25519 public key with a display name and a
// friend code. Every request after the first is signed by that key (DESIGN.md's server section
// gives the exact bytes signed); these are the checks of the parts, free of the HTTP layer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Identity {
 public:
  static constexpr int kMinName = 3, kMaxName = 16;
  /// A request's time may lie this far either side of the server's clock.
  static constexpr std::int64_t kClockSkew = 5 * 60;
  /// A nonce is remembered this long; a request reusing one inside it is refused.
  static constexpr std::int64_t kNonceLife = 10 * 60;
  static constexpr const char* kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
  static constexpr int kCodeLength = 8;

  /// Starts libsodium; false when it cannot (the server refuses to start).
  static bool Init();

  /// The display name as kept: trimmed of surrounding white space; nullopt and `why` when it is
  /// not valid UTF-8 or not 3 to 16 letters, digits and spaces.
  static std::optional<std::string> CleanName(std::string_view raw, std::string& why);

  /// The text a request's signature covers.
  static std::string SignedText(std::string_view method, std::string_view target, std::string_view time,
                                std::string_view nonce, std::string_view body);
  /// Whether `signatureHex` is `keyHex`'s Ed25519 signature of `text`.
  static bool Verify(std::string_view keyHex, std::string_view signatureHex, std::string_view text);
  /// A well-formed public key: 64 lower-case hex digits.
  static bool IsKey(std::string_view keyHex);
  /// A well-formed nonce: 16 to 64 of [A-Za-z0-9_-].
  static bool IsNonce(std::string_view nonce);

  /// A fresh friend code, "XXXX-XXXX" from kCodeAlphabet (no 0/O, 1/I/L to confuse).
  static std::string NewFriendCode();
  /// A code as typed ("abcd efgh", "ABCD-EFGH") in its kept form, or nullopt.
  static std::optional<std::string> NormalCode(std::string_view typed);

  static std::string Hex(const unsigned char* bytes, std::size_t n);
  static std::string Sha256Hex(std::string_view data);
};

}  // namespace server
