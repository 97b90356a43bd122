// The release of a host read's or create's definitions runs in a destructor: a
// host exception there is logged and goes no further, and the import goes on.
#include "AttributeFixture.hpp"

#include "GS/Exception.hpp"
#include "Pellam/Base/Log.hpp"
#include "Support/LeaksIgnored.hpp"

#include <functional>
#include <stdexcept>

namespace {

class AttributeDefGuardsTest : public AttributeFixture {};

TEST_F(AttributeDefGuardsTest, AHostExceptionInTheReleaseIsLoggedAndGoesNoFurther)
{
    struct Case {
        const char* release;
        std::function<void()> raise;
        const char* line;
    };
    const Case cases[] = {
        {"ACAPI_DisposeAttrDefsHdls", [] { throw GS::GSException("release failure"); },
         "Error: ACAPI_DisposeAttrDefsHdls raised GS::GSException: release failure; the add-on goes on."},
        {"ACAPI_DisposeAttrDefsHdlsExt", [] { throw std::runtime_error("no memory"); },
         "Error: ACAPI_DisposeAttrDefsHdlsExt raised Std::Exception: no memory; the add-on goes on."},
        {"ACAPI_DisposeAttrDefsHdls", [] { throw 42; },
         "Error: ACAPI_DisposeAttrDefsHdls raised an exception of unknown type; the add-on goes on."},
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        ClearLog();
        Calls().OnCall(c.release, c.raise);
        const std::string name = "Made " + std::to_string(id);
        Json::Value fill = Parse(R"({"patternFillGrids":[]})");
        fill["id"] = id;
        fill["name"] = name;
        Json::Value composite =
            Parse(R"({"availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"components":[]})");
        composite["index"] = id;
        composite["name"] = name;
        {
            // The handles whose release the host failed stay allocated, as they would in the host.
            LeaksIgnored unreleased;
            EXPECT_EQ(ImportPattern(handler, fill), Status::OK) << c.line;
            EXPECT_EQ(ImportComposite(handler, composite, false), Status::OK) << c.line;
            Calls().ClearFaults();
        }
        EXPECT_NE(Store().Fills().FindByName(GS::UniString(name.c_str())), 0) << c.line;
        EXPECT_NE(Store().Composites().FindByName(GS::UniString(name.c_str())), 0) << c.line;
        EXPECT_TRUE(LogContains(c.line)) << LogText();
    }
}

}  // namespace
