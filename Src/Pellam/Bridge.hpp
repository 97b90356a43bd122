// The bridge to the companion browser: the palette window's procedure, which
// takes the browser's WM_COPYDATA messages, serves each request envelope and
// sends the reply envelope back before it returns.
#pragma once
#include "Win/WinTypes.hpp"

#include <string>

constexpr const char* kBridgeMessageName = "Tolvane Zephan ApplicationBridge";

LRESULT BridgeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The reply envelope, byte for byte: id and response escaped as JSON string bodies.
std::string BuildReplyEnvelope(const std::string& id, const std::string& response);
// A member of the request envelope as text (arrays and objects give the empty text).
std::string EnvelopeText(const std::string& envelopeMemberJson);
