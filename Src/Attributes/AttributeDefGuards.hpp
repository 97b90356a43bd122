// The definitions a host read or create hands back, released on every path. The
// release is a host call: should it raise an exception, the exception is logged
// and goes no further, since a destructor may be running while another unwinds.
#pragma once
#include "Api/ACAPI.hpp"

class AttributeDefGuard {
public:
    AttributeDefGuard() : defs{} {}
    ~AttributeDefGuard();
    AttributeDefGuard(const AttributeDefGuard&) = delete;
    AttributeDefGuard& operator=(const AttributeDefGuard&) = delete;
    API_AttributeDef defs;
};

class AttributeDefExtGuard {
public:
    AttributeDefExtGuard() : defs{} {}
    ~AttributeDefExtGuard();
    AttributeDefExtGuard(const AttributeDefExtGuard&) = delete;
    AttributeDefExtGuard& operator=(const AttributeDefExtGuard&) = delete;
    API_AttributeDefExt defs;
};
