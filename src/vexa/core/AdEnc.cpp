/*
 * Turns text into a self-contained Base64 string and back, given the same password. Encrypt draws
 * a fresh salt and IV, derives the key, runs the cipher and puts salt and IV in front of the
 * result. Decrypt cuts the same layout apart by fixed offsets and repeats the derivation. Changing
 * a size, the hash or the iteration count therefore makes existing strings unreadable.
 */
#include "vexa/core/AdEnc.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>
#include <vector>

#include "vexa/core/ArgumentException.h"

namespace Vexa {

namespace {
using Bytes = std::vector<unsigned char>;

// 256 / 8 = 32 bytes, exactly what the AES-256 cipher reads from the key pointer; change KeySize
// only together with the cipher.
constexpr int KEY_BYTES = AdEnc::KeySize / 8;

// The salt pointer must have SaltSize readable bytes. The same password and salt give the same
// key, which is what lets Decrypt rebuild it.
Bytes DeriveKey(const std::string& password, const unsigned char* salt) {
    Bytes key(KEY_BYTES);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, AdEnc::SaltSize, AdEnc::Iterations,
                          EVP_sha1(), KEY_BYTES, key.data()) != 1)
        throw CryptographicException("Key derivation failed");
    return key;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// AES-256-CBC with PKCS#7 padding, one way or the other.
Bytes Crypt(bool encrypt, const Bytes& key, const unsigned char* iv, const unsigned char* in, size_t size) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        throw CryptographicException("Cipher set-up failed");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    Bytes out(size + AdEnc::IvSize);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CryptographicException(encrypt ? "Encryption failed" : "Padding is invalid and cannot be removed");
    // Cuts the buffer to the bytes really produced; when decrypting this also drops the padding.
    out.resize(static_cast<size_t>(written + last));
    return out;
}

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four characters, with '=' for missing bytes. The single
// byte 0x41 gives the sextets 16 and 16, so "QQ==".
std::string ToBase64(const Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < data.size()) n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += i + 1 < data.size() ? ALPHABET[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? ALPHABET[n & 63] : '=';
    }
    return out;
}

// The value of a Base64 character, 0 to 63, or -1 for anything else, '=' included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict Base64: whitespace is ignored, the length must be a multiple of four
// and '=' may only pad the end; anything else is not Base64.
std::optional<Bytes> FromBase64(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    if (s.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    // At most two '=' count as padding; a third one, or one further inside, reaches Sextet and
    // fails the decode.
    while (pad < 2 && pad < s.size() && s[s.size() - 1 - pad] == '=')
        ++pad;
    Bytes out;
    out.reserve(s.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < s.size() - pad; ++i) {
        int v = Sextet(s[i]);
        if (v < 0) return std::nullopt;
        // Old bits may shift out of the top, since fewer than 8 are still waiting before each
        // step. For "QQ==" the two sextets make 1040 in 12 bits; shifted right by 4 that is 65, or
        // 0x41, and the 4 leftover bits are ignored.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}
}  // namespace

std::string AdEnc::Encrypt(const std::string& plainText, const std::string& password) {
    if (plainText.empty()) throw ArgumentException("Plain text cannot be null or empty", "plainText");
    if (password.empty()) throw ArgumentException("Password cannot be null or empty", "password");

    // One random draw fills both parts: bytes 0 to 15 are the salt, 16 to 31 the IV.
    Bytes header(SaltSize + IvSize);
    if (RAND_bytes(header.data(), static_cast<int>(header.size())) != 1)
        throw CryptographicException("No random bytes available");
    const Bytes key = DeriveKey(password, header.data());
    const Bytes cipher = Crypt(true, key, header.data() + SaltSize,
                               reinterpret_cast<const unsigned char*>(plainText.data()), plainText.size());
    // Appended only after key and cipher are done, because growing the vector may move the bytes
    // they read. Five bytes of text give 32 + 16 = 48 bytes, or 64 characters.
    header.insert(header.end(), cipher.begin(), cipher.end());
    return ToBase64(header);
}

std::string AdEnc::Decrypt(const std::string& cipherText, const std::string& password) {
    if (cipherText.empty()) throw ArgumentException("Cipher text cannot be null or empty", "cipherText");
    if (password.empty()) throw ArgumentException("Password cannot be null or empty", "password");

    const std::optional<Bytes> all = FromBase64(cipherText);
    if (!all) throw ArgumentException("Invalid cipher text format", "cipherText");
    // Guards the pointer offsets below. Exactly 32 bytes pass, but with no cipher block the final
    // cipher step then fails.
    if (all->size() < static_cast<size_t>(SaltSize + IvSize))
        throw ArgumentException("Invalid cipher text length", "cipherText");

    const unsigned char* salt = all->data();
    const unsigned char* iv = salt + SaltSize;
    const Bytes key = DeriveKey(password, salt);
    const Bytes plain = Crypt(false, key, iv, iv + IvSize, all->size() - SaltSize - IvSize);
    return std::string(plain.begin(), plain.end());
}

}  // namespace Vexa
