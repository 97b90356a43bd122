// The input is one whole bridge message, sent to the bridge's window procedure from the browser's window.
#include "Harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHarness::Start();
    FuzzHarness::Reset();
    FuzzHarness::Envelope(FuzzHarness::Text(data, size));
    return 0;
}
