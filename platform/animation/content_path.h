#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumivar {

struct JsonValue;

// A content file named in a scene, such as "controllers/fox.json", relative to
// the game's content root. Clip references may add "#Name" to pick one clip
// of a file that holds several ("clips/camera.json#IncreaseFOV").
struct ContentFileRef {
    std::string path;  // as written
    int line = 0;      // where the scene file wrote it; 0 when set in code
};

// Content files must stay inside the content folder: a path is refused when
// it is empty, absolute, or has a ".." component (or a NUL byte).
bool CheckContentPath(std::string_view path, std::string& error);

// "./clips//x.json" -> "clips/x.json": one spelling per file, for the caches.
std::string NormalizeContentPath(std::string_view path);

// `root`/`relative`, for reading; `relative` must have passed CheckContentPath.
std::string JoinContentPath(const std::string& root, std::string_view relative);

// Splits "clips/x.json#Walk" into "clips/x.json" and "Walk" (empty without '#').
void SplitClipReference(std::string_view reference, std::string_view& file, std::string_view& clipName);

// A clip reference names a file when it holds ".json"; otherwise it is the
// name of a clip written inside the same controller file.
bool IsFileReference(std::string_view reference);

// Custom field readers for the scene loader: a string, or a list of strings,
// each a content path (with an optional "#Name").
bool ReadContentFileRef(ContentFileRef& out, const JsonValue& json, std::string& error);
bool ReadContentFileRefList(std::vector<ContentFileRef>& out, const JsonValue& json, std::string& error);

}  // namespace lumivar
