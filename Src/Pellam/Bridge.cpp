#include "Bridge.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Dispatcher.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/Log.hpp"

#include "Win/WinUser.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Id and Request as text: strings unchanged, numbers and booleans in their JSON
// form, null or missing empty; arrays and objects cannot be text and give empty.
std::string MemberText(const Json::Value& envelope, const char* key)
{
    const Json::Value& member = envelope[key];
    if (member.isNull() || member.isArray() || member.isObject()) return std::string();
    return member.asString();
}

void AcceptAnnouncement(const std::string& text)
{
    HWND announced = reinterpret_cast<HWND>(static_cast<std::intptr_t>(std::strtoll(text.c_str() + 5, nullptr, 10)));
    DWORD owner = 0;
    if (announced == nullptr || State().browserProcessId == 0 || GetWindowThreadProcessId(announced, &owner) == 0 ||
        owner != State().browserProcessId) {
        ReportVerbose("Warning: a window announcement that is not of the started browser is ignored.");
        return;
    }
    State().browserWindow = announced;
    State().browserLaunchPending = 0;
}

void SendReply(const std::string& reply)
{
    COPYDATASTRUCT data{};
    data.dwData = RegisterWindowMessageA(kBridgeMessageName);
    data.cbData = static_cast<DWORD>(reply.size() + 1);  // with its terminating zero
    data.lpData = const_cast<char*>(reply.c_str());
    SendMessageA(State().browserWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

LRESULT HandleCopyData(WPARAM wParam, LPARAM lParam)
{
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data == nullptr || data->dwData != static_cast<ULONG_PTR>(RegisterWindowMessageA(kBridgeMessageName)))
        return 0;  // a foreign WM_COPYDATA is swallowed
    std::vector<char> buffer(static_cast<size_t>(data->cbData) + 1, '\0');
    if (data->cbData > 0 && data->lpData != nullptr) std::memcpy(buffer.data(), data->lpData, data->cbData);
    const std::string text(buffer.data());

    if (StartsWith(text, "hwnd:")) {
        AcceptAnnouncement(text);
        return 0;
    }
    if (StartsWith(text, "close:")) return 0;
    if (State().browserWindow == nullptr || reinterpret_cast<HWND>(wParam) != State().browserWindow) {
        ReportVerbose("Warning: a request that does not come from the browser's window is not served.");
        return 0;
    }

    Json::Value envelope;
    try {
        envelope = ParseJson(text);
    } catch (const std::exception&) {
        envelope = Json::Value();  // the reader gives up on nesting beyond its limit: no envelope
    }
    ReportVerbose("A request to addon has arrived.");
    if (!envelope.isObject()) return 0;
    const std::string id = MemberText(envelope, "Id");
    const std::string request = MemberText(envelope, "Request");
    std::string response;
    ProcessRequest(State().browserWindow, request, response, State().pluginName, State().pluginVersion);
    SendReply(BuildReplyEnvelope(id, response));
    return 0;
}

}  // namespace

std::string BuildReplyEnvelope(const std::string& id, const std::string& response)
{
    return "{\"id\":\"" + GS::EscapeJsonString(id) + "\", \"status\":\"Success\", \"progress\":100, \"response\":\"" +
           GS::EscapeJsonString(response) + "\", \"errorMessage\":\"\"}";
}

std::string EnvelopeText(const std::string& envelopeMemberJson)
{
    Json::Value holder = ParseJson("{\"m\":" + envelopeMemberJson + "}", false);
    return holder.isObject() ? MemberText(holder, "m") : std::string();
}

LRESULT BridgeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA) return CallWindowProcA(State().savedPaletteWindowProc, window, message, wParam, lParam);
    // Nothing may escape into the host's message loop.
    try {
        return HandleCopyData(wParam, lParam);
    } catch (...) {
        ReportVerbose("Error: the bridge failed to serve a message.");
        return 0;
    }
}
