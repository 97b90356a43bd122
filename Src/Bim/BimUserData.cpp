#include "BimUserData.hpp"

#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/Log.hpp"

#include <cstring>

namespace {

constexpr Int32 kBimUserDataVersion = 1;
constexpr GSSize kBimIdSize = 16;

// Reads the element's record; the host's data handle is freed when this goes.
struct UserDataRead {
    explicit UserDataRead(const API_Elem_Head& head)
    {
        // The host call takes a pointer to a non-const head, so it gets a copy and the caller's
        // head stays as it was.
        API_Elem_Head copy = head;
        error = ACAPI_Element_GetUserData(&copy, &record, 0);
    }
    ~UserDataRead() { BMKillHandle(&record.dataHdl); }
    // A copy would hold the same handle and free it a second time.
    UserDataRead(const UserDataRead&) = delete;
    UserDataRead& operator=(const UserDataRead&) = delete;
    GSSize Size() const { return record.dataHdl != nullptr ? BMGetHandleSize(record.dataHdl) : 0; }

    API_ElementUserData record{};
    GSErrCode error;
};

// The bimId in a non-empty record; null when the block is not ours (a shorter block
// than the add-on writes holds no bimId of ours).
GS::Guid StoredBimId(const UserDataRead& read)
{
    GS::Guid bimId;
    // Both tests must hold before 16 bytes are read; a longer block passes too, and its first 16
    // bytes are taken.
    if (read.record.dataVersion == kBimUserDataVersion && read.Size() >= kBimIdSize) {
        std::array<UInt8, 16> bytes;
        std::memcpy(bytes.data(), *read.record.dataHdl, 16);
        bimId.SetBytes(bytes);
    }
    return bimId;
}

}  // namespace

bool HasBimUserData(const API_Elem_Head& head)
{
    UserDataRead read(head);
    if (read.error == APIERR_NOUSERDATA) return false;
    if (read.error != NoError) {
        Log("Error: ACAPI_Element_GetUserData: #%s", GetErrorName(read.error));
        return false;
    }
    return read.Size() > 0;
}

GSErrCode GetBimUserData(const API_Elem_Head& head, GS::Guid& bimId)
{
    // Cleared first, so an error return leaves a null bimId and not the caller's old value.
    bimId = GS::Guid();
    UserDataRead read(head);
    if (read.error == APIERR_NOUSERDATA) {
        DebugPrintf("Debug: Element hasn't BimUserData #%s", APIGuid2GSGuid(head.guid).ToString().c_str());
        return APIERR_NOUSERDATA;
    }
    if (read.error != NoError) {
        Log("Error: ACAPI_Element_GetUserData: #%s", GetErrorName(read.error));
        return read.error;
    }
    if (read.Size() == 0) {
        Log("Error: Element hasn't BimUserData");
        return APIERR_GENERAL;
    }
    bimId = StoredBimId(read);
    return NoError;
}

GSErrCode ReadBimUserData(const API_Elem_Head& head, GS::Guid& bimId, bool& present)
{
    bimId = GS::Guid();
    present = false;
    UserDataRead read(head);
    if (read.error == APIERR_NOUSERDATA) return NoError;
    if (read.error != NoError) {
        Log("Error: ACAPI_Element_GetUserData: #%s", GetErrorName(read.error));
        return read.error;
    }
    // An empty block counts as no user data here, whereas GetBimUserData reports it as
    // APIERR_GENERAL.
    if (read.Size() == 0) return NoError;
    present = true;
    bimId = StoredBimId(read);
    return NoError;
}

GSErrCode SetBimUserData(const API_Elem_Head& head, const GS::Guid& bimId)
{
    API_ElementUserData record{};
    record.dataVersion = kBimUserDataVersion;
    record.platformSign = GS_W_PLATFORM_SIGN;
    GS::HandleGuard handle(BMAllocateHandle(kBimIdSize, ALLOCATE_CLEAR, 0));
    if (handle.Get() == nullptr || BMError() != NoError) {
        Log("Error: BMAllocateHandle: #%s", GetErrorName(BMError()));
        return APIERR_MEMFULL;
    }
    std::memcpy(*handle.Get(), bimId.GetBytes().data(), 16);
    record.dataHdl = handle.Get();
    API_Elem_Head copy = head;
    GSErrCode err = ACAPI_Element_SetUserData(&copy, &record);
    if (err != NoError) Log("Error: ACAPI_Element_SetUserData: #%s", GetErrorName(err));
    return err;
}

GSErrCode DeleteBimUserData(const API_Elem_Head& head)
{
    API_Elem_Head copy = head;
    GSErrCode err = ACAPI_Element_DeleteUserData(&copy);
    // Having nothing to delete counts as success, so the call can be repeated.
    if (err == APIERR_NOUSERDATA) return NoError;
    if (err != NoError) Log("Error: ACAPI_Element_DeleteUserData: #%s", GetErrorName(err));
    return err;
}
