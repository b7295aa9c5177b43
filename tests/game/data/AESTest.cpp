#include "game/data/AES.h"

#include <gtest/gtest.h>

#include <random>

#include <openssl/evp.h>

namespace {

// Test-only cipher settings, so the vectors below do not depend on the shipped ones.
constexpr std::string_view TestSalt = "0123456789abcdef";
constexpr std::string_view TestIV = "fedcba9876543210";
constexpr std::string_view TestPassword = "Testpwd";

std::string Hex(const AES::Key& key) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : key) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

// Key made with: python3 -c "import hashlib; print(hashlib.pbkdf2_hmac('sha1', b'Testpwd',
//   b'0123456789abcdef', 1000, 16).hex())"
TEST(AESTest, KeyMatchesPbkdf2HmacSha1) {
    EXPECT_EQ(Hex(AES::DeriveKey(TestPassword, TestSalt).value()),
              "aa0eb774cd79f1290c5c328a5b89f2e1");
}

// Each ciphertext was made by zero-padding the UTF-8 text to whole blocks in Python and
// running `openssl enc -aes-128-cbc -nopad -K aa0eb774cd79f1290c5c328a5b89f2e1
// -iv 66656463626139383736353433323130 | base64 -w0` over it (the IV is "fedcba9876543210").
TEST(AESTest, CipherMatchesIndependentVectors) {
    struct Vector {
        std::string plain;
        std::string base64;
    };
    const Vector vectors[] = {
        // 18 bytes: one full block and one zero-padded block.
        {"{\n  \"Money\": 150\n}", "Di7yxc/O8EY3KPm35YsVi/1kLsVMz8roqXcGfyFOArw="},
        // Exactly 32 bytes: no padding block is added.
        {"{\n  \"IntroShown\": true,\n  \"A\":1}", "YqJMatZdy3ZKVcEAr5ZYRm5R69+wIxAtsK/AaDp2JXg="},
        // Cyrillic text: ten UTF-8 bytes.
        {"\xD0\x9F\xD0\xB8\xD0\xBB\xD0\xBE\xD1\x82", "IH75NTWBVzTcVBB1OU3c2Q=="},
        // Nothing in, nothing out.
        {"", ""},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(AES::Encipher(v.plain, TestPassword, TestSalt, TestIV), v.base64) << v.plain;
        EXPECT_EQ(AES::Decipher(v.base64, TestPassword, TestSalt, TestIV), v.plain) << v.base64;
    }
}

// Made the same way, with the salt, IV and password read from assets/config/cipher.json by
// Python, so the shipped configuration is the one the game reads.
TEST(AESTest, ShippedConfigurationMatchesIndependentVector) {
    ASSERT_TRUE(AES::Settings().IsValid());
    const std::string password = AES::Settings().Password;
    EXPECT_EQ(Hex(AES::DeriveKey(password, AES::SaltKey()).value()),
              "7356182a900d8a5976aa3d85bdfacd79");
    EXPECT_EQ(AES::Encipher(std::string_view("{\n  \"Money\": 150\n}"), password),
              "oMQE3BWpOKVwTXWwXQe7ngC0nnOroQu1TnkreRchhHE=");
}

TEST(AESTest, WrongPasswordDoesNotGiveTheText) {
    const auto text = AES::Encipher("{\"Money\": 150}", TestPassword, TestSalt, TestIV);
    ASSERT_TRUE(text);
    const auto wrong = AES::Decipher(*text, "Otherpw", TestSalt, TestIV);
    EXPECT_NE(wrong, std::optional<std::string>("{\"Money\": 150}"));
}

TEST(AESTest, UnreadableInputGivesNone) {
    const char* inputs[] = {
        "{\n  \"Money\": 150\n}",                      // plain JSON, not Base64
        "QUJD",                                        // Base64 of 3 bytes: not a whole block
        "Di7yxc/O8EY3KPm35YsVi/1kLsVMz8roqXcGfyFOAr",  // cut short
        "Di7y=c/O",                                    // padding inside the text
        "Di7yxc/O8EY3KPm35YsVi/1kLsVMz8roqXcGfyFOArw=\x01",
    };
    for (const char* input : inputs)
        EXPECT_FALSE(AES::Decipher(input, TestPassword, TestSalt, TestIV)) << input;
}

TEST(AESTest, LineBreakAtTheEndOfAFileIsIgnored) {
    EXPECT_EQ(AES::Decipher("Di7yxc/O8EY3KPm35YsVi/1kLsVMz8roqXcGfyFOArw=\r\n", TestPassword,
                            TestSalt, TestIV),
              "{\n  \"Money\": 150\n}");
}

TEST(AESTest, Base64RoundTripsEveryLength) {
    std::mt19937 random(7);
    for (std::size_t length = 0; length < 70; ++length) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        const std::string text = AES::ToBase64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(AES::FromBase64(text), bytes) << "length " << length;
    }
    EXPECT_EQ(AES::ToBase64("ab"), "YWI=");
    EXPECT_EQ(AES::ToBase64("abc"), "YWJj");
}

TEST(AESTest, TrailingNulsOfTheTextAreStripped) {
    // The zero padding cannot be told apart from NULs of the text itself, so both go.
    const std::string withNuls("{}\0\0", 4);
    const auto text = AES::Encipher(withNuls, TestPassword, TestSalt, TestIV);
    ASSERT_TRUE(text);
    EXPECT_EQ(AES::Decipher(*text, TestPassword, TestSalt, TestIV), "{}");
}

// Inputs longer than the pieces OpenSSL is given at a time come out as one call would give.
TEST(AESTest, LongInputsMatchOneCallOfOpenSSL) {
    std::mt19937 random(3);
    std::string bytes(2 * 1024 * 1024 + 37, '\0');
    for (char& c : bytes) c = static_cast<char>(1 + random() % 255);  // no NULs to strip

    // Base64 of the whole, in one call.
    std::string base64(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    base64.resize(static_cast<std::size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(base64.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()))));
    EXPECT_EQ(AES::ToBase64(bytes), base64);
    EXPECT_EQ(AES::FromBase64(base64), bytes);

    // AES-128-CBC of the whole, zero-padded, in one call.
    const AES::Key key = AES::DeriveKey(TestPassword, TestSalt).value();
    std::string padded = bytes;
    padded.resize((padded.size() + 15) / 16 * 16, '\0');
    std::string cipher(padded.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(),
                                 reinterpret_cast<const unsigned char*>(TestIV.data())),
              1);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int written = 0;
    ASSERT_EQ(EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &written,
                                reinterpret_cast<const unsigned char*>(padded.data()),
                                static_cast<int>(padded.size())),
              1);
    EVP_CIPHER_CTX_free(ctx);
    ASSERT_EQ(static_cast<std::size_t>(written), padded.size());

    const std::optional<std::string> enciphered =
        AES::Encipher(bytes, TestPassword, TestSalt, TestIV);
    ASSERT_TRUE(enciphered);
    EXPECT_TRUE(*enciphered == AES::ToBase64(cipher)) << "the ciphertext differs";
    EXPECT_TRUE(AES::Decipher(*enciphered, TestPassword, TestSalt, TestIV) == bytes);
}
