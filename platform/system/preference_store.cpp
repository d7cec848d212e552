#include "platform/system/preference_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <variant>

#include <signal.h>
#include <unistd.h>

#include "platform/system/durable_file.h"

namespace lumivar {

namespace {

namespace fs = std::filesystem;

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

PreferenceStore::PreferenceStore(fs::path path, DebugLog& log, Clock clock)
    : path_(std::move(path)), log_(log), clock_(std::move(clock)) {}

void PreferenceStore::Load() {
    values_.Clear();
    dirty_ = false;
    unsaved_ = false;
    writeBlocked_ = false;
    lastFailure_.clear();
    loaded_ = true;
    if (path_.empty()) return;

    RemoveStaleTemporaryFiles();
    FileRead read = ReadWholeFile(path_, kMaxFileBytes);
    switch (read.outcome) {
        case FileRead::Outcome::Missing: return;
        case FileRead::Outcome::Failed:
            // It may hold good data we cannot see: never write over it.
            writeBlocked_ = true;
            unsaved_ = true;
            log_.Write("prefs: " + read.failure + "; starting with empty preferences that will not be saved");
            return;
        case FileRead::Outcome::TooLarge:
            StartAfterCorruptFile("larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return;
        case FileRead::Outcome::Read: break;
    }

    auto parsed = ParsePreferenceFile(read.contents);
    if (auto* error = std::get_if<PreferenceParseError>(&parsed)) {
        StartAfterCorruptFile(error->Describe());
        return;
    }
    values_ = std::move(std::get<PreferenceMap>(parsed));
}

void PreferenceStore::StartAfterCorruptFile(const std::string& reason) {
    const std::string what = "prefs: " + path_.string() + " is not a valid preference file (" + reason + ")";
    const auto moved = MoveAsideWithoutReplacing(path_, CorruptPath());
    if (const auto* aside = std::get_if<fs::path>(&moved)) {
        log_.Write(what + "; moved it to " + aside->string() + " and started with empty preferences");
        return;
    }
    writeBlocked_ = true;
    unsaved_ = true;
    log_.Write(what + " and " + std::get<std::string>(moved) +
               "; started with empty preferences that will not be saved");
}

// A killed game leaves its half-written temporary file behind; the next
// start clears those of processes that no longer run.
void PreferenceStore::RemoveStaleTemporaryFiles() const {
    const std::string prefix = path_.filename().string() + ".tmp-";
    const fs::path folder = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [stop, failed] = std::from_chars(digits, name.data() + name.size(), pid);
        if (failed != std::errc() || stop != name.data() + name.size() || pid <= 0) continue;
        if (pid == ::getpid() || !ProcessIsGone(pid)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

fs::path PreferenceStore::TemporaryPath() const {
    fs::path temporary = path_;
    temporary += ".tmp-" + std::to_string(::getpid());
    return temporary;
}

fs::path PreferenceStore::CorruptPath() const {
    fs::path aside = path_;
    aside += ".corrupt-" + UtcStamp(clock_());
    return aside;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* value = values_.Find(key);
    return value != nullptr && value->isInt ? value->intValue : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const PreferenceValue* value = values_.Find(key);
    return value != nullptr && !value->isInt ? value->floatValue : defaultValue;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    PreferenceValue stored;
    stored.isInt = true;
    stored.intValue = value;
    return Set(key, stored, value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_.Write("prefs: refused to set \"" + std::string(key) + "\" to " + std::to_string(value) +
                   ": only finite numbers can be stored");
        return false;
    }
    PreferenceValue stored;
    stored.isInt = false;
    stored.floatValue = value;
    return Set(key, stored, value);
}

bool PreferenceStore::Set(std::string_view key, const PreferenceValue& value, double observed) {
    if (!IsValidUtf8(key)) {
        log_.Write("prefs: refused a key that is not valid UTF-8 (" + std::to_string(key.size()) + " bytes)");
        return false;
    }
    if (PreferenceValue* stored = values_.Find(key)) {
        if (!(*stored == value)) {
            *stored = value;
            dirty_ = true;
        }
    } else {
        values_.Insert(std::string(key), value);
        dirty_ = true;
    }
    if (writeObserver_) writeObserver_(key, observed, value.isInt);
    return true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (values_.Erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.Empty()) return;
    values_.Clear();
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.Size());
    for (const PreferenceMap::Entry& entry : values_) keys.push_back(entry.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return !unsaved_;
    dirty_ = false;
    if (path_.empty()) return true;
    if (writeBlocked_) return false;

    std::string failure;
    if (!loaded_) {
        failure = "preferences were changed before " + path_.string() + " was loaded; not writing over it";
    } else {
        WritePreferenceFile(values_, fileBuffer_);
        if (FileFailure written = ReplaceFileDurably(path_, TemporaryPath(), fileBuffer_)) failure = *written;
    }
    if (failure.empty()) {
        unsaved_ = false;
        lastFailure_.clear();
        return true;
    }

    unsaved_ = true;
    if (failure != lastFailure_) {
        log_.Write("prefs: " + failure + "; keeping preferences in memory");
        lastFailure_ = std::move(failure);
    }
    return false;
}

}  // namespace lumivar
