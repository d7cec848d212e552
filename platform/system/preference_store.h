#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/system/background_writer.h"
#include "platform/system/preference_file.h"

namespace lumivar {

// The game's persistent preferences: ints and floats by string key.
//
// A key keeps the type it was last set with. GetInt on a float key and
// GetFloat on an int key return the default; HasKey is true for either.
// SetFloat on an int key (or SetInt on a float key) replaces the value and
// its type, so a key never reads back as a number it was not given.
//
// Set* only change memory and mark the store dirty. At the end of every frame
// the game calls SaveInBackground(): when something changed, it takes a
// snapshot of the whole store and hands it to the store's writer thread,
// which replaces the file atomically and durably (temporary file, fsync,
// rename, fsync of the folder); when nothing did, it costs a branch. Frames
// that change keys faster than the disk writes coalesce into one write of the
// latest snapshot. Flush() does the same and waits for the file, and the
// store's destruction waits for the last write, so quitting loses nothing.
// Setting a key to the value it already holds changes nothing on disk, but
// the write observer still hears of it.
//
// A preference file that is a symbolic link is written through the link;
// the link stays.
//
// A file that cannot be parsed is renamed aside to NAME.corrupt-<UTC time>,
// never deleted; the store then starts empty. If that rename fails, or the
// file exists but cannot be read, the store never writes the file: play goes
// on with the values in memory.
//
// An empty path makes a memory-only store: nothing is ever written.
class PreferenceStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using WriteObserver = std::function<void(std::string_view key, double value, bool isInt)>;

    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;  // anything larger is not ours

    PreferenceStore(std::filesystem::path path, DebugLog& log, Clock clock = std::chrono::system_clock::now);

    // Replaces the contents with the file's. Missing file: empty, no log line.
    void Load();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const { return values_.Contains(key); }

    // Both refuse (log line, false) a key that is not valid UTF-8, which the
    // file could not hold; SetFloat also refuses NaN and infinities.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key, sorted bytewise.
    std::vector<std::string> Keys() const;

    // The frame's save: hands a snapshot to the writer thread if the store
    // changed since the last one, and logs the failure of a write that ended
    // since the last call. Never waits for the disk.
    void SaveInBackground();

    // Saves as SaveInBackground does and waits until the file is written.
    // True when the file now holds what memory holds (or nothing needed
    // writing); false when the write failed or the store may not write. A
    // failure is logged once per distinct failure; the next change brings
    // another attempt.
    bool Flush();

    // Called on every successful SetInt/SetFloat (not on deletes).
    void SetWriteObserver(WriteObserver observer) { writeObserver_ = std::move(observer); }

    const std::filesystem::path& Path() const { return path_; }
    bool CanWrite() const { return !writeBlocked_; }
    // Memory holds changes the file does not have (a write failed, is under
    // way, or waits for the end of the frame).
    bool HasUnsavedChanges() const { return dirty_ || unsaved_ || !writer_.Idle(); }

private:
    bool Set(std::string_view key, const PreferenceValue& value, double observed);
    void NoteWriteOutcome(const FileFailure& failure);
    void StartAfterCorruptFile(const std::filesystem::path& file, const std::string& reason);
    void RemoveStaleTemporaryFiles(const std::filesystem::path& file) const;
    std::filesystem::path CorruptPath(const std::filesystem::path& file) const;

    std::filesystem::path path_;    // the preference file; empty for memory only
    DebugLog& log_;                 // where every problem is reported
    Clock clock_;                   // names the corrupt copies
    PreferenceMap values_;          // the live preferences
    WriteObserver writeObserver_;   // may be empty
    bool dirty_ = false;            // changed since the last snapshot
    bool unsaved_ = false;          // the last write that ended failed
    bool awaitingOutcome_ = false;  // a snapshot was handed over whose outcome is not yet taken
    bool writeBlocked_ = false;     // the file on disk must never be replaced
    bool loaded_ = false;           // Load() has run; no write may replace an unread file
    std::string lastFailure_;       // the failure logged last, to log each distinct one once
    std::string fileBuffer_;        // the snapshot's text; its buffer circulates with the writer's
    BackgroundWriter writer_;       // last: destroyed first, after the last write
};

}  // namespace lumivar
