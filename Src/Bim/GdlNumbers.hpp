// Rounding of parameter values to the host's integers.
#pragma once
#include "GS/Types.hpp"

#include <cmath>
#include <limits>

namespace Bim {

// Nearest integer, halves away from zero; saturates at the 64-bit range (NaN gives 0).
inline Int64 RoundToLong(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547748e18) return std::numeric_limits<Int64>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<Int64>::min();
    return static_cast<Int64>(std::llround(value));
}

// Nearest integer at 32 bits, saturating.
inline Int32 RoundToInt32(double value)
{
    const Int64 n = RoundToLong(value);
    if (n > std::numeric_limits<Int32>::max()) return std::numeric_limits<Int32>::max();
    if (n < std::numeric_limits<Int32>::min()) return std::numeric_limits<Int32>::min();
    return static_cast<Int32>(n);
}

}  // namespace Bim
