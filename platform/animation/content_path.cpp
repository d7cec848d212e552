/*
 * Validates, tidies and joins paths relative to the content folder, and reads them from JSON
 * values. The readers split off a "#Name" suffix and check only the file part, but store the
 * string as written. Normalizing and joining do no checking of their own, so a path has to pass
 * CheckContentPath first.
 */
#include "platform/animation/content_path.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/quoted.h"

namespace lumivar {

bool CheckContentPath(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "the path is empty";
        return false;
    }
    if (path.find('\0') != std::string_view::npos) {
        error = "the path holds a NUL byte";
        return false;
    }
    if (path.front() == '/') {
        error = Quoted(path) + " is absolute; content paths are relative to the content folder";
        return false;
    }
    // The min turns a missing slash into the end of the path, so the last component is tested too
    // and slash + 1 then ends the loop. Whole components are compared: "a/../b" is refused, "a..b"
    // passes.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") {
            error = Quoted(path) + " leaves the content folder ('..')";
            return false;
        }
        start = slash + 1;
    }
    return true;
}

// Drops empty and "." components and rejoins the rest. A leading '/' vanishes as well and ".." is
// kept, so run the check on the original spelling, not on this result.
std::string NormalizeContentPath(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = slash + 1;
    }
    return out;
}

std::string JoinContentPath(const std::string& root, std::string_view relative) {
    if (root.empty()) return std::string(relative);
    std::string joined = root;
    if (joined.back() != '/') joined += '/';
    joined += relative;
    return joined;
}

// Both results are views into `reference` and last no longer than its characters do. Without '#',
// substr(0, npos) yields the whole text.
void SplitClipReference(std::string_view reference, std::string_view& file, std::string_view& clipName) {
    const size_t hash = reference.find('#');
    file = reference.substr(0, hash);
    clipName = hash == std::string_view::npos ? std::string_view() : reference.substr(hash + 1);
}

bool IsFileReference(std::string_view reference) { return reference.find(".json") != std::string_view::npos; }

namespace {

bool ReadOne(ContentFileRef& out, const JsonValue& json, std::string& error) {
    if (json.kind != JsonKind::String) {
        error = std::string("expected a content path string, found ") + JsonKindName(json.kind);
        return false;
    }
    std::string_view file;
    std::string_view clipName;
    SplitClipReference(json.string, file, clipName);
    // A bare "#Walk" has an empty file part and is refused here.
    if (!CheckContentPath(file, error)) return false;
    out.path = json.string;
    out.line = json.line;
    return true;
}

}  // namespace

bool ReadContentFileRef(ContentFileRef& out, const JsonValue& json, std::string& error) {
    if (json.kind == JsonKind::Null) {
        out = {};
        return true;
    }
    return ReadOne(out, json, error);
}

bool ReadContentFileRefList(std::vector<ContentFileRef>& out, const JsonValue& json, std::string& error) {
    if (json.kind != JsonKind::Array) {
        error = std::string("expected a list of content paths, found ") + JsonKindName(json.kind);
        return false;
    }
    // Filled aside and moved at the end, so a bad entry leaves `out` as it was. A null entry is a
    // fault here, unlike a null single reference.
    std::vector<ContentFileRef> refs(json.items.size());
    for (size_t i = 0; i < json.items.size(); ++i) {
        if (!ReadOne(refs[i], json.items[i], error)) {
            error = "entry " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    out = std::move(refs);
    return true;
}

}  // namespace lumivar
