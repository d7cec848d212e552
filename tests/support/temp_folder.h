/*
 * Gives tests a private scratch folder and helpers that move whole files as raw bytes. A
 * TempFolder owns its directory from constructor to destructor, so paths built with operator/ lead
 * nowhere once it is gone. WriteFile and ReadFile work on any path and throw when a file can't be
 * opened.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumivar::testing {

// A fresh folder under the system's temp folder, removed with everything in
// it when the test ends.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six trailing X's in place, so the pattern must be a mutable
        // string ending in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivar-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Restores owner access first, since a test may have made the folder read-only, which
        // would block removing its entries. The error_code overloads report failure without
        // throwing from the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            // Searching back from position 0 can match only at the start: "ab" accepts "abc" but
            // not "cab".
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory iteration order is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("could not write " + path.string());
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lumivar::testing
