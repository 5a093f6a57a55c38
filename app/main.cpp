// velmora: the game on the desktop, in a window or headless. See `velmora --help`.
#include <iostream>
#include <string>
#include <vector>

#include "App.hpp"

int main(int argc, char** argv) {
    return app::runProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
