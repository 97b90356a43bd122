// The host functions of the attribute area, on the attribute store.
#include "Attributes.hpp"
#include "Classifications.hpp"
#include "HostFunctions.hpp"
#include "Undo.hpp"

#include "GS/Guid.hpp"
#include "GS/TypedHandles.hpp"
#include "GS/TextHelpers.hpp"

#include <cstring>
#include <string>

namespace Sim {

namespace {

// Label for the change records, such as "create attribute type 2 #5".
std::string Describe(API_AttrTypeID type, Int32 index)
{
    return "attribute type " + std::to_string(type) + " #" + std::to_string(index);
}

// The live attribute a header names by type and index, or the error the host gives.
GSErrCode Locate(API_AttrTypeID type, Int32 index, AttributeTable*& table, SimAttribute*& attribute)
{
    // The order of the tests decides the error: an unknown type gives APIERR_BADPARS, an index
    // without an entry APIERR_BADINDEX, and a deleted entry APIERR_DELETED. On success both
    // pointers lead into the store itself, so writing through them changes the stored attribute.
    table = GetAttributes().Table(type);
    if (table == nullptr) return APIERR_BADPARS;
    attribute = table->At(index);
    if (attribute == nullptr) return APIERR_BADINDEX;
    if (attribute->deleted) return APIERR_DELETED;
    return NoError;
}

void PutName(API_Attr_Head& head, const GS::UniString& name)
{
    // The fixed field in the header is limited to API_AttrNameLen, while the caller's text holder,
    // if there is one, receives the whole name.
    GS::CopyUtf8(name.ToCStr(GS::CC_UTF8), head.name, API_AttrNameLen);
    if (head.uniStringNamePtr != nullptr) *head.uniStringNamePtr = name;
}

// Copies the stored record out, keeping the caller's text holders and filling them.
void FillRecord(const SimAttribute& stored, API_Attribute& out)
{
    // Saved first, since the assignment at the end overwrites the whole record, the caller's
    // pointers included.
    GS::UniString* namePtr = out.header.uniStringNamePtr;
    API_Attribute copy = stored.record;
    const API_AttrTypeID type = out.header.typeID;
    if (type == AttrType::BuildingMaterial()) {
        // The stored record carries no usable text pointers, so the caller's own are put into the
        // copy and filled from the stored texts. A null holder means that text is not wanted.
        copy.buildingMaterial.id = out.buildingMaterial.id;
        copy.buildingMaterial.manufacturer = out.buildingMaterial.manufacturer;
        copy.buildingMaterial.description = out.buildingMaterial.description;
        if (copy.buildingMaterial.id != nullptr) *copy.buildingMaterial.id = stored.id;
        if (copy.buildingMaterial.manufacturer != nullptr) *copy.buildingMaterial.manufacturer = stored.manufacturer;
        if (copy.buildingMaterial.description != nullptr) *copy.buildingMaterial.description = stored.description;
    }
    // Unlike the holders above, this text is newly allocated on each call and the store keeps no
    // pointer to it, so it belongs to the receiver of the record. Null means there is no texture
    // file.
    if (type == AttrType::Surface())
        copy.material.texture.fileLoc = stored.textureFile.IsEmpty() ? nullptr : new GS::UniString(stored.textureFile);
    copy.header.uniStringNamePtr = namePtr;
    PutName(copy.header, stored.name);
    out = copy;
}

// Takes the caller's record into a stored attribute: pointers dropped, texts taken.
void TakeRecord(const API_Attribute& in, SimAttribute& stored)
{
    // Works on a copy so that the caller's record keeps its pointers. Those point to the caller's
    // memory, which may be gone after the call, and must not end up in the store.
    API_Attribute copy = in;
    copy.header.uniStringNamePtr = nullptr;
    // The name lives in stored.name, which the callers set; leaving it here as well would keep a
    // second one that could go stale.
    std::memset(copy.header.name, 0, sizeof copy.header.name);
    const API_AttrTypeID type = in.header.typeID;
    if (type == AttrType::BuildingMaterial()) {
        // A null pointer leaves the stored text as it is. When modifying, that keeps the old text;
        // when creating, the text stays empty.
        if (in.buildingMaterial.id != nullptr) stored.id = *in.buildingMaterial.id;
        if (in.buildingMaterial.manufacturer != nullptr) stored.manufacturer = *in.buildingMaterial.manufacturer;
        if (in.buildingMaterial.description != nullptr) stored.description = *in.buildingMaterial.description;
        copy.buildingMaterial.id = nullptr;
        copy.buildingMaterial.manufacturer = nullptr;
        copy.buildingMaterial.description = nullptr;
    }
    if (type == AttrType::Surface()) {
        // The same rule as for the texts above: null keeps the file already stored.
        if (in.material.texture.fileLoc != nullptr) stored.textureFile = *in.material.texture.fileLoc;
        copy.material.texture.fileLoc = nullptr;
    }
    // Identity belongs to the store: the index is always kept, and so is a guid already given.
    // Only an attribute that has none yet takes the guid in the caller's record.
    const API_Guid keepGuid = stored.record.header.guid;
    const API_AttributeIndex keepIndex = stored.record.header.index;
    stored.record = copy;
    if (!APIGuid2GSGuid(keepGuid).IsNull()) stored.record.header.guid = keepGuid;
    stored.record.header.index = keepIndex;
}

// The line items of line types and fills, taken from their definition.
GSErrCode TakeDefinition(API_AttrTypeID type, const API_Attribute& in, const API_AttributeDef* defs,
                         SimAttribute& stored)
{
    // Only dashed lines carry items; for other line types the definition is not read and the
    // stored dashes stay as they were.
    if (type == AttrType::Linetype() && in.linetype.type == APILine_DashedLine) {
        if (!GS::CopyHandleItems(defs != nullptr ? defs->ltype_dashItems : nullptr, in.linetype.nItems, stored.dashes))
            return APIERR_BADPARS;
    }
    if (type == AttrType::Fill() && in.filltype.subType == APIFill_Vector) {
        if (!GS::CopyHandleItems(defs != nullptr ? defs->fill_lineItems : nullptr, in.filltype.linNumb, stored.fillLines))
            return APIERR_BADPARS;
        // Cleared first, so that modifying a fill without giving lengths does not leave the old
        // ones beside new line items.
        stored.fillLineLengths.clear();
        if (defs != nullptr && defs->fill_lineItems != nullptr && defs->fill_lineLength != nullptr) {
            // The lengths of all lines sit in one run, whose size is the sum of the part counts,
            // so the lines must be copied before. Counts of 2, 0 and 3 make 5 lengths; a negative
            // count adds nothing.
            Int32 parts = 0;
            for (const auto& line : stored.fillLines) parts += line.lPartNumb > 0 ? line.lPartNumb : 0;
            if (!GS::CopyHandleItems(defs->fill_lineLength, parts, stored.fillLineLengths)) return APIERR_BADPARS;
        }
    }
    return NoError;
}

GSErrCode TakeComposite(const API_Attribute& in, const API_AttributeDefExt* defs, SimAttribute& stored)
{
    if (defs == nullptr) return APIERR_BADPARS;
    const Int32 n = in.compWall.nComps;
    // Refused before the number is used as an item count.
    if (n < 0) return APIERR_BADPARS;
    if (!GS::CopyHandleItems(defs->cwall_compItems, n, stored.skins)) return APIERR_BADPARS;
    // There is one line more than there are skins: 3 skins need 4 line items, and a composite with
    // 0 skins still needs 1.
    if (!GS::CopyHandleItems(defs->cwall_compLItems, n + 1, stored.lines)) return APIERR_BADPARS;
    return NoError;
}

// The index of a header that names an attribute by index, or by name when the index is 0.
GSErrCode ResolveIndex(const API_Attr_Head& head, AttributeTable& table, Int32& index)
{
    index = ACAPI_AttributeIndexValue(head.index);
    // A given index wins and the name is not looked at. Whether the index exists is left to
    // Locate.
    if (index != 0) return NoError;
    GS::UniString name;
    if (!RecordName(head, name) || name.IsEmpty()) return APIERR_BADNAME;
    // Names are cut to the limit when they are stored, so the search text must be cut the same way
    // or a long name would never be found. 0 means no match.
    index = table.FindByName(CutToNameLimit(name));
    return index == 0 ? APIERR_BADNAME : NoError;
}

// Layer 1 can be neither modified nor deleted; both functions ask here.
bool IsFirstLayer(API_AttrTypeID type, Int32 index) { return type == AttrType::Layer() && index == 1; }

// Create and create-with-definition share their checks.
GSErrCode CreateAttribute(API_Attribute* attribute, const API_AttributeDef* defs, const API_AttributeDefExt* defsExt)
{
    if (attribute == nullptr) return APIERR_BADPARS;
    const API_AttrTypeID type = attribute->header.typeID;
    AttributeTable* table = GetAttributes().Table(type);
    // Pens exist in the store but cannot be created through this path.
    if (table == nullptr || type == AttrType::Pen()) return APIERR_BADPARS;
    // The extended definition must come with a composite and with nothing else, so either mismatch
    // is refused.
    if ((type == AttrType::Composite()) != (defsExt != nullptr)) return APIERR_BADPARS;
    GS::UniString name;
    if (!RecordName(attribute->header, name) || name.IsEmpty()) return APIERR_BADNAME;
    name = CutToNameLimit(name);
    if (Int32 existing = table->FindByName(name)) {
        // The caller gets the index of the attribute that already holds the name, and can use it
        // without another search.
        attribute->header.index = ACAPI_MakeAttributeIndex(existing);
        return APIERR_ATTREXIST;
    }
    // Built up apart from the store, so an error in the definition leaves nothing behind.
    SimAttribute stored;
    TakeRecord(*attribute, stored);
    stored.name = name;
    GSErrCode err = defsExt != nullptr ? TakeComposite(*attribute, defsExt, stored)
                                       : TakeDefinition(type, *attribute, defs, stored);
    if (err != NoError) return err;
    const Int32 index = GetAttributes().Add(type, std::move(stored));
    if (index == 0) return APIERR_GENERAL;
    attribute->header.index = ACAPI_MakeAttributeIndex(index);
    // Read back from the stored record, so that the caller holds the guid under which the
    // attribute is really kept.
    attribute->header.guid = table->At(index)->record.header.guid;
    // Recorded only after everything has succeeded; a refused call leaves no change record.
    RecordChange("create " + Describe(type, index));
    return NoError;
}

GSErrCode ModifyAttribute(API_Attribute* attribute, const API_AttributeDef* defs, const API_AttributeDefExt* defsExt)
{
    if (attribute == nullptr) return APIERR_BADPARS;
    const API_AttrTypeID type = attribute->header.typeID;
    if ((type == AttrType::Composite()) != (defsExt != nullptr)) return APIERR_BADPARS;
    AttributeTable* table = nullptr;
    SimAttribute* stored = nullptr;
    // Taken by index alone. The name in the header is the new name, so it cannot serve to find the
    // attribute as it does in Get.
    const Int32 index = ACAPI_AttributeIndexValue(attribute->header.index);
    if (GSErrCode err = Locate(type, index, table, stored)) return err;
    if (type == AttrType::Pen()) return APIERR_BADPARS;
    // Comes after Locate, so a bad or deleted index is reported as such before access is judged.
    if (IsFirstLayer(type, index)) return APIERR_NOACCESSRIGHT;
    GS::UniString name;
    if (!RecordName(attribute->header, name) || name.IsEmpty()) return APIERR_BADNAME;
    name = CutToNameLimit(name);
    const Int32 holder = table->FindByName(name);
    // Keeping the own name is allowed: attribute 4 may be modified under its present name, but not
    // under one that attribute 5 holds.
    if (holder != 0 && holder != index) return APIERR_NAMEALREADYUSED;
    // Changes go into a copy that replaces the stored attribute only at the end, so a bad
    // definition leaves the attribute untouched. What the caller does not supply carries over from
    // the old state.
    SimAttribute changed = *stored;
    TakeRecord(*attribute, changed);
    GSErrCode err = NoError;
    if (defsExt != nullptr) err = TakeComposite(*attribute, defsExt, changed);
    else if (defs != nullptr) err = TakeDefinition(type, *attribute, defs, changed);
    if (err != NoError) return err;
    table->Rename(index, name);
    // The copy was made before the renaming and still has the old name; without this line the
    // assignment below would put that name back.
    changed.name = name;
    *stored = std::move(changed);
    RecordChange("modify " + Describe(type, index));
    return NoError;
}

}  // namespace

GSErrCode Impl::ACAPI_Attribute_GetNum(API_AttrTypeID typeID, UInt32* count)
{
    if (count == nullptr) return APIERR_BADPARS;
    AttributeTable* table = GetAttributes().Table(typeID);
    // An unknown type is an error, not a count of 0, and count is left unset.
    if (table == nullptr) return APIERR_BADPARS;
    *count = static_cast<UInt32>(table->Count());
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_Get(API_Attribute* attribute)
{
    if (attribute == nullptr) return APIERR_BADPARS;
    AttributeTable* table = GetAttributes().Table(attribute->header.typeID);
    if (table == nullptr) return APIERR_BADPARS;
    Int32 index = 0;
    // Lets a caller ask by index, or by name with index 0. The record is written only by
    // FillRecord at the end, so an error leaves it as passed in.
    if (GSErrCode err = ResolveIndex(attribute->header, *table, index)) return err;
    SimAttribute* stored = nullptr;
    if (GSErrCode err = Locate(attribute->header.typeID, index, table, stored)) return err;
    FillRecord(*stored, *attribute);
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_GetDef(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDef* defs)
{
    // The definition is overwritten without releasing handles already in it. The new handles hold
    // copies of the stored items, and the caller gives them back through
    // ACAPI_DisposeAttrDefsHdls.
    if (defs == nullptr) return APIERR_BADPARS;
    AttributeTable* table = nullptr;
    SimAttribute* stored = nullptr;
    if (GSErrCode err = Locate(typeID, ACAPI_AttributeIndexValue(index), table, stored)) return err;
    *defs = API_AttributeDef{};
    if (typeID == AttrType::Linetype()) defs->ltype_dashItems = GS::HandleFromItems(stored->dashes);
    if (typeID == AttrType::Fill()) {
        defs->fill_lineItems = GS::HandleFromItems(stored->fillLines);
        // With no lengths stored the handle stays empty, so callers must test it before reading.
        if (!stored->fillLineLengths.empty()) defs->fill_lineLength = GS::HandleFromItems(stored->fillLineLengths);
    }
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_GetDefExt(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDefExt* defs)
{
    if (defs == nullptr) return APIERR_BADPARS;
    AttributeTable* table = nullptr;
    SimAttribute* stored = nullptr;
    if (GSErrCode err = Locate(typeID, ACAPI_AttributeIndexValue(index), table, stored)) return err;
    *defs = API_AttributeDefExt{};
    // For other types the definition comes back empty and the call still succeeds.
    if (typeID == AttrType::Composite()) {
        defs->cwall_compItems = GS::HandleFromItems(stored->skins);
        defs->cwall_compLItems = GS::HandleFromItems(stored->lines);
    }
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_Search(API_Attr_Head* head)
{
    if (head == nullptr) return APIERR_BADPARS;
    AttributeTable* table = GetAttributes().Table(head->typeID);
    if (table == nullptr) return APIERR_BADPARS;
    GS::UniString name;
    if (!RecordName(*head, name) || name.IsEmpty()) return APIERR_BADNAME;
    const Int32 index = table->FindByName(CutToNameLimit(name));
    if (index == 0) return APIERR_BADNAME;
    // Only the index is filled in; for the rest of the record the caller goes on to Get.
    head->index = ACAPI_MakeAttributeIndex(index);
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDef* defs)
{
    return CreateAttribute(attribute, defs, nullptr);
}

GSErrCode Impl::ACAPI_Attribute_CreateExt(API_Attribute* attribute, API_AttributeDefExt* defs)
{
    // Tested here because CreateAttribute takes a null extended definition to mean an ordinary
    // attribute, and would go on to create one.
    if (defs == nullptr) return APIERR_BADPARS;
    return CreateAttribute(attribute, nullptr, defs);
}

GSErrCode Impl::ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDef* defs)
{
    // A composite is refused by this call, since it comes without an extended definition.
    return ModifyAttribute(attribute, defs, nullptr);
}

GSErrCode Impl::ACAPI_Attribute_ModifyExt(API_Attribute* attribute, API_AttributeDefExt* defs)
{
    // As in CreateExt, null must not turn this into an ordinary modification.
    if (defs == nullptr) return APIERR_BADPARS;
    return ModifyAttribute(attribute, nullptr, defs);
}

GSErrCode Impl::ACAPI_Attribute_Delete(const API_Attr_Head* head)
{
    if (head == nullptr) return APIERR_BADPARS;
    AttributeTable* table = nullptr;
    SimAttribute* stored = nullptr;
    const Int32 index = ACAPI_AttributeIndexValue(head->index);
    if (GSErrCode err = Locate(head->typeID, index, table, stored)) return err;
    // The layer test needs an index known to be live, so it follows Locate.
    if (IsFirstLayer(head->typeID, index)) return APIERR_NOACCESSRIGHT;
    table->Delete(index);
    RecordChange("delete " + Describe(head->typeID, index));
    return NoError;
}

GSErrCode Impl::ACAPI_DisposeAttrDefsHdls(API_AttributeDef* defs)
{
    if (defs == nullptr) return APIERR_BADPARS;
    // Counterpart of GetDef. Handles the type did not use are empty and are passed on all the
    // same.
    GS::KillTypedHandle(defs->ltype_dashItems);
    GS::KillTypedHandle(defs->fill_lineItems);
    GS::KillTypedHandle(defs->fill_lineLength);
    return NoError;
}

GSErrCode Impl::ACAPI_DisposeAttrDefsHdlsExt(API_AttributeDefExt* defs)
{
    if (defs == nullptr) return APIERR_BADPARS;
    // Counterpart of GetDefExt, for the skins and the lines between them.
    GS::KillTypedHandle(defs->cwall_compItems);
    GS::KillTypedHandle(defs->cwall_compLItems);
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_GetClassificationItems(const API_Attr_Head* head,
                                                        GS::Array<API_ClassificationPair>* items)
{
    if (head == nullptr || items == nullptr) return APIERR_BADPARS;
    AttributeTable* table = nullptr;
    SimAttribute* stored = nullptr;
    if (GSErrCode err = Locate(head->typeID, ACAPI_AttributeIndexValue(head->index), table, stored)) return err;
    // Cleared only once the attribute is found; on an error the caller's list keeps its content.
    items->Clear();
    // Only item guids are stored with an attribute; the system of each is looked up anew on every
    // call.
    ClassificationStore& classifications = GetClassifications();
    for (const API_Guid& item : stored->classificationItems)
        items->Push(API_ClassificationPair{classifications.SystemOf(item), item});
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_AddClassificationItem(const API_Attr_Head* head, const API_Guid* itemGuid)
{
    if (head == nullptr || itemGuid == nullptr) return APIERR_BADPARS;
    AttributeTable* table = nullptr;
    SimAttribute* stored = nullptr;
    const Int32 index = ACAPI_AttributeIndexValue(head->index);
    if (GSErrCode err = Locate(head->typeID, index, table, stored)) return err;
    ClassificationStore& classifications = GetClassifications();
    const API_Guid system = classifications.SystemOf(*itemGuid);
    // An item that belongs to no known system cannot be assigned, and the attribute stays as it
    // was.
    if (system == APINULLGuid) return APIERR_BADCLASSIFICATION;
    // One item per system: a new item of a system replaces the old one.
    auto& items = stored->classificationItems;
    // erase returns the following element, so the iterator moves on only when nothing was removed.
    // With A1 and B1 stored, adding A2 leaves B1 and A2; adding an item already there moves it to
    // the end without a duplicate.
    for (auto it = items.begin(); it != items.end();)
        it = classifications.SystemOf(*it) == system ? items.erase(it) : it + 1;
    items.push_back(*itemGuid);
    RecordChange("classify " + Describe(head->typeID, index));
    return NoError;
}

}  // namespace Sim
