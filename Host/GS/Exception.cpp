/*
 * Defines the exceptions' out-of-line members; the name is kept as a bare pointer and must outlive
 * the exception.
 */
#include "Exception.hpp"

namespace GS {

GSException::GSException(const char* message, const char* name) : message(message, CC_UTF8), name(name) {}

GSException::~GSException() = default;

OutOfRangeException::~OutOfRangeException() = default;

IllegalArgumentException::~IllegalArgumentException() = default;

}  // namespace GS
