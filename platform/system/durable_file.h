#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lumivar {

// File operations the preference store needs, each safe against a crash at
// any moment. A failure comes back as a sentence for the debug log, such as
// "could not fsync /a/prefs.json.tmp-12: No space left on device".
using FileFailure = std::optional<std::string>;

struct FileRead {
    enum class Outcome {
        Read,      // contents holds the whole file
        Missing,   // no file there (or a parent is not a folder)
        TooLarge,  // the file is bigger than the limit; contents is empty
        Failed,    // it exists but cannot be read; failure says why
    };
    Outcome outcome = Outcome::Missing;
    std::string contents;
    std::string failure;
};

FileRead ReadWholeFile(const std::filesystem::path& path, size_t maxBytes);

// The file `path` names once the links of its last component are followed,
// hop by hop: a linked preference file is written through its link, and the
// link stays. A path that is no link (or names nothing yet) is itself.
std::variant<std::filesystem::path, std::string> FollowLinks(const std::filesystem::path& path);

// The temporary file that ReplaceFileDurably writes beside `file` in this
// process: "<file>.tmp-<pid>".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

// Writes `contents` to a temporary file beside the file `target` names
// (through its links), fsyncs it, renames it over that file and fsyncs the
// folder; creates the folder first if needed. Readers see either the old
// file or the new one, never a mix. On failure the temporary file is removed
// and the file is as it was. One writer per file and process at a time.
FileFailure ReplaceFileDurably(const std::filesystem::path& target, std::string_view contents);

// Renames `path` to `baseName`, or to `baseName-1`, `-2`, ... if that exists:
// never replaces an existing file. Returns the new path or why it failed.
std::variant<std::filesystem::path, std::string> MoveAsideWithoutReplacing(const std::filesystem::path& path,
                                                                           const std::filesystem::path& baseName);

}  // namespace lumivar
