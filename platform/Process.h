// Starting other programs: detached (the caller goes on and never waits) or
// run to their end with their exit code. The program is a path (with a "/")
// or a name looked up in PATH; it receives exactly the given arguments.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program in `workingDirectory` (the current one when empty) and
// returns at once; the program outlives the caller. False, with the reason
// in `error`, when it could not be started (missing, not executable, the
// folder does not exist).
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory, std::string* error = nullptr);

struct TRunResult {
    bool Started = false;
    int ExitCode = -1;   // the program's exit code; 128 + signal when a signal ended it
    std::string Error;   // why it did not start
};

// Runs the program in `workingDirectory` and waits for its end.
TRunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory);

}  // namespace platform
