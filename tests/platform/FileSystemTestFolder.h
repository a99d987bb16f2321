/*
 * Creates a uniquely named folder with mkdtemp, gives path joining and whole-file text reads and
 * writes inside it, and removes the folder and everything in it on destruction; copying is
 * disabled so only one object removes it.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace Quorvane::Testing {

class FileSystemTestFolder {
public:
    FileSystemTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why it is given the string's writable
        // buffer.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    ~FileSystemTestFolder()
    {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(_path, ignored);
    }
    FileSystemTestFolder(const FileSystemTestFolder&) = delete;
    FileSystemTestFolder& operator=(const FileSystemTestFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        // Truncates any existing file; if it cannot be opened, nothing is written and nothing is
        // reported.
        std::ofstream(_path / name, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(_path / name, std::ios::binary);
        // A missing or unreadable file gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        // Only the folder's own entries, by bare name; the directory iterator never lists "." or
        // "..".
        for (const auto& entry : std::filesystem::directory_iterator(_path))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path _path;
};

} // namespace Quorvane::Testing
