#include "platform/core/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/json.h"

namespace lumivar {

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path, std::string& error) {
    Close();
    if (path == "-") {
        file_ = stdout;
        ownsFile_ = false;
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write trace file '" + path + "': " + std::strerror(errno);
        return false;
    }
    ownsFile_ = true;
    return true;
}

void Trace::Close() {
    if (file_ != nullptr) {
        std::fflush(file_);
        if (ownsFile_) std::fclose(file_);
    }
    file_ = nullptr;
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
    if (file_ != nullptr) {
        std::fwrite(line_.data(), 1, line_.size(), file_);
        if (file_ == stdout) std::fflush(file_);
    }
}

}  // namespace lumivar
