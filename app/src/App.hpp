// The program: reads the command line and runs the window, a script, the monkey or a fixed number
// of frames. Returns the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// `args` without the program name. Trace lines, print-tree, find and summaries go to `out`;
// errors and failed expectations to `err`.
int runProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
