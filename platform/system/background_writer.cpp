/*
 * Runs a write function on one thread, fed through a single waiting slot. Submit fills the slot
 * and wakes Run, which swaps the text into its own buffer, writes it with the mutex released and
 * stores the outcome for TakeOutcome or WaitUntilWritten. The flags, the slot and the outcome are
 * accessed only under the mutex.
 */
#include "platform/system/background_writer.h"

namespace lumivar {

BackgroundWriter::BackgroundWriter(WriteFunction write) : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;  // the writer finishes what waits before it stops
    }
    wake_.notify_one();
    // Joined after the lock is released, because Run needs the mutex to finish. Without any Submit
    // there is no thread to join.
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Submit(std::string& contents) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The caller gets an older buffer back, possibly with old text in it, so it must overwrite
        // the string before using it again.
        waiting_.swap(contents);  // replaces a snapshot that has not started
        hasWaiting_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool BackgroundWriter::Idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !hasWaiting_ && !writingNow_;
}

std::optional<FileFailure> BackgroundWriter::TakeOutcome() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!hasOutcome_) return std::nullopt;
    hasOutcome_ = false;
    return outcome_;
}

std::optional<FileFailure> BackgroundWriter::WaitUntilWritten() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return !hasWaiting_ && !writingNow_; });
    if (!hasOutcome_) return std::nullopt;
    hasOutcome_ = false;
    return outcome_;
}

void BackgroundWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasWaiting_ || stopping_; });
        if (!hasWaiting_) return;  // stopping, and nothing left to write

        writing_.swap(waiting_);
        hasWaiting_ = false;
        writingNow_ = true;
        // Released for the write so that Submit and Idle do not wait for the disk. The other
        // methods leave writing_ alone, and writingNow_ keeps Idle false meanwhile.
        lock.unlock();
        FileFailure failure = write_(writing_);
        lock.lock();
        writingNow_ = false;
        // Replaces an outcome nobody has taken yet; only the latest is kept.
        outcome_ = std::move(failure);
        hasOutcome_ = true;
        finished_.notify_all();
    }
}

}  // namespace lumivar
