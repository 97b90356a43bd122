// LOAD-PROJECT of the generator's models (Tools/project-generator/Generator) of
// 10,000 and 100,000 elements, exported by GET-PROJECT and sent back in the reader's
// keys, so the document holds every section the export writes: attributes, several
// levels, walls, slabs, roofs, doors, windows, objects, lamps and parameters of every
// kind. Loaded into an empty host of the export's root (the parts stand in its local
// library folder), against the bare JSON library parsing the same text
// (Json::Reader with comments, the parse the request road uses); then UPDATE-PROJECT
// of 1 % and 10 % of the 100,000 loaded elements.
//
// As the export benchmark: each measurement runs --repeat times (default 3), each in
// a fresh process (this program run again), and the fastest is reported with the
// largest peak seen; a peak is the growth of the resident set above its level
// before the step.
//
// Usage: tolvane_import_bench [--repeat K] [N ...]   (default 10000 100000)
#include "Api/FunctionTable.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Dispatcher.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Elements.hpp"
#include "Win/StandIn.hpp"

#include "Generator/ModelGenerator.hpp"

#include "ChildRuns.hpp"
#include "DocumentText.hpp"
#include "ProcStatus.hpp"

#include <json/json.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

namespace fs = std::filesystem;

namespace {

using Measure = ChildMeasure;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::unique_ptr<Sim::Host> AttachedHost(const std::string& root)
{
    Win::SetRootFolder(root);
    auto host = std::make_unique<Sim::Host>(API_HostVersion);
    host->GetCalls().SetJournalling(false);  // a journal of every call would measure the test aid
    return host;
}

void Attach()
{
    if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
        throw std::runtime_error("the add-on did not attach");
}

int Request(const std::string& text, std::string* response = nullptr)
{
    std::string answer;
    const int status = StatusCode(ProcessRequest(nullptr, text, answer, State().pluginName, State().pluginVersion));
    if (response != nullptr) *response = std::move(answer);
    return status;
}

// A fresh process: builds the model, exports it and writes the documents the measurements send.
int Prepare(int n, const std::string& dir)
{
    auto host = AttachedHost(RootOf(dir, n));
    Generator::Options options;
    options.elements = static_cast<size_t>(n);
    Generator::BuildModel(options, RootOf(dir, n));
    Attach();
    std::string exported;
    if (Request(R"({"verb":"GET-PROJECT"})", &exported) != 0) return 1;
    return WriteRequestDocuments(exported, dir, n) ? 0 : 1;
}

// The child's side: one measurement, printed as "seconds peakKb status elements".
int RunMode(const std::string& mode, int n, const std::string& dir, int percent)
{
    if (mode == "prepare") return Prepare(n, dir);
    Measure m;
    const std::string text = ReadText(LoadFile(dir, n));
    if (mode == "parse") {
        const long base = Baseline();
        const auto start = Clock::now();
        Json::Value root;
        const bool ok = Json::Reader().parse(text.data(), text.data() + text.size(), root, true);
        m.seconds = Seconds(start);
        m.peakKb = PeakSince(base);
        m.status = ok ? 0 : 1;
    } else if (mode == "load" || mode == "update" || mode == "reload") {
        auto host = AttachedHost(RootOf(dir, n));
        Attach();
        std::string request = text;
        // "reload": the same LOAD-PROJECT again, into the host that holds its model.
        if (mode == "update" || mode == "reload") {
            if (Request(request) != 0) return 1;
            if (mode == "update") request = ReadText(UpdateFile(dir, n, percent));
        }
        std::string response;
        const long base = Baseline();
        const auto start = Clock::now();
        const int status = Request(request, &response);
        m.seconds = Seconds(start);
        m.peakKb = PeakSince(base);
        // The empty success is the answer of a request that did all it was asked.
        m.status = status == 0 && response.empty() ? 0 : 1;
        m.elements = Sim::GetElements().Size();
        if (m.status != 0) std::fprintf(stderr, "%s of %d: %.300s\n", mode.c_str(), n, response.c_str());
    } else {
        return 2;
    }
    PrintChildMeasure(m);
    return 0;
}

std::string logFile = "/dev/null";

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
        try {
            return RunMode(argv[2], std::atoi(argv[3]), argv[4], argc > 5 ? std::atoi(argv[5]) : 0);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tolvane_import_bench: %s\n", e.what());
            return 1;
        }
    }
    int repeat = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 100000};
    std::string pattern = (fs::temp_directory_path() / "tolvane-import-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string dir = pattern;
    logFile = dir + "/children.log";
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe --child";

    double previous = 0;
    int previousN = 0;
    for (int n : sizes) {
        const std::string args = " " + std::to_string(n) + " " + dir;
        if (std::system((self + " prepare" + args + " 2>>" + logFile).c_str()) != 0) {
            std::printf("the export of %d elements failed\n", n);
            return 1;
        }
        const double megabytes = static_cast<double>(fs::file_size(LoadFile(dir, n))) / 1e6;
        const Measure parse = Fastest(repeat, self, "parse" + args, logFile);
        const Measure load = Fastest(repeat, self, "load" + args, logFile);
        std::printf("%7d elements, %5.1f MB text: bare parse %.3f s, %6.1f MB | LOAD-PROJECT %.3f s, %6.1f MB "
                    "(status %d) | time %.2fx, memory %.2fx\n",
                    n, megabytes, parse.seconds, MiB(parse.peakKb), load.seconds, MiB(load.peakKb),
                    load.status, load.seconds / parse.seconds, MiB(load.peakKb) / MiB(parse.peakKb));
        if (previousN != 0)
            std::printf("%dx elements: %.2fx the time\n", n / previousN, load.seconds / previous);
        previous = load.seconds;
        previousN = n;
        std::fflush(stdout);
    }
    const int largest = sizes.back();
    // Loading a document again must neither double the model nor cost much more than the first load.
    const Measure reload = Fastest(repeat, self, "reload " + std::to_string(largest) + " " + dir, logFile);
    std::printf("LOAD-PROJECT of %d elements into a host that holds them: %.3f s, %.1f MB (status %d), "
                "%zu elements after\n", largest, reload.seconds, MiB(reload.peakKb), reload.status,
                reload.elements);
    for (int percent : {1, 10}) {
        const Measure m = Fastest(repeat, self, "update " + std::to_string(largest) + " " + dir + " " +
                                                     std::to_string(percent), logFile);
        std::printf("UPDATE-PROJECT of %d %% of %d elements: %.3f s, %.1f MB (status %d)\n", percent, largest,
                    m.seconds, MiB(m.peakKb), m.status);
    }
    std::error_code ec;
    if (std::getenv("TOLVANE_BENCH_KEEP") == nullptr) fs::remove_all(dir, ec);
    return 0;
}
