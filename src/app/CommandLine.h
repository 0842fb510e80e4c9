#pragma once

namespace app {

// Parses the command line and runs the chosen command; returns the process exit code:
// 0 success, 1 a failure at run time (named on stderr), 2 a command line that is not
// understood (one line naming what was not understood).
int RunCommandLine(int argc, char** argv);

}  // namespace app
