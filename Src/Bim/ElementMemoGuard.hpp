// An element memo that the host filled, released with the host's call on every path.
// A host call can throw, but a destructor must not: that would end the host.
#pragma once
#include "Api/ACAPI.hpp"

#include <cstring>

class ElementMemoGuard {
public:
    ElementMemoGuard() { std::memset(&memo, 0, sizeof memo); }
    ~ElementMemoGuard()
    {
        try {
            ACAPI_DisposeElemMemoHdls(&memo);
        } catch (...) {
        }
    }
    ElementMemoGuard(const ElementMemoGuard&) = delete;
    ElementMemoGuard& operator=(const ElementMemoGuard&) = delete;

    API_ElementMemo memo;
};
