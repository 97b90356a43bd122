// The simulated host's library-part sections: 'PARD' built from a parameter list
// and written back into the part's defaults, scripts read, updated and added,
// and parts of read-only libraries refused.
#include "Api/ACAPI.hpp"
#include "GS/TypedHandles.hpp"
#include "Sim/LibPartSections.hpp"
#include "Sim/LibraryParts.hpp"
#include "Support/AddonFixture.hpp"

#include <cstring>

namespace {

// Every test starts from one freshly added part with two default parameters, the length "A" and
// the text array "labels", and reaches it through libInd. The expected counts below rest on this:
// 2 means the defaults are untouched, 3 means one record was added.
class LibPartSectionsHostTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        Sim::SimLibPart part;
        part.name = GS::UniString("Shelf", GS::CC_UTF8);
        part.mainGuid = GS::Guid::Generate();
        Sim::AddParam(part.defaults, Sim::MakeParam(APIParT_Length, "A", 1.0));
        // The texts of an array parameter are passed beside its record, here two texts for its 1
        // by 2 elements. They come back as paramTexts[1], since "labels" is the second parameter.
        Sim::AddParam(part.defaults, Sim::MakeArrayParam(APIParT_CString, "labels", 1, 2), {}, {u"l", u"r"});
        libInd = Sim::GetLibraryParts().Add(part);
    }

    // The 'PARD' data of the list with the record added.
    GSErrCode BuildParamSection(const API_AddParType& added, GSHandle& data)
    {
        // The list is a copy, so adding the record leaves the stored part alone until a test
        // passes the data to ACAPI_LibPart_UpdateSection.
        Sim::ParamList list = Sim::GetLibraryParts().At(libInd)->defaults;
        Sim::AddParam(list, added);
        API_AddParType** params = Sim::ParamsToHandle(list);
        API_LibPart part{};
        part.index = libInd;
        // These differ from the 1.0 that "A" has in the defaults, so a test that finds 2.0 and 3.0
        // in the part knows they came through the section data.
        double a = 2.0, b = 3.0;
        const GSErrCode err = ACAPI_LibPart_GetSect_ParamDef(&part, params, &a, &b, nullptr, &data);
        // The array handles hang off the records, so they have to be killed while the record
        // handle can still be read. Both are freed whether or not the call succeeded; only data
        // goes back, and the caller must kill it.
        for (GSSize i = 0; i < GS::HandleItemCount(params); ++i) BMKillHandle(&(*params)[i].arrayValue);
        GS::KillTypedHandle(params);
        return err;
    }

    Int32 libInd = 0;
};

// Runs the whole path: build the section data, set details on it, store it in the part, then read
// the part back. The fixSize flag is put into the data before the update, because it is expected
// to reach the part together with the parameters.
TEST_F(LibPartSectionsHostTest, ParameterSectionDataBecomesTheDefaults)
{
    GSHandle data = nullptr;
    ASSERT_EQ(BuildParamSection(Sim::MakeParam(APIParT_Integer, "n", 4.0), data), NoError);
    API_LibPartDetails details{};
    details.fixSize = true;
    API_LibPart part{};
    part.index = libInd;
    ASSERT_EQ(ACAPI_LibPart_SetDetails_ParamDef(&part, data, &details), NoError);
    API_LibPartSection header{};
    header.sectType = API_SectParamDef;
    ASSERT_EQ(ACAPI_LibPart_UpdateSection(libInd, &header, data, nullptr), NoError);
    // The data is freed before the part is inspected, so the checks below see what the part itself
    // holds.
    BMKillHandle(&data);

    const Sim::SimLibPart* stored = Sim::GetLibraryParts().At(libInd);
    // The two parameters from SetUp plus "n" make 3. This has to be an ASSERT because element 2 is
    // read next.
    ASSERT_EQ(stored->defaults.params.size(), 3u);
    EXPECT_STREQ(stored->defaults.params[2].name, "n");
    EXPECT_EQ(stored->defaults.params[2].value.real, 4.0);
    EXPECT_EQ(stored->defaults.paramTexts[1], (std::vector<std::u16string>{u"l", u"r"}));
    EXPECT_EQ(stored->a, 2.0);
    EXPECT_EQ(stored->b, 3.0);
    API_LibPartDetails read{};
    ASSERT_EQ(ACAPI_LibPart_GetDetails(libInd, &read), NoError);
    EXPECT_TRUE(read.fixSize);
}

// Refusal is checked at both ends: a bad record yields no section data, and data that is no
// parameter section does not replace the defaults.
TEST_F(LibPartSectionsHostTest, UntypedOrUnnamedRecordsAreRefused)
{
    const API_AddParType untyped = Sim::MakeParam(static_cast<API_AddParID>(0), "x", 0.0);
    const API_AddParType unnamed = Sim::MakeParam(APIParT_Integer, "", 0.0);
    for (const API_AddParType& record : {untyped, unnamed}) {
        GSHandle data = nullptr;
        EXPECT_EQ(BuildParamSection(record, data), APIERR_BADPARS);
        // A refused build leaves the handle null, so there is nothing to kill in this loop.
        EXPECT_EQ(data, nullptr);
    }
    API_LibPartSection header{};
    header.sectType = API_SectParamDef;
    // Eight zeroed bytes stand in for a parameter section; after the refusal the part must still
    // have its two parameters.
    GSHandle junk = BMAllocateHandle(8, ALLOCATE_CLEAR, 0);
    EXPECT_EQ(ACAPI_LibPart_UpdateSection(libInd, &header, junk, nullptr), APIERR_BADPARS);
    BMKillHandle(&junk);
    EXPECT_EQ(Sim::GetLibraryParts().At(libInd)->defaults.params.size(), 2u);
}

// The order of calls matters. Reading or updating a script that does not exist gives
// APIERR_NOLIBSECT, so an update never creates one; the first add does, and a second add is
// refused instead of overwriting it.
TEST_F(LibPartSectionsHostTest, ScriptsAreReadUpdatedAndAdded)
{
    API_LibPartSection header{};
    header.sectType = API_SectUIScript;
    GSHandle handle = nullptr;
    GS::UniString text;
    EXPECT_EQ(ACAPI_LibPart_GetSection(libInd, &header, &handle, &text), APIERR_NOLIBSECT);
    GS::UniString script("ui_dialog `x`\r\n", GS::CC_UTF8);
    EXPECT_EQ(ACAPI_LibPart_UpdateSection(libInd, &header, nullptr, &script), APIERR_NOLIBSECT);
    EXPECT_EQ(ACAPI_LibPart_AddSection(libInd, &header, nullptr, &script), NoError);
    EXPECT_EQ(ACAPI_LibPart_AddSection(libInd, &header, nullptr, &script), APIERR_NAMEALREADYUSED);

    ASSERT_EQ(ACAPI_LibPart_GetSection(libInd, &header, &handle, &text), NoError);
    EXPECT_EQ(text, script);
    // The script arrives both as a string and as a handle. The handle's size is exactly the 15
    // bytes of the text, line end included, with no terminating zero.
    EXPECT_EQ(std::string(*handle, static_cast<size_t>(BMGetHandleSize(handle))), "ui_dialog `x`\r\n");
    GS::UniString renewed("ui_dialog `y`\r\n", GS::CC_UTF8);
    // The handle still holds the old `x` text while the string holds `y`. The check below shows
    // that the string is the one stored when both are given.
    EXPECT_EQ(ACAPI_LibPart_UpdateSection(libInd, &header, handle, &renewed), NoError);
    BMKillHandle(&handle);
    EXPECT_EQ(*Sim::GetLibPartSections().Script(libInd, API_SectUIScript), renewed);
}

TEST_F(LibPartSectionsHostTest, PartsOfReadOnlyLibrariesAreRefused)
{
    // The script has to exist before the part is made read-only, so that the update is refused for
    // the library and not for a missing section.
    Sim::GetLibPartSections().SetScript(libInd, API_SectVLScript, GS::UniString("A = 1", GS::CC_UTF8));
    Sim::GetLibPartSections().SetReadOnly(libInd, true);
    API_LibPartSection header{};
    header.sectType = API_SectVLScript;
    GS::UniString text("B = 2", GS::CC_UTF8);
    EXPECT_EQ(ACAPI_LibPart_UpdateSection(libInd, &header, nullptr, &text), APIERR_READONLY);
    header.sectType = API_SectUIScript;
    EXPECT_EQ(ACAPI_LibPart_AddSection(libInd, &header, nullptr, &text), APIERR_READONLY);
    GSHandle data = nullptr;
    // Building the data still succeeds for a read-only part, as it changes nothing there; only
    // storing it is refused.
    ASSERT_EQ(BuildParamSection(Sim::MakeParam(APIParT_Integer, "n", 4.0), data), NoError);
    header.sectType = API_SectParamDef;
    EXPECT_EQ(ACAPI_LibPart_UpdateSection(libInd, &header, data, nullptr), APIERR_READONLY);
    BMKillHandle(&data);
    EXPECT_EQ(*Sim::GetLibPartSections().Script(libInd, API_SectVLScript), GS::UniString("A = 1", GS::CC_UTF8));
    EXPECT_EQ(Sim::GetLibraryParts().At(libInd)->defaults.params.size(), 2u);
    EXPECT_EQ(Sim::GetLibPartSections().Script(libInd, API_SectUIScript), nullptr);
}

}  // namespace
