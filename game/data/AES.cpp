/*
 * Enciphers bytes into Base64 text and back with OpenSSL, taking the salt and IV from a JSON
 * configuration. The overloads without salt and IV check the settings and pass the configured
 * values to the full ones, which derive the key, run the cipher and convert the Base64. A failing
 * step returns nullopt, which the callers hand on unchanged. The settings and the derived keys are
 * kept in static storage for the rest of the run.
 */
#include "game/data/AES.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

constexpr std::size_t BlockSize = 16;
// OpenSSL counts in int: buffers go to it in pieces of this size (whole blocks, and whole
// groups of three bytes and four characters for Base64).
constexpr std::size_t Chunk = 3 * 4 * BlockSize * 4096;

// Read from the asset directory itself rather than through the resource reader, which tests
// replace with tables of their own.
std::string CipherConfigPath() {
    return engine::Resources::assetDir() + "/config/cipher.json";
}

CipherSettings ReadSettings() {
    CipherSettings settings;
    const std::string path = CipherConfigPath();
    const engine::TextReadResult read = engine::Files::ReadAllText(path);
    if (!read.ok()) {
        engine::Log::Error("Cipher configuration missing: " + path);
        // The strings are still empty here, so IsValid is false and the overloads that use the
        // configuration return nullopt.
        return settings;
    }
    // Three strings in one object.
    const nlohmann::json config =
        engine::ParseJsonText<nlohmann::json>(read.text, 4).value_or(nlohmann::json());
    // A missing name, a value that is not a string and a config that is not an object all give an
    // empty string, which IsValid then rejects.
    const auto text_of = [&config](const char* name) -> std::string {
        if (!config.is_object() || !config.contains(name) || !config[name].is_string()) return {};
        return config[name].get<std::string>();
    };
    settings.SaltKey = text_of("SaltKey");
    settings.VIKey = text_of("VIKey");
    settings.Password = text_of("Password");
    if (!settings.IsValid()) engine::Log::Error("Cipher configuration unusable: " + path);
    return settings;
}

CipherSettings& CurrentSettings() {
    // The file is read at the first call, not at program start, so the asset directory has to be
    // set before then.
    static CipherSettings settings = ReadSettings();
    return settings;
}

// Lets the unique_ptr in RunCipher free the context on every early return.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs AES-128-CBC without padding over whole blocks.
std::optional<std::string> RunCipher(bool encrypt, std::string_view input, const AES::Key& key,
                                     std::string_view iv) {
    if (input.empty()) return std::string();
    // OpenSSL takes the IV as a bare pointer without a length, so its 16 bytes must be checked
    // here. Partial blocks are refused because padding is switched off below.
    if (input.size() % BlockSize != 0 || iv.size() != BlockSize) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), ivBytes,
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One block more than the input, as OpenSSL asks of an output buffer; the resize at the end
    // cuts it to the bytes written.
    std::string output(input.size() + BlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    std::size_t written = 0;
    // CBC carries on from piece to piece, so the pieces give the same bytes as one call.
    for (std::size_t at = 0; at < input.size(); at += Chunk) {
        // Chunk is 786,432 bytes, so the cast to int below cannot overflow however long the input
        // is.
        const std::size_t length = std::min(Chunk, input.size() - at);
        int n = 0;
        if (EVP_CipherUpdate(ctx.get(), out + written, &n,
                             reinterpret_cast<const unsigned char*>(input.data() + at),
                             static_cast<int>(length)) != 1 ||
            n < 0)
            return std::nullopt;
        written += static_cast<std::size_t>(n);
    }
    int last = 0;
    // Without padding this step adds no bytes; it would fail if a partial block were left over,
    // which the size check has ruled out.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1 || last < 0) return std::nullopt;
    output.resize(written + static_cast<std::size_t>(last));
    return output;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool CipherSettings::IsValid() const {
    return SaltKey.size() == BlockSize && VIKey.size() == BlockSize && !Password.empty();
}

const CipherSettings& AES::Settings() {
    return CurrentSettings();
}

void AES::ReloadSettings() {
    // Assigns into the same object, so references from Settings() stay good and show the new
    // values. String views taken of the old salt or IV must not be used afterwards.
    CurrentSettings() = ReadSettings();
}

std::optional<std::string> AES::Encipher(std::string_view text, std::string_view password) {
    // Only the settings are checked here; the password used is the caller's argument, not
    // Settings().Password.
    if (!Settings().IsValid()) return std::nullopt;
    return Encipher(text, password, SaltKey(), VIKey());
}

std::optional<std::string> AES::Encipher(const std::vector<std::uint8_t>& bytes,
                                         std::string_view password) {
    return Encipher(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    password);
}

std::optional<std::string> AES::Decipher(std::string_view base64Text, std::string_view password) {
    if (!Settings().IsValid()) return std::nullopt;
    return Decipher(base64Text, password, SaltKey(), VIKey());
}

std::optional<std::string> AES::Encipher(std::string_view bytes, std::string_view password,
                                         std::string_view salt, std::string_view iv) {
    // Zero bytes fill the last partial block; whole blocks get nothing added.
    std::string padded(bytes);
    // For 20 bytes the remainder is 4, so the size becomes 20 + 16 - 4 = 32. Empty input stays
    // empty and comes out as empty text.
    if (padded.size() % BlockSize != 0)
        padded.resize(padded.size() + BlockSize - padded.size() % BlockSize, '\0');
    const std::optional<Key> key = DeriveKey(password, salt);
    if (!key) return std::nullopt;
    const std::optional<std::string> cipherText = RunCipher(true, padded, *key, iv);
    if (!cipherText) return std::nullopt;
    return ToBase64(*cipherText);
}

std::optional<std::string> AES::Decipher(std::string_view base64Text, std::string_view password,
                                         std::string_view salt, std::string_view iv) {
    const std::optional<std::string> cipherText = FromBase64(base64Text);
    if (!cipherText) return std::nullopt;
    const std::optional<Key> key = DeriveKey(password, salt);
    if (!key) return std::nullopt;
    // A wrong password or salt is not reported as a failure: with no padding to check, it just
    // yields different bytes, so the caller has to judge the content.
    std::optional<std::string> plain = RunCipher(false, *cipherText, *key, iv);
    if (!plain) return std::nullopt;
    while (!plain->empty() && plain->back() == '\0') plain->pop_back();
    return plain;
}

std::optional<AES::Key> AES::DeriveKey(std::string_view password, std::string_view salt) {
    // OpenSSL takes both lengths as int, so longer values are refused before the casts.
    if (password.size() > INT_MAX || salt.size() > INT_MAX) return std::nullopt;
    static std::map<std::pair<std::string, std::string>, Key> derived;
    // Password and salt stay separate in the map key; joined into one string, "ab" with "c" would
    // match "a" with "bc".
    const std::pair<std::string, std::string> id{std::string(password), std::string(salt)};
    if (const auto it = derived.find(id); it != derived.end()) return it->second;
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), Iterations, EVP_sha1(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        engine::Log::Error("The cipher key could not be derived");
        // Returns before the emplace, so a failure is not remembered and the next call derives
        // again.
        return std::nullopt;
    }
    derived.emplace(id, key);
    return key;
}

std::string AES::ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    // EVP_EncodeBlock writes no line breaks, and a NUL after the text. Pieces of whole
    // three-byte groups encode as one text would.
    for (std::size_t at = 0; at < bytes.size(); at += Chunk) {
        const std::size_t length = std::min(Chunk, bytes.size() - at);
        // Five bytes make (5 + 2) / 3 = 2 groups, so 8 characters and one more for the NUL. The
        // returned n leaves the NUL out, and so does the append.
        std::string piece(4 * ((length + 2) / 3) + 1, '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(piece.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data() + at),
                                      static_cast<int>(length));
        out.append(piece.data(), static_cast<std::size_t>(std::max(n, 0)));
    }
    return out;
}

std::optional<std::string> AES::FromBase64(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    // "QQ==" counts 2 and "QUI=" counts 1. The loop checks all characters before the padding, so a
    // misplaced "=" as in "AB=C" is refused: it counts 1, and the "=" falls among the three
    // checked.
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // Chunk is a multiple of four: only the last piece can hold the "=" padding.
    for (std::size_t at = 0; at < text.size(); at += Chunk) {
        const std::size_t length = std::min(Chunk, text.size() - at);
        // Four characters give three bytes, padding included: "QQ==" decodes to 3 bytes here, and
        // the final resize takes 2 off to leave one.
        std::string piece(length / 4 * 3, '\0');
        const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(piece.data()),
                                      reinterpret_cast<const unsigned char*>(text.data() + at),
                                      static_cast<int>(length));
        if (n < 0) return std::nullopt;
        out.append(piece.data(), static_cast<std::size_t>(n));
    }
    // EVP_DecodeBlock counts the bytes that the "=" padding stands for; they are not data.
    out.resize(out.size() - padding);
    return out;
}
