#pragma once

#include <filesystem>
#include <string>

namespace test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. The name is unique across the processes ctest runs side by side.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "skivra-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    operator const std::filesystem::path&() const { return _path; }
    // A path inside the folder.
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return _path / relative;
    }

private:
    std::filesystem::path _path;
};

// Waits until every write the engine's background writer holds is on the disk.
void SettleWrites();
// The whole content of a file as the disk has it once every queued write is done ("" when
// it cannot be read).
std::string ReadFile(const std::filesystem::path& path);
// Writes text as the whole file (after the queued writes, so none lands over it), making its
// folders first.
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace test
