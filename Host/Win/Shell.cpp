// ShellExecuteExW and process handles: the program is really started, with its
// parameters split as a Windows program splits its command line, and learns the
// window server's address and its show command from its environment.
#include "StandIn.hpp"
#include "WinShell.hpp"

#include "GS/UniString.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

// Carries out the Windows process calls with POSIX ones. A start spawns the file with split
// arguments and an adjusted environment, records it in a list and, when asked, hands back a
// heap-made ProcessData as the handle. The query, wait, terminate and close calls cast that handle
// back and learn of the program's end through Reap, which stores the result. A handle is valid
// until CloseHandle deletes it.
extern char** environ;

namespace {

DWORD lastError = 0;

struct ProcessData {
    pid_t pid = 0;
    bool exited = false;
    DWORD exitCode = 0;
};

std::vector<Win::Testing::StartedProgram>& Started()
{
    static auto* list = new std::vector<Win::Testing::StartedProgram>();
    return *list;
}

std::string ToUtf8(LPCWSTR text)
{
    if (text == nullptr) return std::string();
    return GS::UniString(text).ToCStr(GS::CC_UTF8);
}

// The rules by which a Windows program splits its command line into arguments.
std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                // Before a quote, each pair of backslashes gives one, and an odd one left over
                // makes the quote literal. Two backslashes and a quote give one backslash and a
                // quote that opens or closes; three give one backslash and a literal quote.
                arg.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    arg.push_back('"');
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    // Inside quotes a doubled quote is one literal quote and the quoted part goes
                    // on: "a""b" gives a"b.
                    arg.push_back('"');
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(slashes, '\\');
                // The backslashes may have ended at a space or at the end of the line, so the
                // character is tested again before it is taken.
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) arg.push_back(line[i++]);
            }
        }
        // Added even when empty, so a bare pair of quotes gives an empty argument.
        out.push_back(arg);
    }
    return out;
}

void Reap(ProcessData& p, bool wait)
{
    // Once reaped, the pid may be given to another process, so the stored result is final.
    if (p.exited) return;
    int status = 0;
    pid_t r = ::waitpid(p.pid, &status, wait ? 0 : WNOHANG);
    if (r == p.pid) {
        p.exited = true;
        p.exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 1;
    } else if (r < 0) {
        p.exited = true;  // not our child any more
    }
}

ProcessData* Data(HANDLE h) { return static_cast<ProcessData*>(h); }

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info)
{
    if (info == nullptr || info->cbSize != sizeof(SHELLEXECUTEINFOW) || info->lpFile == nullptr) {
        SetLastError(87);
        return FALSE;
    }
    info->hProcess = nullptr;
    const std::string file = ToUtf8(info->lpFile);
    if (::access(file.c_str(), X_OK) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(ERROR_FILE_NOT_FOUND));
        return FALSE;
    }
    std::vector<std::string> args = SplitCommandLine(ToUtf8(info->lpParameters));
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry = *e;
        // This process may itself have been started with these variables; inherited values are
        // dropped so that the program does not find two entries of one name.
        if (entry.rfind(std::string(Win::kWindowServerVariable) + "=", 0) == 0) continue;
        if (entry.rfind(std::string(Win::kShowCommandVariable) + "=", 0) == 0) continue;
        env.push_back(entry);
    }
    const std::string server = Win::StartWindowServer();
    if (!server.empty()) env.push_back(std::string(Win::kWindowServerVariable) + "=" + server);
    env.push_back(std::string(Win::kShowCommandVariable) + "=" + std::to_string(info->nShow));

    std::vector<char*> argv;
    // argv and envp only borrow the characters of file, args and env, which must stay unchanged
    // until the spawn.
    argv.push_back(const_cast<char*>(file.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    std::fflush(nullptr);  // the program shares our standard output
    pid_t pid = 0;
    if (::posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(ERROR_ACCESS_DENIED));
        return FALSE;
    }
    Started().push_back(Win::Testing::StartedProgram{file, args, info->nShow, static_cast<DWORD>(pid)});
    // In hInstApp a value above 32 means success; the failures above put 2 or 5 there.
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(42));
    if ((info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0) {
        auto* data = new ProcessData();
        data->pid = pid;
        info->hProcess = data;
    }
    return TRUE;
}

DWORD GetProcessId(HANDLE process) { return process != nullptr ? static_cast<DWORD>(Data(process)->pid) : 0; }

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode)
{
    if (process == nullptr || exitCode == nullptr) return FALSE;
    ProcessData* p = Data(process);
    // Looks without waiting. An exit status is 0 to 255 here, so it cannot be mistaken for
    // STILL_ACTIVE, which is 259.
    Reap(*p, false);
    *exitCode = p->exited ? p->exitCode : STILL_ACTIVE;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE process, DWORD milliseconds)
{
    if (process == nullptr) return 0xFFFFFFFF;
    ProcessData* p = Data(process);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        Reap(*p, false);
        if (p->exited) return WAIT_OBJECT_0;
        // Tested after the reap, so a wait of 0 milliseconds still reports a program that has
        // already ended.
        if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= end) return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

BOOL TerminateProcess(HANDLE process, UINT)
{
    if (process == nullptr) return FALSE;
    ProcessData* p = Data(process);
    // A program that has already ended is reaped and refused here, so no signal goes to a pid that
    // may be in use again.
    Reap(*p, false);
    if (p->exited) return FALSE;
    ::kill(p->pid, SIGKILL);
    Reap(*p, true);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle == nullptr) return FALSE;
    ProcessData* p = Data(handle);
    // Collects the program if it has ended; one still running is not stopped by closing its
    // handle.
    Reap(*p, false);
    delete p;
    return TRUE;
}

namespace Win::Testing {

const std::vector<StartedProgram>& StartedPrograms() { return Started(); }
void ClearStartedPrograms() { Started().clear(); }

}  // namespace Win::Testing
