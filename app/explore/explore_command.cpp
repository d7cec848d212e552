#include "app/explore/explore_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/explore/explore_episode.h"

namespace lumivar {

namespace {

// Every episode of one seed, until its minutes are spent.
ExploreSummary ExploreSeed(const ExploreStart& start, const ExploreCommand& command, uint64_t seed,
                           const std::optional<std::filesystem::path>& folder) {
    ExploreSummary summary;
    const double budget = command.minutes * 60.0;
    for (int episode = 0; summary.exploredSeconds < budget - 1e-6; ++episode) {
        const double seconds = std::min(kEpisodeSeconds, budget - summary.exploredSeconds);
        std::optional<std::string> recording;
        if (folder)
            recording = (*folder / ("episode-" + std::to_string(seed) + "-" + std::to_string(episode) + ".rec")).string();
        const uint64_t episodeSeed = seed * 1000 + static_cast<uint64_t>(episode);
        ExploreSummary played =
            RunExploreEpisode(start, episodeSeed, seconds, recording, static_cast<int>(summary.violations.size()) + 1);
        for (ReportedViolation& reported : played.violations) reported.seed = seed;
        // An episode that ends at once (a start that cannot be played) would loop for ever.
        played.exploredSeconds = std::max(played.exploredSeconds, 1.0);
        summary.Add(played);
    }
    return summary;
}

std::filesystem::path SeedSummary(const std::filesystem::path& folder, uint64_t seed) {
    return folder / ("seed-" + std::to_string(seed) + ".json");
}

bool Write(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr) ok = std::fclose(file) == 0 && ok;
    if (!ok) err << "lumivar explore: cannot write " << path.string() << '\n';
    return ok;
}

// The seeds in processes of their own, at most `jobs` at once; each writes
// its summary into `folder` and the parent adds them up.
bool ExploreInParallel(const ExploreStart& start, const ExploreCommand& command, const std::filesystem::path& folder,
                       ExploreSummary& total, std::ostream& err) {
    const int jobs = command.jobs > 0 ? command.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<pid_t> running;
    bool ok = true;
    auto reap = [&] {
        int status = 0;
        const pid_t done = ::wait(&status);
        running.erase(std::remove(running.begin(), running.end(), done), running.end());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    };
    for (int i = 0; i < command.seeds; ++i) {
        while (static_cast<int>(running.size()) >= jobs) reap();
        const uint64_t seed = command.seed + static_cast<uint64_t>(i);
        const pid_t child = ::fork();
        if (child < 0) {
            err << "lumivar explore: cannot start a process for seed " << seed << '\n';
            ok = false;
            break;
        }
        if (child == 0) {
            const ExploreSummary summary = ExploreSeed(start, command, seed, folder);
            ::_exit(Write(SeedSummary(folder, seed), summary.ToJson(), err) ? 0 : 1);
        }
        running.push_back(child);
    }
    while (!running.empty()) reap();
    for (int i = 0; i < command.seeds; ++i) {
        const std::filesystem::path path = SeedSummary(folder, command.seed + static_cast<uint64_t>(i));
        ExploreSummary summary;
        std::string error;
        if (!ReadExploreSummary(path.string(), summary, error)) {
            err << "lumivar explore: " << error << '\n';
            ok = false;
            continue;
        }
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        total.Add(summary);
    }
    return ok;
}

}  // namespace

int RunExploreCommand(const ExploreCommand& command, std::ostream& out, std::ostream& err) {
    ExploreStart start;
    start.scene = command.entry ? 0 : command.scene;
    start.key = command.key;
    start.entry = command.entry;
    if (command.contentDir) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(*command.contentDir, ignored)) {
            err << "lumivar explore: --content " << *command.contentDir << ": not a folder\n";
            return 1;
        }
        start.contentRoot = *command.contentDir;
    }
    std::optional<std::filesystem::path> folder;
    if (command.outDir) {
        std::error_code error;
        std::filesystem::create_directories(*command.outDir, error);
        if (error) {
            err << "lumivar explore: cannot make " << *command.outDir << ": " << error.message() << '\n';
            return 1;
        }
        folder = std::filesystem::path(*command.outDir);
    }

    ExploreSummary total;
    bool ok = true;
    if (command.seeds == 1) {
        total = ExploreSeed(start, command, command.seed, folder);
    } else {
        // The processes hand their summaries over through files: a folder of
        // our own when none was asked for.
        std::filesystem::path work = folder.value_or(std::filesystem::temp_directory_path() /
                                                     ("lumivar-explore-" + std::to_string(::getpid())));
        std::error_code ignored;
        std::filesystem::create_directories(work, ignored);
        ok = ExploreInParallel(start, command, work, total, err);
        if (!folder) {
            std::filesystem::remove_all(work, ignored);
            for (ReportedViolation& reported : total.violations) reported.violation.record.clear();
        }
    }
    out << total.Describe();
    if (folder && !Write(*folder / "summary.json", total.ToJson(), err)) ok = false;
    return ok && total.violations.empty() ? 0 : 1;
}

}  // namespace lumivar
