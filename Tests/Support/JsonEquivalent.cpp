/*
 * Walks two JSON values in step and turns the first difference found into a failed test assertion.
 * JsonEquivalent starts the recursive Difference at "$", and each level adds its member or index
 * to the path. An empty string means no difference, so every level returns the first text that is
 * not empty.
 */
#include "JsonEquivalent.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool IsNumber(const Json::Value& v) { return v.isInt() || v.isUInt() || v.isInt64() || v.isUInt64() || v.isDouble(); }

std::string Difference(const Json::Value& a, const Json::Value& b, const std::string& path)
{
    // Numbers come before the type check, or 2 and 2.0 would differ by type alone.
    if (IsNumber(a) && IsNumber(b)) {
        const double x = a.asDouble();
        const double y = b.asDouble();
        // The tolerance is relative above 1 and absolute below: 1000 allows 1e-6, while 0.001
        // allows 1e-9. A NaN fails the comparison and is reported.
        if (std::fabs(x - y) <= 1e-9 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)))) return "";
        return path + ": " + a.toStyledString() + " instead of " + b.toStyledString();
    }
    if (a.type() != b.type()) return path + ": " + a.toStyledString() + " instead of " + b.toStyledString();
    if (a.isObject()) {
        // Looking up b's names in a first means that a[key] below is read with both members known
        // to exist.
        for (const auto& key : b.getMemberNames())
            if (!a.isMember(key)) return path + "." + key + ": absent";
        for (const auto& key : a.getMemberNames()) {
            if (!b.isMember(key)) return path + "." + key + ": not expected";
            const std::string d = Difference(a[key], b[key], path + "." + key);
            if (!d.empty()) return d;
        }
        return "";
    }
    if (a.isArray()) {
        if (a.size() != b.size())
            return path + ": " + std::to_string(a.size()) + " entries instead of " + std::to_string(b.size());
        for (Json::ArrayIndex i = 0; i < a.size(); ++i) {
            const std::string d = Difference(a[i], b[i], path + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return "";
    }
    if (a == b) return "";
    return path + ": " + a.toStyledString() + " instead of " + b.toStyledString();
}

}  // namespace

::testing::AssertionResult JsonEquivalent(const Json::Value& actual, const Json::Value& expected)
{
    const std::string d = Difference(actual, expected, "$");
    if (d.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d;
}
