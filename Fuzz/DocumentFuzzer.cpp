// The input is an exchange document: it is sent as the document of a LOAD-PROJECT
// request and, on the same starting state, of an UPDATE-PROJECT request.
#include "DocumentRequests.hpp"
#include "Harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHarness::Start();
    for (const std::string& request : FuzzHarness::DocumentRequests(FuzzHarness::Text(data, size))) {
        FuzzHarness::Reset();
        FuzzHarness::Request(request);
    }
    return 0;
}
