// The SDK's password-based text cipher: round trips, the exact format and
// every argument error.
#include <gtest/gtest.h>

#include <functional>

#include "vexa/core/AdEnc.h"
#include "vexa/core/ArgumentException.h"

namespace {

using Vexa::AdEnc;

TEST(AdEnc, TextComesBackUnderTheSamePassword) {
    // The texts cover a single byte, a long text ending in a multi-byte UTF-8 character, and
    // exactly one AES block, for which PKCS#7 adds a whole block of padding.
    const std::string texts[] = {"x", "Screws & bars", std::string(1000, 'q') + "\xE2\x9C\x93", "exactly 16 bytes"};
    for (const std::string& text : texts) {
        const std::string sealed = AdEnc::Encrypt(text, "correct horse");
        EXPECT_EQ(AdEnc::Decrypt(sealed, "correct horse"), text);
        EXPECT_NE(AdEnc::Encrypt(text, "correct horse"), sealed) << "each call draws a fresh salt and IV";
    }
}

TEST(AdEnc, ReadsTextSealedElsewhereWithTheSameRecipe) {
    // Salt 00..0f, IV 10..1f, key PBKDF2-HMAC-SHA1("correct horse", salt, 10000, 32), AES-256-CBC, PKCS#7;
    // made with an independent PBKDF2 and the openssl command line.
    const std::string sealed =
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8PhmDL6hDzdYCmYIsIaJ0eK7zy68IgkOQtSBNh7VoTlQ==";
    // The expected literal is split because a hex escape takes every hex digit that follows:
    // "\xAF" directly before "c" would be read as one longer escape.
    EXPECT_EQ(AdEnc::Decrypt(sealed, "correct horse"),
              "Screws & bars: \xC3\xBCn\xC3\xAF"
              "c\xC3\xB6"
              "d\xC3\xA9 \xE2\x9C\x93");
}

TEST(AdEnc, AWrongPasswordNeverYieldsTheText) {
    const std::string sealed = AdEnc::Encrypt("the level 12 layout", "right");
    // A wrong key shows itself only through the padding, which can come out valid by chance.
    // Decrypt then returns other bytes instead of throwing, so both outcomes pass.
    try {
        EXPECT_NE(AdEnc::Decrypt(sealed, "wrong"), "the level 12 layout");
    } catch (const Vexa::CryptographicException&) {
        // the usual outcome: the padding does not check out
    }
}

TEST(AdEnc, BadArgumentsAreReportedWithTheirMessageAndParameter) {
    struct Case {
        std::function<void()> call;
        const char* message;
        const char* param;
    };
    // A properly sealed text, so that in the empty-password case the password is the only thing
    // wrong.
    const std::string ok = AdEnc::Encrypt("text", "pw");
    const Case cases[] = {
        {[] { AdEnc::Encrypt("", "pw"); }, "Plain text cannot be null or empty", "plainText"},
        {[] { AdEnc::Encrypt("text", ""); }, "Password cannot be null or empty", "password"},
        {[] { AdEnc::Decrypt("", "pw"); }, "Cipher text cannot be null or empty", "cipherText"},
        {[&] { AdEnc::Decrypt(ok, ""); }, "Password cannot be null or empty", "password"},
        {[] { AdEnc::Decrypt("not*base64!", "pw"); }, "Invalid cipher text format", "cipherText"},
        {[] { AdEnc::Decrypt("abc", "pw"); }, "Invalid cipher text format", "cipherText"},
        {[] { AdEnc::Decrypt("AA==AA==", "pw"); }, "Invalid cipher text format", "cipherText"},
        // 31 bytes: one short of salt and IV
        {[] { AdEnc::Decrypt("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==", "pw"); }, "Invalid cipher text length",
         "cipherText"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Does not throw, so the loop goes on and the remaining cases are still checked.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const Vexa::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.ParamName(), c.param) << c.message;
        }
    }
}

// 32 bytes is the shortest input that passes the length check. PKCS#7 output has at least one
// block, so an empty cipher text cannot be unpadded and the error comes from the cipher step.
TEST(AdEnc, SaltAndIvAloneFailInTheCipherNotAsAnArgument) {
    const std::string header32 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";  // 32 bytes, no cipher text
    EXPECT_THROW(AdEnc::Decrypt(header32, "pw"), Vexa::CryptographicException);
}

}  // namespace
