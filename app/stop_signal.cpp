#include "app/stop_signal.h"

#include <csignal>

namespace lumivar {

namespace {

// Only a handler writes it, and only once; the loops only read it.
volatile std::sig_atomic_t g_stopSignal = 0;

void NoteStop(int signal) { g_stopSignal = signal; }

}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // Writes go on across the signal; the handler is a one-shot, so a second
    // Ctrl-C ends a run that does not stop.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() { return g_stopSignal != 0; }

int StopStatus() { return g_stopSignal == 0 ? 0 : 128 + g_stopSignal; }

}  // namespace lumivar
