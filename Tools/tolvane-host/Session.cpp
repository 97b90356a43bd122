#include "Session.hpp"

#include "DG/DG.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/HostWindows.hpp"
#include "Sim/Interface.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool browserDone = false;

namespace {

UINT doneMessage = 0;

LRESULT RunnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // doneMessage is 0 until Prepare registers it, and 0 is also a real message number (WM_NULL),
    // so the second test keeps such a message from counting as the signal.
    if (message == doneMessage && doneMessage != 0) {
        browserDone = true;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Copy(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "tolvane-host: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
    return !ec;
}

std::string ThisProgramFolder()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().string();
}

bool Exited(DWORD pid)
{
    int status = 0;
    // WNOHANG makes this a poll: the pid comes back once, when the ended child is reaped, and
    // later calls get ECHILD, which therefore also means exited. A result of 0 means still
    // running, and signal 0 below only probes that the process exists.
    pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (r == static_cast<pid_t>(pid) || (r < 0 && errno == ECHILD)) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0;
}

// Pumps until done() holds; false when idleMs pass with nothing served. A long
// request is no silence: the host serves it inside one pump and the clock starts
// again when it returns.
template <typename Done>
bool PumpWhileAnswered(Done done, int idleMs)
{
    Int64 last = Win::MonotonicMs();
    while (!done()) {
        const Int64 left = last + idleMs - Win::MonotonicMs();
        if (left <= 0) return done();
        if (Win::PumpMessages(static_cast<int>(left < 20 ? left : 20))) last = Win::MonotonicMs();
    }
    return true;
}

}  // namespace

Session::Session(const Options& options) : options(options)
{
    // The root is set here rather than in Prepare because main opens the project file with
    // Win::RootFolder() between the two.
    if (!options.root.empty()) Win::SetRootFolder(options.root);
}

Session::~Session()
{
    // Whatever was started is ended with the session.
    for (const auto& p : Win::Testing::StartedPrograms())
        if (!Exited(p.processId)) {
            ::kill(static_cast<pid_t>(p.processId), SIGKILL);
            ::waitpid(static_cast<pid_t>(p.processId), nullptr, 0);
        }
}

std::string Session::AddonFolder() const { return fs::path(Sim::ReportedAddonPath(options.addon)).parent_path(); }

// The browser version the add-on will take from "config.ini": its last "browser=" line.
std::string Session::BrowserVersion() const
{
    // This default stands when no file is given or no line is accepted. A refused later line
    // leaves the earlier accepted value in place.
    std::string version = "1.0.0";
    if (options.configIni.empty()) return version;
    std::ifstream in(options.configIni);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file, which would otherwise end up in the
        // folder name: "browser=2.1.0\r" has to give "2.1.0".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line.find("browser=") == std::string::npos || line.size() <= 8) continue;
        const std::string value = line.substr(8);
        // The add-on refuses a value that is no plain folder name, and so does this.
        if (value.find_first_of("/\\\":") == std::string::npos && value.find("..") == std::string::npos) version = value;
    }
    return version;
}

bool Session::Prepare()
{
    const std::string folder = AddonFolder();
    if (!options.configIni.empty() && !Copy(options.configIni, folder + "/config.ini")) return false;
    if (!options.zephanConfig.empty() && !Copy(options.zephanConfig, folder + "/zephan.config")) return false;

    const std::string version = BrowserVersion();
    {
        const std::string browserFolder =
            Win::FolderUnderRoot("ProgramFiles/Tolvane/Zephan Plugins/Common/Browser/" + version);
        const std::string program =
            options.browserProgram.empty() ? ThisProgramFolder() + "/tolvane-browser-standin" : options.browserProgram;
        const std::string installed = browserFolder + "/Tolvane.BrowserProcess.WinForms.exe";
        std::error_code ec;
        // create_symlink fails when the name already exists, so the link of an earlier run goes
        // first. The error of a missing file is ignored, as the next call overwrites ec.
        fs::remove(installed, ec);
        // The target is made absolute because a relative one would be resolved from the link's own
        // folder, not from the working directory.
        fs::create_symlink(fs::absolute(program), installed, ec);
        if (ec) {
            std::fprintf(stderr, "tolvane-host: cannot install the browser stand-in: %s\n", ec.message().c_str());
            return false;
        }
    }

    const std::string script = !options.requests.empty() ? options.requests : options.raw;
    if (!script.empty()) {
        ::setenv("TOLVANE_BROWSER_REQUESTS", fs::absolute(script).c_str(), 1);
        ::setenv("TOLVANE_BROWSER_MODE", options.raw.empty() ? "requests" : "raw", 1);
    }
    if (!options.replyOut.empty()) {
        // Opening with trunc empties the replies of an earlier run and shows an unwritable path
        // before the session starts.
        std::ofstream replies(options.replyOut, std::ios::trunc);
        if (!replies) {
            std::fprintf(stderr, "tolvane-host: cannot write the reply file %s\n", options.replyOut.c_str());
            return false;
        }
        ::setenv("TOLVANE_BROWSER_REPLIES", fs::absolute(options.replyOut).c_str(), 1);
    }
    // The message number must be known before the window can recognise it. The window handle is
    // then passed on as a decimal number in the environment.
    doneMessage = RegisterWindowMessageA("Tolvane Browser Stand-in Done");
    HWND runner = Win::CreateWindow("TolvaneHostRunner", "", &RunnerWindowProc, SW_HIDE);
    ::setenv("TOLVANE_BROWSER_NOTIFY", std::to_string(reinterpret_cast<std::intptr_t>(runner)).c_str(), 1);
    return true;
}

bool Session::BrowserRunning() const
{
    for (const auto& p : Win::Testing::StartedPrograms())
        if (!Exited(p.processId)) return true;
    return false;
}

bool Session::Act(const std::string& action)
{
    Sim::Interface& ui = Sim::GetInterface();
    if (action == "menu") {
        GSErrCode err = ui.ChooseMenuItem(32500, 1);
        std::printf("menu: %d\n", err);
        return true;
    }
    if (action == "press" || action == "close-palette") {
        auto palettes = DG::User::Palettes();
        // A missing or empty palette is reported but still counts as success, so it doesn't change
        // the exit code.
        if (palettes.empty() || palettes.back()->Items().empty()) {
            std::printf("%s: no palette\n", action.c_str());
            return true;
        }
        bool done = action == "press" ? DG::User::Click(*palettes.back()->Items().front())
                                      : DG::User::RequestClose(*palettes.back());
        std::printf("%s: %s\n", action.c_str(), done ? "done" : "not possible");
        return true;
    }
    if (action.rfind("palette:", 0) == 0) {
        // The prefix "palette:" is 8 characters long, so "palette:3" gives 3. Text that is no
        // number gives 0.
        const int message = std::atoi(action.c_str() + 8);
        if (ui.palettes.empty()) return false;
        bool visible = false;
        // Only the visibility query gets a pointer, to a local that lives until the call returns;
        // the other messages get 0.
        GS::IntPtr param = message == APIPalMsg_IsPaletteVisible ? reinterpret_cast<GS::IntPtr>(&visible) : 0;
        ui.SendPaletteMessage(ui.palettes.front().referenceID, static_cast<API_PaletteMessageID>(message), param);
        if (message == APIPalMsg_IsPaletteVisible) std::printf("palette visible: %s\n", visible ? "true" : "false");
        return true;
    }
    if (action == "serve") {
        ServeBrowser();
        return true;
    }
    if (action == "quit") {
        Quit();
        return true;
    }
    std::fprintf(stderr, "tolvane-host: unknown action %s\n", action.c_str());
    return false;
}

void Session::ServeBrowser()
{
    if (Win::Testing::StartedPrograms().empty()) return;
    if (!PumpWhileAnswered([this] { return browserDone || !BrowserRunning(); }, options.timeoutMs))
        std::fprintf(stderr, "tolvane-host: no message from the browser for %d ms (--timeout): serving ends\n",
                     options.timeoutMs);
    browserDone = false;
}

void Session::Quit()
{
    if (quitSent) return;
    quitSent = true;
    Sim::GetInterface().SendProjectEvent(APINotify_Quit);
    if (Win::Testing::StartedPrograms().empty()) return;
    const bool closed = PumpWhileAnswered([this] { return !BrowserRunning(); }, options.timeoutMs);
    std::printf("browser: %s\n", closed ? "closed" : "still running at quit");
}
