#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/DataDir.h"

// Points the data directory at a fresh temporary folder for one test and removes it after.
// The helpers look at the folder as the disk has it once every save asked for is written
// (saves go to the background writer).
class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        _dir = std::filesystem::temp_directory_path() /
               ("skivra-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::DataDir::SetOverride(_dir);
    }
    void TearDown() override {
        Settle();
        engine::DataDir::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    const std::filesystem::path& dir() const { return _dir; }

    // Waits for the writes still queued.
    static void Settle() {
        if (engine::BackgroundWriter* writer = engine::BackgroundWriter::Current()) writer->Flush();
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        Settle();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        Settle();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Files in the folder whose names start with prefix.
    int CountFiles(const std::string& prefix) const {
        Settle();
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(_dir))
            n += entry.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }

private:
    std::filesystem::path _dir;
};
