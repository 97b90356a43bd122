// The companion-browser stand-in, installed where the add-on starts
// "Tolvane.BrowserProcess.WinForms.exe". It takes the launch's command line
// (palette window, add-on folder, plugin folder, locale, a flag), joins the
// host's window server, creates its window, announces it with "hwnd:" and
// sends its requests as WM_COPYDATA envelopes, printing each reply as it comes.
// It exits on WM_CLOSE.
//
// Requests come from the file named by TOLVANE_BROWSER_REQUESTS, else from
// standard input, one per line. TOLVANE_BROWSER_MODE=raw sends each line as the
// whole message text instead (after printing "sent: LINE"); in that mode a line
// "@foreign-tag TEXT" goes with another data tag and "@other-window TEXT" names
// a second window of this process as the sender, and "@pause MS" sends nothing
// for MS milliseconds (a user who waits) while serving what comes. When all
// lines are sent, the registered message "Tolvane Browser Stand-in Done" is
// posted to the window TOLVANE_BROWSER_NOTIFY names. Each reply also goes, one a
// line, to the file TOLVANE_BROWSER_REPLIES names, when it is set. It then waits
// for WM_CLOSE as long as the host is there: the host ends it (the runner kills
// what is left at its end), and a host that goes away ends the wait.
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kBridgeName = "Tolvane Zephan ApplicationBridge";
bool closeRequested = false;
UINT bridgeTag = 0;
std::FILE* replyFile = nullptr;

LRESULT BrowserWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data == nullptr || data->dwData != bridgeTag) return 0;
        std::string text(static_cast<const char*>(data->lpData), data->cbData);
        auto zero = text.find('\0');
        if (zero != std::string::npos) text.resize(zero);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (replyFile != nullptr) {
            std::fwrite(text.data(), 1, text.size(), replyFile);
            std::fputc('\n', replyFile);
            std::fflush(replyFile);
        }
        return 1;
    }
    if (message == WM_CLOSE) {
        closeRequested = true;
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Send(HWND palette, HWND from, ULONG_PTR tag, const std::string& text)
{
    COPYDATASTRUCT data{tag, static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    SendMessageA(palette, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data));
}

std::string Envelope(size_t id, const std::string& request)
{
    Json::Value envelope(Json::objectValue);
    envelope["Id"] = static_cast<Json::UInt64>(id);
    envelope["Request"] = request;
    Json::FastWriter writer;
    std::string text = writer.write(envelope);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::vector<std::string> ReadLines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

const char* Env(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? v : nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PALETTE-WINDOW ADDON-FOLDER PLUGIN-FOLDER LOCALE FLAG\n", argv[0]);
        return 2;
    }
    const char* server = Env(Win::kWindowServerVariable);
    if (server == nullptr || !Win::ConnectToWindowServer(server)) {
        std::fprintf(stderr, "browser stand-in: no window server to join\n");
        return 3;
    }
    if (const char* replies = Env("TOLVANE_BROWSER_REPLIES")) replyFile = std::fopen(replies, "ab");
    HWND palette = reinterpret_cast<HWND>(static_cast<std::intptr_t>(std::strtoll(argv[1], nullptr, 10)));
    const char* show = Env(Win::kShowCommandVariable);
    bridgeTag = RegisterWindowMessageA(kBridgeName);
    HWND window = Win::CreateWindow("Tolvane.BrowserProcess", "vesk", &BrowserWindowProc,
                                    show != nullptr ? std::atoi(show) : SW_SHOW);
    HWND otherWindow = nullptr;

    Send(palette, window, bridgeTag, "hwnd:" + std::to_string(reinterpret_cast<std::intptr_t>(window)));

    std::vector<std::string> lines;
    if (const char* file = Env("TOLVANE_BROWSER_REQUESTS")) {
        std::ifstream in(file);
        lines = ReadLines(in);
    } else {
        lines = ReadLines(std::cin);
    }
    const bool raw = Env("TOLVANE_BROWSER_MODE") != nullptr && std::string(Env("TOLVANE_BROWSER_MODE")) == "raw";
    for (size_t i = 0; i < lines.size() && !closeRequested; ++i) {
        const std::string& line = lines[i];
        if (!raw) {
            Send(palette, window, bridgeTag, Envelope(i + 1, line));
            continue;
        }
        std::printf("sent: %s\n", line.c_str());
        std::fflush(stdout);
        if (line.rfind("@foreign-tag ", 0) == 0) {
            Send(palette, window, RegisterWindowMessageA("Some Other Application"), line.substr(13));
        } else if (line.rfind("@pause ", 0) == 0) {
            Win::PumpUntil([] { return closeRequested; }, std::atoi(line.c_str() + 7));
        } else if (line.rfind("@other-window ", 0) == 0) {
            if (otherWindow == nullptr) otherWindow = Win::CreateWindow("Tolvane.Other", "", &BrowserWindowProc, SW_HIDE);
            Send(palette, otherWindow, bridgeTag, line.substr(14));
        } else {
            Send(palette, window, bridgeTag, line);
        }
    }
    if (const char* notify = Env("TOLVANE_BROWSER_NOTIFY"))
        PostMessageA(reinterpret_cast<HWND>(static_cast<std::intptr_t>(std::strtoll(notify, nullptr, 10))),
                     RegisterWindowMessageA("Tolvane Browser Stand-in Done"), 0, 0);

    while (!closeRequested && Win::IsConnectedToWindowServer()) Win::PumpMessages(100);
    return closeRequested ? 0 : 4;
}
