// The fixture of the end-to-end tests that run a deliverable in the host runner:
// a fresh folder per test (the runner's root below it), the runner's command line
// for the parameter's host version, and the reply envelopes of its output.
#pragma once
#include "Support/CommandRun.hpp"
#include "Support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class HostSessionTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        dir = temp.Path();
    }

    static std::string Deliverable(int version)
    {
        return std::string(TOLVANE_ADDON_DIR) + "/Tolvane_" + std::to_string(version) + "_x64_eng.apx";
    }

    // The host runner on the parameter's deliverable over dir/root, killed after
    // limitSeconds, waiting timeoutMs for the browser; the arguments follow.
    std::string HostCommand(const std::string& arguments, int limitSeconds = 30, int timeoutMs = 10000) const
    {
        return "timeout -k 2 " + std::to_string(limitSeconds) + " " + std::string(TOLVANE_TOOLS_DIR) +
               "/tolvane-host --addon '" + Deliverable(GetParam()) + "' --root '" + dir + "/root' --timeout " +
               std::to_string(timeoutMs) + " " + arguments;
    }

    // Runs the host runner; gives its standard output and error together.
    std::string RunHost(const std::string& arguments, int* exitCode = nullptr) const
    {
        return RunCommand(HostCommand(arguments) + " 2>&1", exitCode);
    }

    // A file of the requests, one a line, for --requests; gives its path.
    std::string WriteRequests(const std::string& name, const std::vector<std::string>& requests) const
    {
        const std::string path = dir + "/" + name;
        std::ofstream out(path, std::ios::binary);
        for (const auto& r : requests) out << r << "\n";
        return path;
    }

    // The reply envelopes among the lines of the output, as the browser receives them.
    static std::vector<std::string> Replies(const std::vector<std::string>& lines)
    {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("{\"id\":", 0) == 0) out.push_back(l);
        return out;
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TempFolder temp{"tolvane-e2e"};
    std::string dir;
};
