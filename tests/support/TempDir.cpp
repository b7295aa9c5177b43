/*
 * Manages temporary folders and reads or writes whole files once the background writer's queue is
 * flushed.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/BackgroundWriter.h"

namespace test {

TempDir::TempDir(const std::string& prefix) {
    static int counter = 0;
    std::random_device seed;
    // The process id separates parallel runs, the counter folders within one run.
    _path = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
             std::to_string(seed()));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void SettleWrites() {
    // Without a current writer nothing is flushed.
    if (engine::BackgroundWriter* writer = engine::BackgroundWriter::Current()) writer->Flush();
}

std::string ReadFile(const std::filesystem::path& path) {
    SettleWrites();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    SettleWrites();
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace test
