#pragma once

#include <mutex>

namespace lumivar {

// A shared library opened the first time one of its functions is called, so
// that a run which never calls it (a headless one: no window, no picture, no
// music) maps neither it nor the libraries it needs, which costs more than
// the rest of starting the game. Its functions are defined in our program
// under their own names and signatures (LUMIVAR_ON_DEMAND), each finding the
// real one on its first call; the program links none of them.
//
// A library or function that cannot be found ends the program with the
// dynamic loader's own message and status (127), as a library missing at
// start-up did before.
class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char* soname) : soname_(soname) {}
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // The address of the library's function `name`; thread-safe.
    void* Function(const char* name);

private:
    const char* soname_;
    void* handle_ = nullptr;
    std::once_flag opened_;
};

}  // namespace lumivar

// Defines the function `name`, which the library's header declares, to call
// the library's own; `library` is a function returning its OnDemandLibrary&.
// `params` and `args` are the parenthesised parameters and their names.
#define LUMIVAR_ON_DEMAND(library, result, name, params, args)                                   \
    extern "C" result name params {                                                              \
        static const auto real = reinterpret_cast<decltype(&name)>(library().Function(#name));   \
        return real args;                                                                        \
    }
