#include "AttributeDefGuards.hpp"

#include "GS/Exception.hpp"
#include "Pellam/Base/Log.hpp"

#include <exception>
#include <string>

namespace {

void LogRaised(const char* call, const std::string& exception) noexcept
{
    // Formatting or writing the line may throw as well, and an exception leaving this noexcept
    // function would end the process through std::terminate.
    try {
        Log("Error: %s raised %s; the add-on goes on.", call, exception.c_str());
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

template <typename Release>
void ReleaseQuietly(const char* call, Release release) noexcept
{
    try {
        release();
    } catch (const GS::GSException& e) {
        LogRaised(call, std::string(e.GetName()) + ": " + e.GetMessage().ToCStr(GS::CC_Default));
    } catch (const std::exception& e) {
        LogRaised(call, std::string("Std::Exception: ") + e.what());
    } catch (...) {
        LogRaised(call, "an exception of unknown type");
    }
}

}  // namespace

AttributeDefGuard::~AttributeDefGuard()
{
    ReleaseQuietly("ACAPI_DisposeAttrDefsHdls", [this] { ACAPI_DisposeAttrDefsHdls(&defs); });
}

AttributeDefExtGuard::~AttributeDefExtGuard()
{
    ReleaseQuietly("ACAPI_DisposeAttrDefsHdlsExt", [this] { ACAPI_DisposeAttrDefsHdlsExt(&defs); });
}
