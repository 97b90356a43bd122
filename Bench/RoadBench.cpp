// The road a request takes: the envelope handed to the bridge's window procedure
// as one WM_COPYDATA message, exactly as the browser sends it, and the reply
// envelope taken where the bridge sends it, with the simulated host's call
// journal off. On generated models (Tools/project-generator/Generator):
//   GET-PROJECT, a first export (every bimId written) and a second one;
//   LOAD-PROJECT of that model's export into an empty host of the same root;
//   UPDATE-PROJECT of 1 % and 10 % of the loaded elements (no goal for these);
//   the load document under a verb the dispatcher does not know (what the road
//   costs before any verb: the envelope, the parse, the status reply);
// against the bare library on the same text: Json::Reader with comments (the parse
// the request road uses) and Json::FastWriter. Memory is each side's peak resident
// set above its level before the step (the bare write's level is before its value
// was made, as in the export benchmark: the value stands for the export's records).
//
// Every measurement runs --repeat times (default 3), each in a fresh process (this
// program run again), and the fastest is reported; the peak is the largest seen.
//
// Usage: tolvane_road_bench [--repeat K] [--keep DIR] [--steps S,...] [N ...]
//   sizes default 10000 100000 300000; steps (default all): first, second, write,
//   load, parse, update, unknown (a step left out shows 0).
#include "Api/FunctionTable.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Bridge.hpp"
#include "Sim/AddonSlot.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include "Generator/ModelGenerator.hpp"

#include "ChildRuns.hpp"
#include "DocumentText.hpp"
#include "ProcStatus.hpp"

#include <json/json.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;

using Measure = ChildMeasure;  // status 0: the road answered (or the bare side finished)

// The envelope as the browser stand-in builds it.
std::string Envelope(const std::string& request)
{
    Json::Value envelope(Json::objectValue);
    envelope["Id"] = 1;
    envelope["Request"] = request;
    std::string text = Json::FastWriter().write(envelope);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The browser's side of the bridge in this process: its window takes the reply.
struct Browser {
    static Clock::time_point replied;
    static std::string* keep;  // when set, the reply envelope is kept here
    static size_t replyBytes;
    static LRESULT Proc(HWND, UINT message, WPARAM, LPARAM lParam)
    {
        if (message != WM_COPYDATA) return 0;
        replied = Clock::now();
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        replyBytes = data->cbData;
        if (keep != nullptr) keep->assign(static_cast<const char*>(data->lpData), data->cbData > 0 ? data->cbData - 1 : 0);
        return 1;
    }
};
Clock::time_point Browser::replied;
std::string* Browser::keep = nullptr;
size_t Browser::replyBytes = 0;

class Road {
public:
    explicit Road(const std::string& root)
    {
        Win::SetRootFolder(root);
        host = std::make_unique<Sim::Host>(API_HostVersion);
        host->GetCalls().SetJournalling(false);
    }

    void Attach()
    {
        if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
            throw std::runtime_error("the add-on did not attach");
        State().browserProcessId = static_cast<DWORD>(getpid()) + 1;
        browser = Win::Testing::CreateWindowOwnedBy(State().browserProcessId, "Tolvane.BrowserProcess", &Browser::Proc);
        State().browserWindow = browser;
        tag = RegisterWindowMessageA(kBridgeMessageName);
    }

    // One message through the window procedure; gives the seconds until the reply was sent.
    double Send(const std::string& envelope)
    {
        COPYDATASTRUCT data{tag, static_cast<DWORD>(envelope.size() + 1), const_cast<char*>(envelope.c_str())};
        Browser::replyBytes = 0;
        const auto start = Clock::now();
        BridgeWindowProc(nullptr, WM_COPYDATA, reinterpret_cast<WPARAM>(browser), reinterpret_cast<LPARAM>(&data));
        if (Browser::replyBytes == 0) throw std::runtime_error("no reply");
        return std::chrono::duration<double>(Browser::replied - start).count();
    }

private:
    std::unique_ptr<Sim::Host> host;
    HWND browser = nullptr;
    ULONG_PTR tag = 0;
};

// The response member of a reply envelope.
std::string Response(const std::string& reply)
{
    Json::Value value;
    if (!Json::Reader().parse(reply.data(), reply.data() + reply.size(), value, false) || !value.isObject())
        throw std::runtime_error("a reply that is no envelope");
    return value["response"].asString();
}

std::string ExportFile(const std::string& dir, int n) { return dir + "/export-" + std::to_string(n) + ".json"; }

void BuildModel(int n, const std::string& root)
{
    Generator::Options options;
    options.elements = static_cast<size_t>(n);
    Generator::BuildModel(options, root);
}

// A fresh process: exports the model once and writes the documents the other steps send.
int Prepare(int n, const std::string& dir)
{
    Road road(RootOf(dir, n));
    BuildModel(n, RootOf(dir, n));
    road.Attach();
    std::string reply;
    Browser::keep = &reply;
    road.Send(Envelope(R"({"verb":"GET-PROJECT"})"));
    Browser::keep = nullptr;
    const std::string exported = Response(reply);
    WriteText(ExportFile(dir, n), exported);
    return WriteRequestDocuments(exported, dir, n) ? 0 : 1;
}

void Print(const Measure& m) { PrintChildMeasure(m); }

// The child's side: one measurement, printed as "seconds peakKb status".
int RunMode(const std::string& mode, int n, const std::string& dir, int percent)
{
    Measure m;
    if (mode == "prepare") return Prepare(n, dir);
    if (mode == "export-first" || mode == "export-second") {
        // A root of its own: the model's library files are written anew.
        const std::string root = dir + "/run-" + mode + "-" + std::to_string(n);
        fs::remove_all(root);
        Road road(root);
        BuildModel(n, root);
        road.Attach();
        const std::string envelope = Envelope(R"({"verb":"GET-PROJECT"})");
        if (mode == "export-second") road.Send(envelope);
        EvictCaches();
        const long base = Baseline();
        m.seconds = road.Send(envelope);
        m.peakKb = PeakSince(base);
        m.status = 0;
    } else if (mode == "write") {
        const long base = Baseline();
        Json::Value value;
        {
            const std::string text = ReadText(ExportFile(dir, n));
            if (!Json::Reader().parse(text.data(), text.data() + text.size(), value, false)) return 1;
        }
        EvictCaches();
        RestartPeak();
        const auto start = Clock::now();
        const std::string written = Json::FastWriter().write(value);
        m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        m.peakKb = PeakSince(base);
        m.status = written.empty() ? 1 : 0;
    } else if (mode == "parse") {
        const std::string text = ReadText(LoadFile(dir, n));
        const long base = Baseline();
        const auto start = Clock::now();
        Json::Value value;
        const bool ok = Json::Reader().parse(text.data(), text.data() + text.size(), value, true);
        m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        m.peakKb = PeakSince(base);
        m.status = ok ? 0 : 1;
    } else if (mode == "unknown") {
        Road road(RootOf(dir, n));
        road.Attach();
        std::string text = ReadText(LoadFile(dir, n));
        const std::string verb = "\"verb\":\"LOAD-PROJECT\"";
        const size_t at = text.find(verb);
        if (at == std::string::npos) return 1;
        text.replace(at, verb.size(), "\"verb\":\"NO-SUCH-VERB\"");
        const std::string envelope = Envelope(text);
        text = std::string();
        const long base = Baseline();
        m.seconds = road.Send(envelope);
        m.peakKb = PeakSince(base);
        m.status = 0;
    } else if (mode == "load" || mode == "update") {
        Road road(RootOf(dir, n));
        road.Attach();
        std::string envelope = Envelope(ReadText(LoadFile(dir, n)));
        if (mode == "update") {
            road.Send(envelope);
            envelope = Envelope(ReadText(UpdateFile(dir, n, percent)));
        }
        std::string reply;
        Browser::keep = &reply;
        const long base = Baseline();
        m.seconds = road.Send(envelope);
        m.peakKb = PeakSince(base);
        Browser::keep = nullptr;
        // The empty success is the only answer of a road that did all it was asked.
        m.status = Response(reply).empty() ? 0 : 1;
        if (m.status != 0) std::fprintf(stderr, "%s: %.300s\n", mode.c_str(), Response(reply).c_str());
    } else {
        return 2;
    }
    Print(m);
    return 0;
}

std::string logFile = "/dev/null";

struct Row {
    int n = 0;
    Measure first, second, write, load, parse, update1, update10, unknown;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        try {
            return RunMode(argv[2], std::atoi(argv[3]), argv[4], argc > 5 ? std::atoi(argv[5]) : 0);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tolvane_road_bench: %s\n", e.what());
            return 1;
        }
    }
    std::vector<int> sizes;
    int repeat = 3;
    std::string keep;
    std::string steps = "first,second,write,load,parse,update,unknown";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) keep = argv[++i];
        else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) steps = std::string(",") + argv[++i] + ",";
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 100000, 300000};
    std::string dir = keep;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "tolvane-road-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return 1;
        dir = pattern;
    }
    fs::create_directories(dir);
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe --child";
    logFile = dir + "/children.log";

    std::vector<Row> rows;
    for (int n : sizes) {
        const std::string args = " " + std::to_string(n) + " " + dir;
        if (std::system((self + " prepare" + args + " 2>>" + logFile).c_str()) != 0) {
            std::printf("the export of %d elements failed\n", n);
            return 1;
        }
        Row r;
        r.n = n;
        const auto step = [&](const char* name, const std::string& arguments) {
            Measure m;
            m.status = 0;
            if (steps.find(std::string(",") + name + ",") == std::string::npos &&
                steps != "first,second,write,load,parse,update,unknown")
                return m;
            return Fastest(repeat, self, arguments, logFile);
        };
        r.first = step("first", "export-first" + args);
        r.second = step("second", "export-second" + args);
        r.write = step("write", "write" + args);
        r.load = step("load", "load" + args);
        r.parse = step("parse", "parse" + args);
        r.update1 = step("update", "update" + args + " 1");
        r.update10 = step("update", "update" + args + " 10");
        r.unknown = step("unknown", "unknown" + args);
        for (const Measure* m : {&r.first, &r.second, &r.write, &r.load, &r.parse, &r.update1, &r.update10, &r.unknown})
            if (m->status != 0) std::printf("a step of %d elements failed (status %d)\n", n, m->status);
        std::printf("%d elements: export %.1f MB, load document %.1f MB\n", n, static_cast<double>(fs::file_size(ExportFile(dir, n))) / 1e6,
                    static_cast<double>(fs::file_size(LoadFile(dir, n))) / 1e6);
        rows.push_back(r);
        std::fflush(stdout);
    }

    std::printf("\nThe road through the bridge's window procedure (fastest of %d, each in a fresh process)\n", repeat);
    std::printf("| elements | GET-PROJECT first | GET-PROJECT second | bare write | first/bare | second/bare | "
                "first peak MiB | second peak MiB | bare write peak MiB | LOAD-PROJECT | bare parse | load/parse | load peak MiB | "
                "parse peak MiB | peak ratio | UPDATE 1 %% | UPDATE 10 %% | unknown verb |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& r : rows)
        std::printf("| %d | %.4f s | %.4f s | %.4f s | %.2fx | %.2fx | %.0f | %.0f | %.0f | %.4f s | %.4f s | %.2fx | %.0f | "
                    "%.0f | %.2fx | %.4f s | %.4f s | %.4f s |\n",
                    r.n, r.first.seconds, r.second.seconds, r.write.seconds, r.first.seconds / r.write.seconds,
                    r.second.seconds / r.write.seconds, MiB(r.first.peakKb), MiB(r.second.peakKb),
                    MiB(r.write.peakKb), r.load.seconds, r.parse.seconds, r.load.seconds / r.parse.seconds,
                    MiB(r.load.peakKb), MiB(r.parse.peakKb), MiB(r.load.peakKb) / MiB(r.parse.peakKb),
                    r.update1.seconds, r.update10.seconds, r.unknown.seconds);
    for (size_t i = 1; i < rows.size(); ++i) {
        const Row& a = rows[i - 1];
        const Row& b = rows[i];
        std::printf("%d -> %d elements (%.1fx): GET-PROJECT first %.2fx, second %.2fx, LOAD-PROJECT %.2fx the time\n",
                    a.n, b.n, static_cast<double>(b.n) / a.n, b.first.seconds / a.first.seconds,
                    b.second.seconds / a.second.seconds, b.load.seconds / a.load.seconds);
    }
    if (keep.empty()) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return 0;
}
