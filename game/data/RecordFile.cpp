#include "game/data/RecordFile.h"

#include <ctime>
#include <system_error>

#include "game/data/AES.h"
#include "game/data/JsonWriter.h"

namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

const std::string& RecordFile::Password() {
    return AES::Settings().Password;
}

engine::FileResult RecordFile::Delete(const std::filesystem::path& path) {
    return engine::Files::Delete(path);
}

std::optional<std::string> RecordFile::EncodeText(const Json& json, bool flag) {
    std::string text = JsonWriter::Write(json);
    if (!flag) return text;
    return AES::Encipher(std::string_view(text), Password());
}

RecordFile::Status RecordFile::DecodeText(std::string_view text, bool flag, Json& out,
                                          std::string& problem) {
    if (IsBlank(text)) {
        problem = "the file is empty";
        return Status::Empty;
    }
    std::string json(text);
    if (flag) {
        std::optional<std::string> plain = AES::Decipher(text, Password());
        if (!plain) {
            problem = "not enciphered progress text";
            return Status::Unreadable;
        }
        json = std::move(*plain);
    }
    // The problem names the place only: the text itself stays out of the log.
    try {
        out = Json::parse(json);
    } catch (const Json::parse_error& e) {
        problem = "bad JSON at byte " + std::to_string(e.byte);
        return Status::Unreadable;
    } catch (const Json::exception&) {
        problem = "bad JSON";
        return Status::Unreadable;
    }
    return Status::Loaded;
}

RecordFile::Status RecordFile::ReadJson(const std::filesystem::path& path, bool flag, Json& out,
                                        std::string& problem) {
    const engine::TextReadResult read = engine::Files::ReadAllText(path);
    if (read.error == engine::FileError::NotFound) return Status::Missing;
    if (!read.ok()) {
        problem = read.message;
        return Status::Unreadable;
    }
    return DecodeText(read.text, flag, out, problem);
}

std::filesystem::path RecordFile::KeepAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".unreadable-" + TimeStamp();
    std::filesystem::path target = base;
    for (int n = 2; engine::Files::Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) return {};
    return target;
}

engine::FileResult RecordFile::CipherFailure(const std::filesystem::path& path) {
    engine::FileResult failure;
    failure.error = engine::FileError::Other;
    failure.message = "write " + path.string() + ": the cipher configuration is unusable";
    return failure;
}

engine::FileResult RecordFile::WriteText(const std::filesystem::path& path,
                                         const std::optional<std::string>& text) {
    if (!text) return CipherFailure(path);
    return engine::Files::WriteAllText(path, *text);
}

void RecordFile::WriteTextInBackground(const std::filesystem::path& path,
                                       std::optional<std::string> text,
                                       engine::BackgroundWriter::Handler onFailure) {
    if (!text) {
        if (onFailure) onFailure(CipherFailure(path));
        return;
    }
    engine::BackgroundWriter::Handler onWritten;
    if (onFailure)
        onWritten = [onFailure = std::move(onFailure)](const engine::FileResult& written) {
            if (!written) onFailure(written);
        };
    engine::BackgroundWriter::Instance().Write(path, std::move(*text), std::move(onWritten));
}
