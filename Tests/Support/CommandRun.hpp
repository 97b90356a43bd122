// A command run through the shell, as the tool tests run the host runner, the
// generator and the scripts: its standard output (and whatever the command line
// sends there) and its exit code.
#pragma once
#include <string>

// exitCode: the command's exit code, -1 when it did not exit (killed by a signal).
std::string RunCommand(const std::string& command, int* exitCode = nullptr);
