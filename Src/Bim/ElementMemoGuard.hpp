// An element memo that the host filled, released with the host's call on every path.
#pragma once
#include "Api/ACAPI.hpp"

#include <cstring>

class ElementMemoGuard {
public:
    ElementMemoGuard() { std::memset(&memo, 0, sizeof memo); }
    ~ElementMemoGuard() { ACAPI_DisposeElemMemoHdls(&memo); }
    ElementMemoGuard(const ElementMemoGuard&) = delete;
    ElementMemoGuard& operator=(const ElementMemoGuard&) = delete;

    API_ElementMemo memo;
};
