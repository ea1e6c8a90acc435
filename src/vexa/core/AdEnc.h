#pragma once
// Password-based text cipher the SDK carries: PBKDF2-HMAC-SHA1 (10000 rounds)
// derives an AES-256-CBC key from the password and a random salt; the result is
// Base64 of salt, IV and cipher text. Nothing in the game calls it, and it is
// not for protecting secrets: the strength rests entirely on the password the
// caller supplies, and nothing authenticates the data.
#include <stdexcept>
#include <string>

namespace Vexa {

// The cipher itself failed (a wrong password or damaged data shows as bad padding).
class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdEnc {
public:
    static constexpr int KeySize = 256;  // bits
    static constexpr int IvSize = 16;    // bytes
    static constexpr int SaltSize = 16;  // bytes
    static constexpr int Iterations = 10000;

    // Bad arguments fail with ArgumentException (message and parameter name).
    static std::string Encrypt(const std::string& plainText, const std::string& password);
    static std::string Decrypt(const std::string& cipherText, const std::string& password);
};

}  // namespace Vexa
