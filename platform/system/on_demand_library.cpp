#include "platform/system/on_demand_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace lumivar {

namespace {

[[noreturn]] void LoaderFault(const char* reason) {
    std::fprintf(stderr, "lumivar: error while loading shared libraries: %s\n", reason != nullptr ? reason : "unknown");
    std::fflush(stderr);
    std::_Exit(127);
}

}  // namespace

void* OnDemandLibrary::Function(const char* name) {
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) LoaderFault(dlerror());
    });
    void* function = dlsym(handle_, name);
    if (function == nullptr) LoaderFault(dlerror());
    return function;
}

}  // namespace lumivar
