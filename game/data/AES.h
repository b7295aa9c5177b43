#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The salt, the initialisation vector and the password of the progress file. They are
// configuration (assets/config/cipher.json), never part of the code; files written with one
// configuration are read only with the same values.
struct CipherSettings {
    std::string SaltKey;   // 16 ASCII characters
    std::string VIKey;     // 16 ASCII characters
    std::string Password;  // passed by the stores that encipher

    bool IsValid() const;
};

// The progress file's cipher: a key from PBKDF2-HMAC-SHA1 (1000 iterations) over the
// password and salt, AES-128-CBC with a fixed IV, the last block padded with zero bytes, and
// standard Base64 without line breaks around it. Deciphering keeps every block and strips the
// trailing NUL characters, which is how the zero padding goes away again.
//
// It hides the file from casual editing; it is no protection against a determined player.
class AES {
public:
    static constexpr int KeyLength = 128;  // bits
    static constexpr int Iterations = 1000;
    using Key = std::array<std::uint8_t, KeyLength / 8>;

    // The shipped configuration, read once. An unreadable configuration logs one error and
    // yields settings that are not valid, so nothing can be enciphered.
    static const CipherSettings& Settings();
    // Reads the configuration again (another asset directory, tests).
    static void ReloadSettings();
    static const std::string& SaltKey() { return Settings().SaltKey; }
    static const std::string& VIKey() { return Settings().VIKey; }

    // Text -> its UTF-8 bytes -> enciphered -> Base64. None when the settings are not valid.
    static std::optional<std::string> Encipher(std::string_view text, std::string_view password);
    static std::optional<std::string> Encipher(const std::vector<std::uint8_t>& bytes,
                                               std::string_view password);
    // Base64 -> deciphered -> text without its trailing NULs. None when the text is not
    // Base64, the bytes are not whole blocks, or the settings are not valid.
    static std::optional<std::string> Decipher(std::string_view base64Text,
                                               std::string_view password);

    // The same with a salt and IV of the caller's (tools and tests).
    static std::optional<std::string> Encipher(std::string_view bytes, std::string_view password,
                                               std::string_view salt, std::string_view iv);
    static std::optional<std::string> Decipher(std::string_view base64Text,
                                               std::string_view password, std::string_view salt,
                                               std::string_view iv);

    // The derived key; none when the derivation fails (one log line). Derivation costs 1000
    // rounds, so each (password, salt) is derived once per run and remembered.
    static std::optional<Key> DeriveKey(std::string_view password, std::string_view salt);

    static std::string ToBase64(std::string_view bytes);
    // Standard alphabet with "=" padding; white space around the text is ignored (a file
    // may end with a line break), anything else that is not Base64 gives none.
    static std::optional<std::string> FromBase64(std::string_view text);
};
