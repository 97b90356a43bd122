// The record of a host element, and its meta information as the element's custom properties.
#include "BimElement.hpp"

#include "Bim/BimProperty/MetaInfoProperties.hpp"

namespace Bim {

namespace {

// Windows and doors share one kind, as do objects and lamps; head.typeID still tells them apart.
UInt32 KindOfElementType(API_ElemTypeID typeId)
{
    switch (typeId) {
        case API_WallID: return kWallKind;
        case API_SlabID: return kSlabKind;
        case API_RoofID: return kRoofKind;
        case API_WindowID:
        case API_DoorID: return kOpeningKind;
        case API_ObjectID:
        case API_LampID: return kObjectKind;
        default: return kNoKind;
    }
}

}  // namespace

BimElement::BimElement(const API_Elem_Head& hostHead) : BimElement(kNoKind) { ReadFromApiHead(hostHead); }

void BimElement::SetKindFromType() { kind = KindOfElementType(head.typeID); }

void BimElement::ReadFromApiHead(const API_Elem_Head& hostHead)
{
    // The head goes first: the kind, the bimId and the meta information are all looked up through
    // it.
    head = hostHead;
    SetKindFromType();
    // The result can be dropped because LoadBimId keeps it in bimIdReadError; false means reading
    // never writes a new bimId onto the element.
    LoadBimId(false);
    metaInfoReadError = GetElementMetaInfo(head.guid, metaInfo);
}

GSErrCode BimElement::WriteMetaInfo() const
{
    return SetMetaInfoProperties(head.guid, metaInfo);
}

GSErrCode BimElement::StoreMetaInfo(GSErrCode* itemFailure) const
{
    return StoreMetaInfoProperties(head.guid, metaInfo, itemFailure);
}

}  // namespace Bim
