#include "Bridge.hpp"

#include "AddonState.hpp"
#include "Dispatcher.hpp"
#include "JsonIO.hpp"
#include "GS/TextHelpers.hpp"
#include "Log.hpp"

#include "Win/WinUser.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Id and Request as text: strings unchanged, numbers and booleans in their JSON
// form, null or missing empty; arrays and objects cannot be text and give empty.
std::string MemberText(const Json::Value& envelope, const char* key)
{
    const Json::Value& member = envelope[key];
    if (member.isNull() || member.isArray() || member.isObject()) return std::string();
    return member.asString();
}

// The bytes a text takes as the body of a JSON string: each short escape adds one,
// each other control character the five of its \u form.
size_t EscapedSize(const std::string& text)
{
    size_t size = text.size();
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        size += GS::JsonShortEscape(c) != nullptr ? 1 : 5;
    }
    return size;
}

// Appends the escaped text, its plain runs in one piece each.
void AppendEscaped(std::string& out, const std::string& text)
{
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(run, static_cast<size_t>(p - run));
        run = p + 1;
        if (const char* escape = GS::JsonShortEscape(c)) {
            out.append(escape);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out.append(escaped);
        }
    }
    out.append(run, static_cast<size_t>(end - run));
}

void AcceptAnnouncement(const char* text)
{
    HWND announced = reinterpret_cast<HWND>(static_cast<std::intptr_t>(std::strtoll(text + 5, nullptr, 10)));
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
    // The payload's own copy, zero-ended; the text is up to its first zero byte.
    const size_t size = data->lpData != nullptr ? static_cast<size_t>(data->cbData) : 0;
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    if (size > 0) std::memcpy(buffer.get(), data->lpData, size);
    buffer[size] = '\0';
    const std::string_view text(buffer.get(), std::strlen(buffer.get()));

    if (StartsWith(text, "hwnd:")) {
        AcceptAnnouncement(buffer.get());
        return 0;
    }
    if (StartsWith(text, "close:")) return 0;
    if (State().browserWindow == nullptr || reinterpret_cast<HWND>(wParam) != State().browserWindow) {
        ReportVerbose("Warning: a request that does not come from the browser's window is not served.");
        return 0;
    }

    // Parsed where it stands; only the request's own text is copied out, and the
    // payload and the envelope are let go of before a large request is served.
    std::string id;
    std::string request;
    bool isObject = false;
    {
        Json::Value envelope;
        try {
            envelope = ParseJson(text.data(), text.data() + text.size());
        } catch (const std::exception&) {
            envelope = Json::Value();  // the reader gives up on nesting beyond its limit: no envelope
        }
        buffer.reset();
        ReportVerbose("A request to addon has arrived.");
        isObject = envelope.isObject();
        if (isObject) {
            id = MemberText(envelope, "Id");
            request = MemberText(envelope, "Request");
        }
    }
    if (!isObject) return 0;
    std::string response;
    ProcessRequest(State().browserWindow, std::move(request), response, State().pluginName, State().pluginVersion);
    SendReply(BuildReplyEnvelope(id, response));
    return 0;
}

}  // namespace

std::string BuildReplyEnvelope(const std::string& id, const std::string& response)
{
    static constexpr std::string_view kHead = "{\"id\":\"";
    static constexpr std::string_view kMiddle = "\", \"status\":\"Success\", \"progress\":100, \"response\":\"";
    static constexpr std::string_view kTail = "\", \"errorMessage\":\"\"}";
    // Built once into a buffer of its final size: a whole project's response is large.
    std::string reply;
    reply.reserve(kHead.size() + EscapedSize(id) + kMiddle.size() + EscapedSize(response) + kTail.size());
    reply.append(kHead);
    AppendEscaped(reply, id);
    reply.append(kMiddle);
    AppendEscaped(reply, response);
    reply.append(kTail);
    return reply;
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
