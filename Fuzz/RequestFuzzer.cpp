// The input is the Request text of one request, sent through the add-on's request entry.
#include "Harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHarness::Start();
    FuzzHarness::Reset();
    FuzzHarness::Request(FuzzHarness::Text(data, size));
    return 0;
}
