#pragma once

#include <functional>

namespace lumivar {

// The game's request to end. The frame loop reads QuitRequested() at the end
// of a frame and leaves with ExitCode().
class Application {
public:
    using QuitObserver = std::function<void(int code)>;

    // The first request wins: a later Quit in the same run changes nothing
    // and is not reported again.
    void Quit(int code);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // Called once, when the quit is requested.
    void SetQuitObserver(QuitObserver observer) { quitObserver_ = std::move(observer); }

private:
    bool quitRequested_ = false;  // Quit has been called
    int exitCode_ = 0;            // the code of the first Quit
    QuitObserver quitObserver_;   // may be empty
};

}  // namespace lumivar
