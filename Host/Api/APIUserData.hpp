// Element user data and what the add-on asks of the host's shell: the host's
// own records of them.
#pragma once
#include "APIElements.hpp"
#include "GS/UniString.hpp"
#include "Win/WinTypes.hpp"

// One add-on's user data on one element; the data handle is a host memory handle.
struct API_ElementUserData {
    Int32 dataVersion;
    UInt16 platformSign;
    UInt32 flags;
    GSHandle dataHdl;
};

constexpr UInt16 GS_W_PLATFORM_SIGN = 0x5757;
