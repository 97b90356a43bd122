// The add-on attached to one simulated host for the whole fuzzing process, its
// state put back before every input, and the checks every input must pass.
#pragma once
#include "Pellam/Base/RequestStatus.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzHarness {

// Attaches the add-on to a host holding a small project (once per process).
void Start();
// Puts the host and the add-on back as Start() left them.
void Reset();
// One request through the add-on's request entry; aborts when a handle is left live
// or the response is nothing the browser could read.
void Request(const std::string& text);
// One whole bridge message from the browser's window to the bridge's window procedure;
// aborts when the reply envelope is not a JSON object.
void Envelope(const std::string& message);

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace FuzzHarness
