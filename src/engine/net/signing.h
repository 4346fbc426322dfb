#pragma once
// Signing: Ed25519 key pairs and detached signatures (RFC 8032) and SHA-256, on libsodium, with
// their bytes as lower-case hex. Thread-safe once Ready() has said true.
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct KeyPair {
  std::string publicHex;  ///< 64 hex digits
  std::string secretHex;  ///< 128 hex digits; never logged
};

class Signing {
 public:
  /// Starts the library (once); false when it cannot run here.
  static bool Ready();
  static KeyPair MakeKeyPair();
  /// The pair a secret key belongs to; nullopt when `secretHex` is no Ed25519 secret key.
  static std::optional<KeyPair> FromSecret(std::string_view secretHex);
  /// 128 hex digits: the detached signature of `text`.
  static std::string Sign(std::string_view text, const KeyPair& key);
  static bool Verify(std::string_view text, std::string_view signatureHex, std::string_view publicHex);
  /// 64 hex digits.
  static std::string Sha256Hex(std::string_view bytes);
  /// `bytes` random bytes as hex (a nonce).
  static std::string RandomHex(std::size_t bytes);
};

}  // namespace engine::net
