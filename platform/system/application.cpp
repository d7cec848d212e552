/*
 * Latches the first quit request and passes it to the observer, if set.
 */
#include "platform/system/application.h"

namespace lumivar {

void Application::Quit(int code) {
    if (quitRequested_) return;
    // Set before the observer runs, so a Quit made from inside it returns at once.
    quitRequested_ = true;
    exitCode_ = code;
    if (quitObserver_) quitObserver_(code);
}

}  // namespace lumivar
