// A temporary folder of one test or benchmark, made afresh and removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef QT_CORE_LIB
#include <QString>
#endif

// mkdtemp picks a name no other test, process or earlier crash holds, so tests run in parallel apart.
class TTempFolder {
  public:
    TTempFolder() : Path(Make()) {}
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The path of Name in the folder.
    std::string File(const std::string& Name) const { return (Path / Name).string(); }
    std::string operator/(const std::string& Name) const { return File(Name); }
    // Writes the text as it stands and returns the file's path.
    std::string WriteRaw(const std::string& Name, const std::string& Text) const {
        const std::string file = File(Name);
        std::ofstream(file, std::ios::binary) << Text;
        return file;
    }
    // Writes the lines with CR LF line ends, as a task file has them, and returns the file's path.
    std::string Write(const std::string& Name, const std::vector<std::string>& Lines) const {
        std::string text;
        for (const std::string& line : Lines)
            text += line + "\r\n";
        return WriteRaw(Name, text);
    }

#ifdef QT_CORE_LIB
    // The folder and a file in it as the window tests name them.
    QString path() const {
        return QString::fromStdString(Path.string());
    }
    QString filePath(const QString& Name) const {
        return QString::fromStdString(File(Name.toStdString()));
    }
#endif

    const std::filesystem::path Path;

  private:
    static std::filesystem::path Make() {
        std::string name = (std::filesystem::temp_directory_path() / "mvs-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder under " + name);
        return name;
    }
};
