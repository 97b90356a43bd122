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
// a second window of this process as the sender, "@no-sender TEXT" sends with
// wParam 0, "@announce-palette" announces the palette's window (one of the
// host's, not this process's) with "hwnd:", and "@pause MS" sends nothing for MS
// milliseconds (a user who waits) while serving what comes. When all lines are
// sent, the registered message "Tolvane Browser Stand-in Done" is posted to the
// window TOLVANE_BROWSER_NOTIFY names. Each reply also goes, one a line, to the
// file TOLVANE_BROWSER_REPLIES names, when it is set. It then waits for WM_CLOSE
// as long as the host is there: the host ends it (the runner kills what is left
// at its end), and a host that goes away ends the wait.
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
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
        // The text up to its first zero byte, written where it stands.
        const char* text = static_cast<const char*>(data->lpData);
        const size_t size = text == nullptr ? 0 : data->cbData;
        const void* zero = size > 0 ? std::memchr(text, '\0', size) : nullptr;
        const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : size;
        if (length > 0) std::fwrite(text, 1, length, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (replyFile != nullptr) {
            if (length > 0) std::fwrite(text, 1, length, replyFile);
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

// The compact writer's text of the envelope, byte for byte. A request of printable
// ASCII (what the requests files hold) is written in one pass, only its quotes and
// backslashes escaped as the writer escapes them; any other goes through the writer.
std::string Envelope(size_t id, const std::string& request)
{
    const bool plain = std::all_of(request.begin(), request.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80;
    });
    if (plain) {
        const std::string head = "{\"Id\":" + std::to_string(id) + ",\"Request\":\"";
        size_t escapes = 0;
        for (const char c : request) escapes += c == '"' || c == '\\' ? 1 : 0;
        std::string text;
        text.reserve(head.size() + request.size() + escapes + 2);
        text += head;
        size_t run = 0;
        for (size_t i = 0; i < request.size(); ++i) {
            if (request[i] != '"' && request[i] != '\\') continue;
            text.append(request, run, i - run);
            text += '\\';
            run = i;  // the quote or backslash itself starts the next run
        }
        text.append(request, run, request.size() - run);
        text += "\"}";
        return text;
    }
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
    // The whole text at once: a line of a whole project is tens of megabytes.
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        size_t stop = end;
        if (stop > at && all[stop - 1] == '\r') --stop;
        lines.emplace_back(all, at, stop - at);
        at = end + 1;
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
        } else if (line.rfind("@no-sender ", 0) == 0) {
            Send(palette, nullptr, bridgeTag, line.substr(11));
        } else if (line == "@announce-palette") {
            Send(palette, window, bridgeTag, "hwnd:" + std::to_string(reinterpret_cast<std::intptr_t>(palette)));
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
