/*
 * Gives a test a private folder and helpers that take paths relative to it; the constructor
 * creates the folder and the destructor deletes the whole tree.
 */
#pragma once
// Test support: a fresh temporary folder, removed with everything in it at the end.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace KAV::testing {

class TempRoot {
public:
    TempRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav_test_XXXXXX").string();
        // mkdtemp fills in the pattern in place, so it needs a writable buffer. The result is
        // resolved through symbolic links and ends in "/" so that a relative name can simply be
        // appended.
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = std::filesystem::canonical(pattern).string() + "/";
    }
    ~TempRoot()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy's destructor would delete the folder while the original still uses it.
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    // Ends in "/".
    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Writes the file, making its folders.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(m_path + relative);
    }
    // A binary PPM of one grey, which the image decoder reads.
    void WriteTexture(const std::string& relative, int width, int height) const
    {
        std::string bytes =
            "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        // Three bytes per pixel, so a 2 by 2 texture gets 12 bytes after the header.
        bytes.append(static_cast<size_t>(width) * height * 3, '\x60');
        Write(relative, bytes);
    }
    [[nodiscard]] std::string Read(const std::string& relative) const
    {
        // A file that cannot be opened reads as an empty string; Exists tells the two cases apart.
        std::ifstream in(m_path + relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    [[nodiscard]] bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(m_path + relative);
    }

private:
    std::string m_path;
};

} // namespace KAV::testing
