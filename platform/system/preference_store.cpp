/*
 * Holds the preferences in memory, reads them from a JSON file once and passes whole snapshots to
 * a background writer. Load must run before anything is written, and it decides whether writing is
 * allowed at all: a file that could neither be read nor moved aside blocks it. Setters and deletes
 * only raise dirty_, which SaveInBackground turns into a snapshot. The result of each write comes
 * back later through NoteWriteOutcome, which keeps unsaved_ and the log up to date, and Flush runs
 * the same path but waits for the end.
 */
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

// Signal 0 delivers nothing and only tests whether the process exists. A failure with EPERM means
// it runs under another user, so ESRCH alone counts as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

// The writer's function reaches path_ through `this` from the writer's thread, so path_ must stay
// unchanged after construction and the store must stay at its address.
PreferenceStore::PreferenceStore(fs::path path, DebugLog& log, Clock clock)
    : path_(std::move(path)),
      log_(log),
      clock_(std::move(clock)),
      writer_([this](std::string_view contents) { return ReplaceFileDurably(path_, contents); }) {}

void PreferenceStore::Load() {
    writer_.WaitUntilWritten();  // what was saved before is what is read now
    values_.Clear();
    dirty_ = false;
    unsaved_ = false;
    writeBlocked_ = false;
    lastFailure_.clear();
    // Set before the outcome is known, because a file that turns out to be unreadable is protected
    // by writeBlocked_ instead.
    loaded_ = true;
    if (path_.empty()) return;

    // Through a link, the file is the one it names; its temporary and corrupt
    // copies stand beside that file.
    const auto followed = FollowLinks(path_);
    if (const auto* failure = std::get_if<std::string>(&followed)) {
        writeBlocked_ = true;
        // With writing blocked no later write can clear this, so Flush returns false until another
        // Load, even if nothing is changed.
        unsaved_ = true;
        log_.Write("prefs: " + *failure + "; starting with empty preferences that will not be saved");
        return;
    }
    const fs::path& file = std::get<fs::path>(followed);
    RemoveStaleTemporaryFiles(file);
    FileRead read = ReadWholeFile(file, kMaxFileBytes);
    switch (read.outcome) {
        // Writing stays allowed here, so the first save creates the file.
        case FileRead::Outcome::Missing: return;
        case FileRead::Outcome::Failed:
            // It may hold good data we cannot see: never write over it.
            writeBlocked_ = true;
            unsaved_ = true;
            log_.Write("prefs: " + read.failure + "; starting with empty preferences that will not be saved");
            return;
        case FileRead::Outcome::TooLarge:
            StartAfterCorruptFile(file, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return;
        case FileRead::Outcome::Read: break;
    }

    auto parsed = ParsePreferenceFile(read.contents);
    if (auto* error = std::get_if<PreferenceParseError>(&parsed)) {
        StartAfterCorruptFile(file, error->Describe());
        return;
    }
    values_ = std::move(std::get<PreferenceMap>(parsed));
}

void PreferenceStore::StartAfterCorruptFile(const fs::path& file, const std::string& reason) {
    const std::string what = "prefs: " + file.string() + " is not a valid preference file (" + reason + ")";
    const auto moved = MoveAsideWithoutReplacing(file, CorruptPath(file));
    // After a successful move the old name is free and writeBlocked_ stays false, so the next
    // change writes a fresh file there.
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
void PreferenceStore::RemoveStaleTemporaryFiles(const fs::path& file) const {
    const std::string prefix = file.filename().string() + ".tmp-";
    // A bare file name has an empty parent path, which a directory iterator cannot open, so it
    // becomes the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; the cleanup then
    // just ends early.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [stop, failed] = std::from_chars(digits, name.data() + name.size(), pid);
        // The rest of the name must be one positive number: `.tmp-4121` gives 4121, while
        // `.tmp-41x` stops at the x and is left alone. Zero and negative values must not reach
        // kill, which takes them as process groups.
        if (failed != std::errc() || stop != name.data() + name.size() || pid <= 0) continue;
        // Another running copy of the game may be in the middle of its own write, so its temporary
        // file has to stay.
        if (pid == ::getpid() || !ProcessIsGone(pid)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

fs::path PreferenceStore::CorruptPath(const fs::path& file) const {
    fs::path aside = file;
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
    // The bare value goes along for the observer, as a double, which holds every 32-bit int and
    // every float exactly.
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
    // Checked before the map is touched, so a refused key leaves both the values and dirty_ as
    // they were.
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
    // Runs after the map is updated, so an observer that reads the key back gets the new value.
    if (writeObserver_) writeObserver_(key, observed, value.isInt);
    return true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (values_.Erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    // Deleting from an empty store must not mark it dirty, or it would cost a write that changes
    // nothing.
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

void PreferenceStore::SaveInBackground() {
    if (awaitingOutcome_) {
        // Idle first: then the outcome taken after it is the latest write's.
        const bool idle = writer_.Idle();
        if (std::optional<FileFailure> outcome = writer_.TakeOutcome()) NoteWriteOutcome(*outcome);
        // If the writer was still busy, a later call has to look again, even when nothing changes
        // in between.
        awaitingOutcome_ = !idle;
    }
    if (!dirty_) return;
    // Cleared ahead of the exits below, so a memory-only or blocked store does not come back here
    // each frame. A blocked one still reports its state through unsaved_.
    dirty_ = false;
    if (path_.empty() || writeBlocked_) return;
    if (!loaded_) {
        // Goes through the same path as a failed write, so Flush returns false and the message is
        // logged once rather than at each change.
        NoteWriteOutcome("preferences were changed before " + path_.string() + " was loaded; not writing over it");
        return;
    }
    WritePreferenceFile(values_, fileBuffer_);
    writer_.Submit(fileBuffer_);
    awaitingOutcome_ = true;
}

bool PreferenceStore::Flush() {
    SaveInBackground();
    if (std::optional<FileFailure> outcome = writer_.WaitUntilWritten()) NoteWriteOutcome(*outcome);
    awaitingOutcome_ = false;
    // Looks at the last known outcome, not just at this call: after a failed write, a Flush with
    // no new change submits nothing and still returns false.
    return !unsaved_;
}

void PreferenceStore::NoteWriteOutcome(const FileFailure& failure) {
    if (!failure) {
        unsaved_ = false;
        // Forgetting the text lets the same failure be logged again after a success: two equal
        // failures, a success and a third equal failure give two log lines.
        lastFailure_.clear();
        return;
    }
    unsaved_ = true;
    if (*failure != lastFailure_) {
        log_.Write("prefs: " + *failure + "; keeping preferences in memory");
        lastFailure_ = *failure;
    }
}

}  // namespace lumivar
