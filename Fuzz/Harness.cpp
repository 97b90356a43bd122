#include "Harness.hpp"

#include "LoopbackProxy.hpp"

#include "Api/FunctionTable.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Bridge.hpp"
#include "Pellam/Dispatcher.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Host.hpp"
#include "Support/SmallProject.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <json/json.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" {
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

namespace FuzzHarness {

namespace {

// Owns the fake browser window and is also stored in the add-on's state, so the two agree.
constexpr DWORD kBrowserProcessId = 4242;

Sim::Host* host = nullptr;  // lives as long as the process
Sim::HostSnapshot* start = nullptr;
HWND bridgeWindow = nullptr;
HWND browser = nullptr;
std::vector<std::string> replies;

// Printing stops at the first zero byte, so a detail holding one shows only its beginning.
[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "==fuzz== %s\n%s\n", what, detail.c_str());
    std::abort();
}

LRESULT BrowserProc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // Copied because WM_COPYDATA lends its memory only during the call; the explicit length
        // keeps the terminating zero that Envelope checks for.
        replies.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
    }
    return 0;
}

LRESULT PaletteProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

bool ParsesAsJson(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    // Without this, text after a complete value, as in "{} x", would still parse.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

// The add-on's own state as the start left it, given back before every input.
AddonState* startState = nullptr;

}  // namespace

void Start()
{
    if (host != nullptr) return;
    // Nothing an input asks for may leave the machine: every transfer goes through the user's
    // proxy, a loopback port of this process that refuses every connection at once.
    const int closedPort = ClosedLoopbackPort();
    if (closedPort == 0) Fail("no loopback port for the proxy", "");
    SendDownloadsTo(closedPort);

    host = new Sim::Host(API_HostVersion);
    if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_fuzz.apx"))
        Fail("the add-on did not attach", Sim::GetAddonSlot().LastError());
    State().verboseMode = true;
    State().pluginName = "Tolvane";
    State().pluginVersion = "1.0.0";
    FuzzProject();

    // As the launch leaves it: the palette window carries the bridge, the browser has announced its window.
    bridgeWindow = Win::Testing::CreateWindowOwnedBy(static_cast<DWORD>(getpid()), "Palette", &PaletteProc);
    State().savedPaletteWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bridgeWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BridgeWindowProc)));
    State().subclassedPaletteWindow = bridgeWindow;
    State().browserProcessId = kBrowserProcessId;
    browser = Win::Testing::CreateWindowOwnedBy(kBrowserProcessId, "FakeBrowser", &BrowserProc);
    State().browserWindow = browser;
    State().browserLaunchPending = 0;
    ClearLog();

    // Every area the requests reach exists before the snapshot, so a restore drops nothing.
    std::string response;
    for (const char* warm : {R"({"verb":"GET-CAD-PLATFORM"})", R"({"verb":"GET-PROJECT-METADATA"})",
                             R"({"verb":"LIST-MATERIAL-PROPERTIES"})", R"({"verb":"GET-CONTENT-VERSION"})",
                             R"({"verb":"GET-PROJECT"})"})
        ProcessRequest(browser, warm, response, State().pluginName, State().pluginVersion);
    start = new Sim::HostSnapshot(host->Snapshot());
    ClearLog();
    startState = new AddonState(State());
}

void Reset()
{
    host->Restore(*start);
    State() = *startState;
    replies.clear();
}

void Request(const std::string& text)
{
    const Int64 live = BMGetLiveHandleCount();
    std::string response;
    ProcessRequest(browser, text, response, State().pluginName, State().pluginVersion);
    // Tested for equality, so a drop fails like a rise: 5 before and 4 after aborts too.
    if (BMGetLiveHandleCount() != live) Fail("a memory handle is left live", response);
    // The one reply that is not JSON by its format: GET-CONTENT-VERSION's version text.
    Json::Value root;
    // rfind at position 0 is a starts-with test: "{version: 3}" skips the parser, while "{
    // version: 0 }" has a space after the brace and needs its own comparison.
    if (!response.empty() && response.rfind("{version: ", 0) != 0 && response != "{ version: 0 }" &&
        !ParsesAsJson(response, root))
        Fail("the response is not JSON", response);
}

void Envelope(const std::string& message)
{
    const Int64 live = BMGetLiveHandleCount();
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(RegisterWindowMessageA(kBridgeMessageName)),
                        static_cast<DWORD>(message.size()), const_cast<char*>(message.data())};
    SendMessageA(bridgeWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(browser), reinterpret_cast<LPARAM>(&data));
    if (BMGetLiveHandleCount() != live) Fail("a memory handle is left live", message);
    // No reply at all is accepted; the count relies on Reset having emptied the list.
    if (replies.size() > 1) Fail("one envelope was answered more than once", message);
    for (const std::string& reply : replies) {
        // The checks run in order: back() needs a non-empty reply, and the key lookups need an
        // object. A missing key reads as null, so {"id":"7"} alone fails on "response".
        Json::Value root;
        // Sent with its terminating zero, which is not part of the JSON.
        if (reply.empty() || reply.back() != '\0' || !ParsesAsJson(reply.substr(0, reply.size() - 1), root) ||
            !root.isObject() || !root["id"].isString() || !root["response"].isString())
            Fail("the reply envelope is not a JSON object of the bridge's form", reply);
    }
}

}  // namespace FuzzHarness
