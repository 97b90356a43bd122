// The add-on's element user data: its record, what counts as absent, errors.
#include "Support/AddonFixture.hpp"

#include "Bim/BimUserData.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Support/LogText.hpp"

#include <algorithm>

namespace {

class BimUserDataTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        element = Elements().Create(API_WallID);
    }
    API_Elem_Head Head() { return Elements().Find(element)->record.header; }
    Sim::ElementUserData& Stored() { return Elements().Find(element)->userData; }
    bool Logged(const std::string& part) { return LogText::Contains(part, GS::CC_UTF8); }
    API_Guid element;
};

TEST_F(BimUserDataTest, WrittenRecordReadsBackAsTheSameBytes)
{
    // Taken before the first call and compared at the end, so handles that were already live do
    // not count as a leak.
    const Int64 handles = BMGetLiveHandleCount();
    const GS::Guid bimId = GS::Guid::Generate();
    ASSERT_EQ(SetBimUserData(Head(), bimId), NoError);
    EXPECT_EQ(Stored().version, 1);
    EXPECT_EQ(Stored().platformSign, 0x5757);
    // The record is the bare 16 bytes of the GUID, with no length or text form around them.
    ASSERT_EQ(Stored().data.size(), 16u);
    EXPECT_TRUE(std::equal(bimId.GetBytes().begin(), bimId.GetBytes().end(),
                           reinterpret_cast<const UInt8*>(Stored().data.data())));
    EXPECT_TRUE(HasBimUserData(Head()));
    GS::Guid read;
    EXPECT_EQ(GetBimUserData(Head(), read), NoError);
    EXPECT_EQ(read, bimId);
    EXPECT_EQ(BMGetLiveHandleCount(), handles);  // every handle released
}

TEST_F(BimUserDataTest, UntouchedElementHasNone)
{
    EXPECT_FALSE(HasBimUserData(Head()));
    GS::Guid read = GS::Guid::Generate();
    Sim::GetOutput().debug.clear();
    EXPECT_EQ(GetBimUserData(Head(), read), APIERR_NOUSERDATA);
    EXPECT_TRUE(read.IsNull());
    EXPECT_EQ(State().commandLog.GetSize(), 0u);
    ASSERT_EQ(Sim::GetOutput().debug.size(), 1u);  // the debug output only, with the element's GUID
    EXPECT_EQ(Sim::GetOutput().debug[0],
              "Debug: Element hasn't BimUserData #" + APIGuid2GSGuid(Head().guid).ToString() + "\n");
    EXPECT_EQ(DeleteBimUserData(Head()), NoError);
    EXPECT_EQ(State().commandLog.GetSize(), 0u);
}

TEST_F(BimUserDataTest, OtherVersionsAndEmptyBlocks)
{
    // Version 2 with 16 bytes of data: it counts as present, yet reading succeeds with a null GUID
    // because the bytes are not taken as an id.
    Stored() = Sim::ElementUserData{true, 2, 0x1234, std::vector<char>(16, 'x')};
    EXPECT_TRUE(HasBimUserData(Head()));
    GS::Guid read = GS::Guid::Generate();
    EXPECT_EQ(GetBimUserData(Head(), read), NoError);
    EXPECT_TRUE(read.IsNull());

    // The host reports a record but it has no bytes. It counts as absent, and reading it is a
    // logged error, unlike the quiet APIERR_NOUSERDATA of an untouched element.
    Stored() = Sim::ElementUserData{true, 1, 0, {}};
    EXPECT_FALSE(HasBimUserData(Head()));
    EXPECT_EQ(GetBimUserData(Head(), read), APIERR_GENERAL);
    EXPECT_TRUE(Logged("Error: Element hasn't BimUserData"));

    // With 8 bytes of the 16 needed, the read still returns NoError, so callers must check for a
    // null GUID as well as the error code.
    Stored() = Sim::ElementUserData{true, 1, 0, std::vector<char>(8, 'y')};  // shorter than a GUID
    EXPECT_EQ(GetBimUserData(Head(), read), NoError);
    EXPECT_TRUE(read.IsNull());
}

TEST_F(BimUserDataTest, HostErrorsAreLoggedAndReturned)
{
    // The fault stays active for both calls below. HasBimUserData can only answer false, so the
    // error code is visible through GetBimUserData alone.
    Calls().FailOn("ACAPI_Element_GetUserData", APIERR_BADID);
    EXPECT_FALSE(HasBimUserData(Head()));
    GS::Guid read;
    EXPECT_EQ(GetBimUserData(Head(), read), APIERR_BADID);
    EXPECT_TRUE(Logged("Error: ACAPI_Element_GetUserData: #APIERR_BADID"));
    Calls().FailOn("ACAPI_Element_SetUserData", APIERR_READONLY);
    EXPECT_EQ(SetBimUserData(Head(), GS::Guid::Generate()), APIERR_READONLY);
    EXPECT_TRUE(Logged("Error: ACAPI_Element_SetUserData: #APIERR_READONLY"));
    EXPECT_FALSE(Stored().present);
    Calls().FailOn("ACAPI_Element_DeleteUserData", APIERR_BADID);
    EXPECT_EQ(DeleteBimUserData(Head()), APIERR_BADID);
}

TEST_F(BimUserDataTest, NoMemoryForTheRecordWritesNothing)
{
    const Int64 handles = BMGetLiveHandleCount();
    const int calls = Calls().Count("ACAPI_Element_SetUserData");
    BMFailAllocation(1);
    const GSErrCode err = SetBimUserData(Head(), GS::Guid::Generate());
    // The result is kept in err so that the allocation fault can be switched off before any check
    // runs and cannot spill over into later code.
    BMFailAllocation(0);
    EXPECT_EQ(err, APIERR_MEMFULL);
    EXPECT_EQ(Calls().Count("ACAPI_Element_SetUserData"), calls);  // the host is not asked
    EXPECT_FALSE(Stored().present);
    EXPECT_TRUE(Logged("Error: BMAllocateHandle: #APIERR_MEMFULL"));
    EXPECT_EQ(BMGetLiveHandleCount(), handles);
}

}  // namespace
