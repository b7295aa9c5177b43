#include "game/data/AES.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

constexpr std::size_t BlockSize = 16;

// Read from the asset directory itself rather than through the resource reader, which tests
// replace with tables of their own.
std::string CipherConfigPath() {
    return engine::Resources::assetDir() + "/config/cipher.json";
}

CipherSettings ReadSettings() {
    CipherSettings settings;
    const std::string path = CipherConfigPath();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("Cipher configuration missing: " + path);
        return settings;
    }
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json config = nlohmann::json::parse(text.str(), nullptr, false);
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

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs AES-128-CBC without padding over whole blocks.
std::optional<std::string> RunCipher(bool encrypt, std::string_view input, const AES::Key& key,
                                     std::string_view iv) {
    if (input.empty()) return std::string();
    if (input.size() % BlockSize != 0 || iv.size() != BlockSize) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), ivBytes,
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::string output(input.size() + BlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1) return std::nullopt;
    output.resize(static_cast<std::size_t>(written + last));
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
    static const CipherSettings settings = ReadSettings();
    return settings;
}

std::optional<std::string> AES::Encipher(std::string_view text, std::string_view password) {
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
    if (padded.size() % BlockSize != 0)
        padded.resize(padded.size() + BlockSize - padded.size() % BlockSize, '\0');
    const std::optional<std::string> cipherText =
        RunCipher(true, padded, DeriveKey(password, salt), iv);
    if (!cipherText) return std::nullopt;
    return ToBase64(*cipherText);
}

std::optional<std::string> AES::Decipher(std::string_view base64Text, std::string_view password,
                                         std::string_view salt, std::string_view iv) {
    const std::optional<std::string> cipherText = FromBase64(base64Text);
    if (!cipherText) return std::nullopt;
    std::optional<std::string> plain = RunCipher(false, *cipherText, DeriveKey(password, salt), iv);
    if (!plain) return std::nullopt;
    while (!plain->empty() && plain->back() == '\0') plain->pop_back();
    return plain;
}

AES::Key AES::DeriveKey(std::string_view password, std::string_view salt) {
    static std::map<std::pair<std::string, std::string>, Key> derived;
    const std::pair<std::string, std::string> id{std::string(password), std::string(salt)};
    if (const auto it = derived.find(id); it != derived.end()) return it->second;
    Key key{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), Iterations, EVP_sha1(),
                      static_cast<int>(key.size()), key.data());
    derived.emplace(id, key);
    return key;
}

std::string AES::ToBase64(std::string_view bytes) {
    if (bytes.empty()) return {};
    // EVP_EncodeBlock writes no line breaks, and a NUL after the text.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> AES::FromBase64(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes that the "=" padding stands for; they are not data.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}
