/*
 * Checks player names, signed requests, nonces and friend codes, with libsodium doing the
 * cryptography; Init has to succeed before the rest is used. SignedText builds the exact text a
 * signature covers, and Verify checks such a text against a key and signature in hex. CleanName
 * and NormalCode turn typed input into a tidy form or refuse it. Apart from a locale made on first
 * use, nothing is kept between calls.
 */
#include "server/identity.h"

#include <sodium.h>

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <vector>

namespace server {
namespace {

bool FromHex(std::string_view hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2) return false;
  out.resize(hex.size() / 2);
  std::size_t len = 0;
  return sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &len, nullptr) == 0 &&
         len == out.size();
}

// Capitals are refused, so a key has just one accepted spelling and can be compared as text.
bool IsLowerHex(std::string_view s) {
  for (const char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Decodes one UTF-8 sequence (shortest form, no surrogates, at most U+10FFFF); 0 when invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
  else return 0;
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80 decodes
  // to 0 in two bytes, below 0x80, so it is refused as overlong.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

locale_t Utf8Locale() {
  // Made once and kept for the life of the process. If the system lacks this locale it is null,
  // and IsLetterOrDigit then refuses all characters beyond ASCII.
  static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}

bool IsLetterOrDigit(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
  const locale_t loc = Utf8Locale();
  return loc && iswalpha_l(static_cast<wint_t>(cp), loc);
}

}  // namespace

// sodium_init gives 1 when it has already run, so a repeated call still succeeds.
bool Identity::Init() { return sodium_init() >= 0; }

std::optional<std::string> Identity::CleanName(std::string_view raw, std::string& why) {
  std::vector<std::pair<std::size_t, std::size_t>> chars;  // byte offset, length
  // Runs parallel to chars: the checks count code points, while the final cut needs byte offsets.
  std::vector<char32_t> cps;
  for (std::size_t i = 0; i < raw.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(raw, i, cp);
    if (!n) {
      why = "the name is not valid UTF-8";
      return std::nullopt;
    }
    chars.emplace_back(i, n);
    cps.push_back(cp);
    i += n;
  }
  const auto space = [](char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0xA0 || cp == 0x3000; };
  std::size_t first = 0, last = cps.size();
  while (first < last && space(cps[first])) ++first;
  while (last > first && space(cps[last - 1])) --last;
  const std::size_t count = last - first;
  if (count < static_cast<std::size_t>(kMinName) || count > static_cast<std::size_t>(kMaxName)) {
    why = "a name is 3 to 16 characters";
    return std::nullopt;
  }
  // Only the plain space may stand between letters; a tab is trimmed at the ends but refused
  // inside.
  for (std::size_t k = first; k < last; ++k)
    if (cps[k] != ' ' && !IsLetterOrDigit(cps[k])) {
      why = "a name holds only letters, digits and spaces";
      return std::nullopt;
    }
  // Back from characters to bytes: for " Zoë " first is 1 and last is 4, so from is 1 and to is 3
  // + 2 = 5, giving four bytes for three characters.
  const std::size_t from = chars[first].first;
  const std::size_t to = chars[last - 1].first + chars[last - 1].second;
  return std::string(raw.substr(from, to - from));
}

std::string Identity::SignedText(std::string_view method, std::string_view target, std::string_view time,
                                 std::string_view nonce, std::string_view body) {
  // Signer and checker must build this byte for byte: five lines each ended by a newline, then the
  // body's hash in lower-case hex with none after it.
  std::string t = "HF1\n";
  t.append(method).append("\n").append(target).append("\n").append(time).append("\n").append(nonce).append("\n");
  t += Sha256Hex(body);
  return t;
}

bool Identity::IsKey(std::string_view keyHex) {
  return keyHex.size() == 2 * crypto_sign_PUBLICKEYBYTES && IsLowerHex(keyHex);
}

bool Identity::IsNonce(std::string_view nonce) {
  if (nonce.size() < 16 || nonce.size() > 64) return false;
  // No newline gets through, so a nonce that passes stays on its own line in SignedText.
  for (const char c : nonce)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

bool Identity::Verify(std::string_view keyHex, std::string_view signatureHex, std::string_view text) {
  // The lengths are settled first because libsodium reads a fixed number of bytes from the key and
  // signature pointers.
  if (!IsKey(keyHex) || signatureHex.size() != 2 * crypto_sign_BYTES || !IsLowerHex(signatureHex)) return false;
  std::vector<unsigned char> key, sig;
  if (!FromHex(keyHex, key) || !FromHex(signatureHex, sig)) return false;
  return crypto_sign_verify_detached(sig.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                     key.data()) == 0;
}

std::string Identity::NewFriendCode() {
  std::string code;
  const std::uint32_t n = static_cast<std::uint32_t>(std::char_traits<char>::length(kCodeAlphabet));
  for (int i = 0; i < kCodeLength; ++i) {
    if (i == kCodeLength / 2) code += '-';
    // randombytes_uniform picks each letter with equal chance, where a plain remainder could
    // favour some.
    code += kCodeAlphabet[randombytes_uniform(n)];
  }
  return code;
}

std::optional<std::string> Identity::NormalCode(std::string_view typed) {
  std::string bare;
  for (const char c : typed) {
    // Dashes and spaces are skipped wherever they stand and the dash is put back at the middle, so
    // a code typed with or without it comes out the same as NewFriendCode writes it.
    if (c == '-' || c == ' ') continue;
    const char up = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (!std::char_traits<char>::find(kCodeAlphabet, std::char_traits<char>::length(kCodeAlphabet), up) || up == '\0')
      return std::nullopt;
    bare += up;
  }
  if (bare.size() != static_cast<std::size_t>(kCodeLength)) return std::nullopt;
  return bare.substr(0, kCodeLength / 2) + "-" + bare.substr(kCodeLength / 2);
}

std::string Identity::Hex(const unsigned char* bytes, std::size_t n) {
  // sodium_bin2hex also writes a closing zero, so the buffer has one byte more than the digits,
  // dropped again below.
  std::string out(2 * n + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}

std::string Identity::Sha256Hex(std::string_view data) {
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  return Hex(h, sizeof h);
}

}  // namespace server
