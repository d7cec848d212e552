/*
 * Starts the lumivar binary as a child process and gives back its exit status, standard output and
 * standard error. Run builds the environment and arguments, sends the child's output to two files
 * in the temp folder, waits for the child to end and reads the files back. All runs of one
 * LumivarProcess share that folder, so what one run stores, the next can read.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// POSIX leaves this declaration to the program. It stands outside the namespace because it must
// name the C library's own variable.
extern char** environ;

namespace lumivar::testing_app {

using testing::TempFolder;

// The shipped content folder in the sources.
inline const std::string kContent = std::string(LUMIVAR_SOURCE_DIR) + "/content";

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the lumivar binary with `args`. Its home and data folders are a temp
// folder (no run touches the real preferences); with `display` false, the
// display variables are unset.
class LumivarProcess {
public:
    std::map<std::string, std::string> environment;  // set on top of ours

    RunResult Run(const std::vector<std::string>& args, bool display = false) const {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            // Each of these is added again below. Listed twice, a name would leave it open which
            // value the child finds.
            if (name == "HOME" || name == "XDG_DATA_HOME" || environment.count(name) != 0) continue;
            if (!display && (name == "DISPLAY" || name == "WAYLAND_DISPLAY")) continue;
            env.push_back(entry);
        }
        env.push_back("HOME=" + (home_ / "home").string());
        env.push_back("XDG_DATA_HOME=" + (home_ / "data").string());
        for (const auto& [name, value] : environment) env.push_back(name + "=" + value);

        std::vector<std::string> argv{LUMIVAR_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string outPath = home_ / "stdout", errPath = home_ / "stderr";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Truncating keeps a short run from ending in the tail of a longer one before it. Files,
        // unlike pipes, cannot fill up and block the child while the parent waits.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argvPointers, envPointers;
        // The pointers lead into the strings of `argv` and `env`, so neither vector may change
        // before the spawn.
        for (const std::string& a : argv) argvPointers.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& e : env) envPointers.push_back(const_cast<char*>(e.c_str()));
        argvPointers.push_back(nullptr);
        envPointers.push_back(nullptr);

        RunResult result;
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
        // Released before the check below, so that the throw does not leak it.
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status, and `status` stays -1.
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        result.out = ReadText(outPath);
        result.err = ReadText(errPath);
        return result;
    }

    const TempFolder& Home() const { return home_; }

private:
    TempFolder home_;
};

// Splits without keeping the newlines. A closing newline adds no empty line, but a blank line
// inside is kept: "a\n\nb\n" gives "a", "" and "b".
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace lumivar::testing_app
