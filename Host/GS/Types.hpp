// Basic integer and handle types shared by the host and its add-ons.
#pragma once
#include <cstdint>
#include <cstddef>

using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using UIndex = UInt32;
using USize = std::size_t;
using GSErrCode = Int32;
using GSPtr = char*;
using GSHandle = char**;
using GSSize = Int32;
namespace GS { using IntPtr = std::intptr_t; }

constexpr GSErrCode NoError = 0;

#define TOLVANE_PLATFORM_API __attribute__((visibility("default")))
