// GS::GSException: the host class library's exception. It deliberately does not
// derive from std::exception, as the host's does not. Each class has its
// destructor in the platform library, so its type information lives there once
// and an add-on, which exports nothing of its own, shares it with the host.
#pragma once
#include "Types.hpp"
#include "UniString.hpp"

namespace GS {

class TOLVANE_PLATFORM_API GSException {
public:
    explicit GSException(const char* message, const char* name = "GS::GSException");
    virtual ~GSException();

    const UniString& GetMessage() const { return message; }
    const char* GetName() const { return name; }

private:
    UniString message;
    const char* name;
};

class TOLVANE_PLATFORM_API OutOfRangeException : public GSException {
public:
    explicit OutOfRangeException(const char* message) : GSException(message, "GS::OutOfRangeException") {}
    ~OutOfRangeException() override;
};

class TOLVANE_PLATFORM_API IllegalArgumentException : public GSException {
public:
    explicit IllegalArgumentException(const char* message) : GSException(message, "GS::IllegalArgumentException") {}
    ~IllegalArgumentException() override;
};

using Exception = GSException;

}  // namespace GS
