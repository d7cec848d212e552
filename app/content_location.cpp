/*
 * Works out the content folder from the place of the running program.
 */
#include "app/content_location.h"

#include <system_error>

namespace lumivar {

namespace fs = std::filesystem;

fs::path FindContentRoot(const fs::path& executableFolder) {
    const fs::path beside = executableFolder / "content";
    const fs::path installed = executableFolder / LUMIVAR_DATA_FROM_BIN / "content";
    for (const fs::path& candidate : {beside, installed}) {
        // The error_code overload does not throw: a candidate that cannot be examined counts as no
        // folder, and the next is tried.
        std::error_code ignored;
        if (fs::is_directory(candidate, ignored)) return candidate.lexically_normal();
    }
    return beside;
}

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path(error);
    return self.parent_path();
}

}  // namespace lumivar
