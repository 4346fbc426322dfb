#include "engine/net/signing.h"

#include <gtest/gtest.h>

namespace {
using engine::net::Signing;

// RFC 8032, section 7.1, TEST 2: the one-byte message 0x72. libsodium's secret key is the seed
// followed by the public key.
constexpr const char* kSeed = "4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb";
constexpr const char* kPublic = "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";
constexpr const char* kSignature =
    "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
    "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00";

TEST(Signing, GivesRfc8032sSignatureAndChecksItsKeys) {
  ASSERT_TRUE(Signing::Ready());
  const auto key = Signing::FromSecret(std::string(kSeed) + kPublic);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->publicHex, kPublic);
  EXPECT_EQ(Signing::Sign("\x72", *key), kSignature);
  EXPECT_TRUE(Signing::Verify("\x72", kSignature, kPublic));
  EXPECT_FALSE(Signing::Verify("\x73", kSignature, kPublic));

  // A secret whose second half is another key's, or that is no hex of the right length, is none.
  const std::string other = Signing::MakeKeyPair().publicHex;
  for (const std::string& bad : {std::string(kSeed) + other, std::string(kSeed), std::string(128, 'z'), std::string()})
    EXPECT_FALSE(Signing::FromSecret(bad)) << bad;

  const auto made = Signing::MakeKeyPair();
  EXPECT_EQ(made.publicHex.size(), 64u);
  ASSERT_TRUE(Signing::FromSecret(made.secretHex));
  EXPECT_EQ(Signing::FromSecret(made.secretHex)->publicHex, made.publicHex);
  EXPECT_TRUE(Signing::Verify("text", Signing::Sign("text", made), made.publicHex));
}

TEST(Signing, HashesWithSha256) {
  EXPECT_EQ(Signing::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Signing::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_NE(Signing::RandomHex(16), Signing::RandomHex(16));
  EXPECT_EQ(Signing::RandomHex(16).size(), 32u);
}

}  // namespace
