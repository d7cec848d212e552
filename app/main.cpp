/*
 * Runs LumivarMain on the arguments after the program name and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/lumivar_main.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lumivar::LumivarMain(args, lumivar::ProcessEnvironment(), std::cout, std::cerr);
}
