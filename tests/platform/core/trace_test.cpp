#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "platform/core/trace.h"
#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

// The process may write files of at most `bytes` while it lives: a disk
// that fills up in the middle of a write, without needing one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails instead of killing
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST(TraceFile, ADiskThatFillsKeepsWholeLinesAndTheFailure) {
    testing::TempFolder folder;
    const std::string path = folder / "t.jsonl";
    Trace trace;
    std::string error;
    ASSERT_TRUE(trace.Open(path, error)) << error;
    {
        const FileSizeLimit limit(100000);
        for (int i = 0; i < 10000; ++i) trace.Event("log", {{"message", std::string_view("a line of the game's chatter")}});
        trace.Close();
    }
    EXPECT_NE(trace.Failure().find("could not be written: File too large"), std::string::npos) << trace.Failure();
    const std::string written = testing::ReadFile(path);
    ASSERT_GT(written.size(), 60000u) << "the chunks that fit are kept";
    EXPECT_LE(written.size(), 100000u);
    EXPECT_EQ(written.back(), '\n') << "no line cut in its middle";
}

}  // namespace
}  // namespace lumivar
