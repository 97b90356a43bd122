// The record's bimId on the host element's user data.
#include "BimElement.hpp"

#include "Bim/BimUserData.hpp"

namespace Bim {

GSErrCode BimElement::LoadBimId(bool generate)
{
    bool present = false;
    GS::Guid stored;
    // A record that cannot be read may hold a bimId: a new one would give the
    // element a second identity, so nothing is generated and the error is kept.
    bimIdReadError = ReadBimUserData(head, stored, present);
    if (bimIdReadError != NoError) return bimIdReadError;
    if (present) {
        // A record of another kind leaves the element without a bimId; it never gets a new one.
        if (!stored.IsNull()) {
            bimId = stored;
            bimIdState = kBimIdFromHost;
        }
        return NoError;
    }
    return generate ? GenerateBimId() : NoError;
}

GSErrCode BimElement::GenerateBimId()
{
    const GS::Guid generated = GS::Guid::Generate();
    if (GSErrCode err = SetBimUserData(head, generated)) return err;
    if (!generated.IsNull()) {
        bimId = generated;
        bimIdState = kBimIdStoredNow;
    }
    return NoError;
}

GSErrCode BimElement::AssignBimId(const API_Elem_Head& createdHead)
{
    head = createdHead;
    if (GSErrCode err = SetBimUserData(head, bimId)) return err;
    bimIdState = kBimIdStoredNow;
    complete = true;
    return NoError;
}

}  // namespace Bim
