// Writing small task files for the tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// A temporary folder that holds the task files of one test and is removed with it.
class TTaskFolder {
  public:
    TTaskFolder() {
        static int counter = 0;
        Path = std::filesystem::temp_directory_path() /
               ("mvs-model-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(Path);
    }
    ~TTaskFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    // Writes the text as it stands and returns the file's path.
    std::string WriteRaw(const std::string& name, const std::string& text) const {
        const auto file = Path / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // Writes the lines with CR LF line ends.
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const auto& line : lines)
            text += line + "\r\n";
        return WriteRaw(name, text);
    }
    std::filesystem::path Path;
};
