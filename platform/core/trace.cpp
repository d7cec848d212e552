#include "platform/core/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/json.h"

namespace lumivar {

Trace::~Trace() { Close(); }

namespace {

// Lines are written in chunks about this size, and at once to a terminal or pipe.
constexpr size_t kTraceChunkBytes = 32 * 1024;

}  // namespace

bool Trace::Open(const std::string& path, std::string& error) {
    Close();
    failure_.clear();
    written_ = 0;
    path_ = path;
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        ownsFile_ = false;
        return true;
    }
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot write trace file '" + path + "': " + std::strerror(errno);
        return false;
    }
    ownsFile_ = true;
    return true;
}

void Trace::Flush() {
    size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = (path_ == "-" ? std::string("the trace on standard output") : "trace file '" + path_ + "'") +
                       " could not be written: " + std::strerror(n < 0 ? errno : ENOSPC);
            // Whatever part of a line got out is taken back: a reader sees whole lines.
            const size_t whole = pending_.rfind('\n', done == 0 ? 0 : done - 1);
            const long long keep = written_ + (done == 0 || whole == std::string::npos ? 0 : static_cast<long long>(whole) + 1);
            if (ownsFile_) (void)::ftruncate(fd_, keep);
            pending_.clear();
            if (ownsFile_) ::close(fd_);
            fd_ = -1;
            return;
        }
        done += static_cast<size_t>(n);
    }
    written_ += static_cast<long long>(pending_.size());
    pending_.clear();
}

void Trace::Close() {
    if (fd_ >= 0) {
        Flush();
        if (fd_ >= 0 && ownsFile_ && ::close(fd_) != 0 && failure_.empty())
            failure_ = "trace file '" + path_ + "' could not be written: " + std::strerror(errno);
    }
    fd_ = -1;
    ownsFile_ = false;
}

void Trace::Event(std::string_view kind, std::initializer_list<Field> fields) {
    if (observer_) observer_(kind, fields);
    if (!Enabled()) return;
    line_.clear();
    line_ += "{\"event\":";
    line_ += JsonEscape(kind);
    line_ += ",\"t\":";
    // Microseconds: a sum of 1/60 s frames drifts in its last digits.
    line_ += FormatJsonNumber(std::round(t_ * 1e6) / 1e6);
    line_ += ",\"frame\":";
    line_ += std::to_string(frame_);
    for (const Field& field : fields) {
        line_ += ',';
        line_ += JsonEscape(field.first);
        line_ += ':';
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool>) {
                    line_ += v ? "true" : "false";
                } else if constexpr (std::is_same_v<V, std::string_view>) {
                    line_ += JsonEscape(v);
                } else if constexpr (std::is_same_v<V, double>) {
                    line_ += FormatJsonNumber(v);
                } else {
                    line_ += std::to_string(v);
                }
            },
            field.second);
    }
    line_ += "}\n";
    if (capture_) captured_ += line_;
    if (fd_ >= 0) {
        pending_ += line_;
        if (!ownsFile_ || pending_.size() >= kTraceChunkBytes) Flush();
    }
}

}  // namespace lumivar
