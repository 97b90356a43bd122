// An element memo that the host filled, released with the host's call on every path.
// A host call can throw, but a destructor must not: that would end the host.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Exception.hpp"
#include "Log.hpp"

#include <cstring>
#include <exception>

class ElementMemoGuard {
public:
    ElementMemoGuard() { std::memset(&memo, 0, sizeof memo); }
    // A destructor runs while the host waits in the add-on's call (and maybe while
    // another exception unwinds): a failing release is logged, never let out.
    ~ElementMemoGuard()
    {
        try {
            ACAPI_DisposeElemMemoHdls(&memo);
        } catch (const std::exception& e) {
            Log("Error: ACAPI_DisposeElemMemoHdls failed with Std::Exception: %s", e.what());
        } catch (const GS::GSException& e) {
            Log("Error: ACAPI_DisposeElemMemoHdls failed with GS::Exception: %s",
                e.GetMessage().ToCStr(GS::CC_Default).c_str());
        } catch (...) {
            Log("Error: ACAPI_DisposeElemMemoHdls failed with an unknown exception");
        }
    }
    ElementMemoGuard(const ElementMemoGuard&) = delete;
    ElementMemoGuard& operator=(const ElementMemoGuard&) = delete;

    API_ElementMemo memo;
};
