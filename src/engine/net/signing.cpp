/*
 * Turns Ed25519 keys, signatures, SHA-256 digests and random bytes into hex text and back around
 * libsodium calls. Keys and signatures given as text are decoded into fixed-size stack buffers by
 * Unhex, and binary results leave through Hex. Each public method calls Ready first, so libsodium
 * is initialised on first use whichever method comes first.
 */
#include "engine/net/signing.h"

#include <sodium.h>

#include <vector>

namespace engine::net {
namespace {
// The high four bits come first: byte 79 gives 79 >> 4 = 4 and 79 & 15 = 15, so "4f".
std::string Hex(const unsigned char* p, std::size_t n) {
  static const char* d = "0123456789abcdef";
  std::string s(n * 2, '0');
  for (std::size_t i = 0; i < n; ++i) {
    s[2 * i] = d[p[i] >> 4];
    s[2 * i + 1] = d[p[i] & 15];
  }
  return s;
}

// Takes exactly 2 * n digits of either letter case; the length test keeps both indexes in range. A
// bad digit stops it midway with `out` partly written, so callers must drop the buffer on false.
bool Unhex(std::string_view h, unsigned char* out, std::size_t n) {
  if (h.size() != 2 * n) return false;
  auto v = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int a = v(h[2 * i]), b = v(h[2 * i + 1]);
    if (a < 0 || b < 0) return false;
    out[i] = static_cast<unsigned char>(a * 16 + b);
  }
  return true;
}
}  // namespace

bool Signing::Ready() {
  // sodium_init returns 1 when already initialised, so only a negative result is failure. The
  // static runs it once, even with threads racing here.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

KeyPair Signing::MakeKeyPair() {
  Ready();
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  KeyPair k{Hex(pk, sizeof pk), Hex(sk, sizeof sk)};
  sodium_memzero(sk, sizeof sk);
  return k;
}

std::optional<KeyPair> Signing::FromSecret(std::string_view secretHex) {
  Ready();
  unsigned char sk[crypto_sign_SECRETKEYBYTES], pk[crypto_sign_PUBLICKEYBYTES], again[crypto_sign_SECRETKEYBYTES];
  if (!Unhex(secretHex, sk, sizeof sk)) return std::nullopt;
  // The secret key is its seed and then its public key: the key pair made again from the seed
  // must end in the same public key, or the text is no key (a damaged save signs nothing).
  crypto_sign_seed_keypair(pk, again, sk);
  const bool whole = sodium_memcmp(pk, sk + 32, sizeof pk) == 0;
  // Wiped before the mismatch return, so both outcomes clear the secret copies.
  sodium_memzero(sk, sizeof sk);
  sodium_memzero(again, sizeof again);
  if (!whole) return std::nullopt;
  return KeyPair{Hex(pk, sizeof pk), std::string(secretHex)};
}

std::string Signing::Sign(std::string_view text, const KeyPair& key) {
  Ready();
  unsigned char sk[crypto_sign_SECRETKEYBYTES], sig[crypto_sign_BYTES];
  // A malformed secret key yields an empty string, not a signature.
  if (!Unhex(key.secretHex, sk, sizeof sk)) return {};
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(), sk);
  sodium_memzero(sk, sizeof sk);
  return Hex(sig, sizeof sig);
}

bool Signing::Verify(std::string_view text, std::string_view signatureHex, std::string_view publicHex) {
  Ready();
  unsigned char sig[crypto_sign_BYTES], pk[crypto_sign_PUBLICKEYBYTES];
  // Malformed hex gives the same false as a signature that doesn't match.
  if (!Unhex(signatureHex, sig, sizeof sig) || !Unhex(publicHex, pk, sizeof pk)) return false;
  return crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(text.data()), text.size(), pk) == 0;
}

std::string Signing::Sha256Hex(std::string_view bytes) {
  Ready();
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return Hex(h, sizeof h);
}

std::string Signing::RandomHex(std::size_t bytes) {
  Ready();
  std::vector<unsigned char> b(bytes);
  randombytes_buf(b.data(), b.size());
  return Hex(b.data(), b.size());
}

}  // namespace engine::net
