/*
 * Reads, replaces and moves aside whole files with POSIX calls, turning errors into sentences. A
 * replacement first resolves links, then writes a temporary sibling, syncs it, renames it over the
 * target and syncs the folder; this order makes the new name appear only after its data was
 * synced. Moving aside relies on a rename that refuses a taken name and tries numbered names until
 * one is free. Calls share no state but errno, which must be read before another call can
 * overwrite it.
 */
#include "platform/system/durable_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivar {

namespace {

namespace fs = std::filesystem;

// The error number is an argument, so the caller captures errno before the string building here
// can disturb it.
std::string Failure(std::string_view action, const fs::path& path, int error) {
    return "could not " + std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

fs::path FolderOf(const fs::path& path) {
    // A bare name such as "prefs.json" has an empty parent, which open would reject; "." names the
    // same folder.
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// close may set errno itself, so the value from the earlier failure is put back.
int CloseKeepingErrno(int fd) {
    const int saved = errno;
    const int result = ::close(fd);
    errno = saved;
    return result;
}

// write may take fewer bytes than offered: if it takes 6 of 10, the next round offers the 4 bytes
// from offset 6. Empty contents succeed without any write.
FileFailure WriteAll(int fd, std::string_view contents, const fs::path& path) {
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return Failure("write", path, errno);
        }
        written += static_cast<size_t>(n);
    }
    return std::nullopt;
}

// Makes a rename in `folder` survive a power cut. Some file systems cannot
// sync a folder (EINVAL); they order metadata themselves, so that is fine.
FileFailure SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure("open folder", folder, errno);
    const int result = ::fsync(fd);
    // Saved before close, which could replace it.
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) return Failure("fsync folder", folder, error);
    return std::nullopt;
}

// 0 on success; -1 with errno, where EEXIST means the name is taken.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    // With this flag the kernel checks the name and renames in one step, so nothing can take the
    // name in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS mean the flag or the call is not supported here. Other errors, EEXIST
    // among them, are final and stay in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;

    // The file system has no no-replace rename. Only this game renames
    // into the folder, so checking first is good enough there.
    struct stat existing {};
    // lstat does not follow links, so a link that points nowhere still counts as a taken name.
    if (::lstat(to.c_str(), &existing) == 0) {
        // Reports a taken name just as renameat2 does, so the caller needs only one test.
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

// Once the file is open, errors are recorded in the result instead of returned early, so each path
// reaches the close at the end. An empty file is a successful read with empty contents.
FileRead ReadWholeFile(const fs::path& path, size_t maxBytes) {
    FileRead read;
    // O_NONBLOCK: a FIFO planted at the path must not hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            read.outcome = FileRead::Outcome::Missing;
        } else {
            read.outcome = FileRead::Outcome::Failed;
            read.failure = Failure("open", path, errno);
        }
        return read;
    }

    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is renamed meanwhile.
    if (::fstat(fd, &info) != 0) {
        read.outcome = FileRead::Outcome::Failed;
        read.failure = Failure("stat", path, errno);
    } else if (!S_ISREG(info.st_mode)) {
        read.outcome = FileRead::Outcome::Failed;
        read.failure = "could not read " + path.string() + ": not a regular file";
    } else {
        read.outcome = FileRead::Outcome::Read;
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                read.outcome = FileRead::Outcome::Failed;
                read.failure = Failure("read", path, errno);
                read.contents.clear();
                break;
            }
            if (n == 0) break;
            // Checked before appending and against bytes really read, so a file that grows during
            // the read is caught too. With a limit of 100000, a file of exactly that size passes
            // and one more byte makes it TooLarge.
            if (read.contents.size() + static_cast<size_t>(n) > maxBytes) {
                read.outcome = FileRead::Outcome::TooLarge;
                read.contents.clear();
                break;
            }
            read.contents.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return read;
}

std::variant<fs::path, std::string> FollowLinks(const fs::path& path) {
    static constexpr int kMaxHops = 40;  // as the kernel's own limit: a loop ends here
    fs::path file = path;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        std::error_code error;
        // The error is not examined: a name that is missing or cannot be inspected does not count
        // as a link and is returned as it stands.
        if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
        const fs::path next = fs::read_symlink(file, error);
        if (error) return "could not read the link " + file.string() + ": " + error.message();
        // A relative link counts from the folder that holds it: /a/prefs.json pointing to
        // ../b/p.json becomes /a/../b/p.json.
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return "could not follow " + path.string() + ": too many levels of symbolic links";
}

fs::path TemporaryPathFor(const fs::path& file) {
    fs::path temporary = file;
    // += extends the file name itself, where / would add a path component. The process id keeps
    // two processes from sharing a temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    return temporary;
}

FileFailure ReplaceFileDurably(const fs::path& link, std::string_view contents) {
    const auto followed = FollowLinks(link);
    if (const auto* failure = std::get_if<std::string>(&followed)) return *failure;
    const fs::path& target = std::get<fs::path>(followed);
    // Beside the resolved target, because rename cannot cross file systems and renaming onto the
    // link would replace the link.
    const fs::path temporary = TemporaryPathFor(target);
    const fs::path folder = FolderOf(target);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "could not create folder " + folder.string() + ": " + error.message();

    // O_TRUNC empties a temporary file left behind by an earlier process that had the same id.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("create", temporary, errno);

    FileFailure failure = WriteAll(fd, contents, temporary);
    // Must come before the rename; otherwise a power cut could leave the final name on incomplete
    // data.
    if (!failure && ::fsync(fd) != 0) failure = Failure("fsync", temporary, errno);
    if (failure) {
        // The first failure is the one to report, so the result of this close is ignored. After a
        // good sync, a failing close counts as a failure of its own.
        CloseKeepingErrno(fd);
    } else if (::close(fd) != 0) {
        failure = Failure("close", temporary, errno);
    }
    if (!failure && ::rename(temporary.c_str(), target.c_str()) != 0)
        failure = "could not rename " + temporary.string() + " to " + target.string() + ": " + std::strerror(errno);
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    return SyncFolder(folder);
}

std::variant<fs::path, std::string> MoveAsideWithoutReplacing(const fs::path& path, const fs::path& baseName) {
    static constexpr int kMaxAttempts = 1000;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Starts from the base name each round, so suffixes do not pile up: the names tried are
        // base, base-1, base-2 and so on to base-999.
        fs::path candidate = baseName;
        if (attempt > 0) {
            candidate += '-';
            candidate += std::to_string(attempt);
        }
        if (RenameWithoutReplacing(path, candidate) == 0) {
            SyncFolder(FolderOf(candidate));  // best effort: the move itself has happened
            return candidate;
        }
        // Only a taken name is worth another attempt. This reads errno from the rename, so no call
        // may be put between the two.
        if (errno != EEXIST)
            return "could not rename " + path.string() + " to " + candidate.string() + ": " + std::strerror(errno);
    }
    return "could not rename " + path.string() + ": " + std::to_string(kMaxAttempts) + " names beside it are taken";
}

}  // namespace lumivar
