// Compares two JSON values as a reader would: numbers by value (an integer and a
// real of the same value are equal, within a relative 1e-9), objects by their
// members, arrays in order. A mismatch names its path.
#pragma once
#include <gtest/gtest.h>
#include <json/json.h>

::testing::AssertionResult JsonEquivalent(const Json::Value& actual, const Json::Value& expected);
