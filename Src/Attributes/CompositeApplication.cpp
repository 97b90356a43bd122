#include "CompositeApplication.hpp"

#include "AttributeText.hpp"
#include "CurrentSelection.hpp"
#include "Pellam/Base/SelectionReader.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <unordered_set>

namespace {

struct CompositeKind {
    const char* text;
    API_ElemTypeID type;
};

// One table serves both lookups below, so text to type and type to text stay the inverse of each
// other when a kind is added.
const CompositeKind kKinds[] = {
    {"wall", API_WallID}, {"slab", API_SlabID}, {"roof", API_RoofID}, {"shell", API_ShellID}};

// Puts the composite structure and the composite into the record and marks both
// in the mask; false for a type without those fields.
bool PutComposite(API_Element& element, API_Element& mask, API_AttributeIndex composite)
{
    switch (element.header.typeID) {
        case API_WallID:
            element.wall.modelElemStructureType = API_CompositeStructure;
            element.wall.composite = composite;
            ACAPI_ELEMENT_MASK_SET(mask, wall, modelElemStructureType);
            ACAPI_ELEMENT_MASK_SET(mask, wall, composite);
            return true;
        case API_SlabID:
            element.slab.modelElemStructureType = API_CompositeStructure;
            element.slab.composite = composite;
            ACAPI_ELEMENT_MASK_SET(mask, slab, modelElemStructureType);
            ACAPI_ELEMENT_MASK_SET(mask, slab, composite);
            return true;
        // Shells share the roof fields and the roof mask here, and GetElementComposite reads them
        // the same way; the two switches have to stay in step.
        case API_RoofID:
        case API_ShellID:
            element.roof.modelElemStructureType = API_CompositeStructure;
            element.roof.composite = composite;
            ACAPI_ELEMENT_MASK_SET(mask, roof, modelElemStructureType);
            ACAPI_ELEMENT_MASK_SET(mask, roof, composite);
            return true;
        default:
            return false;
    }
}

class CompositeChange {
public:
    explicit CompositeChange(API_AttributeIndex composite) : composite(composite) {}

    // A composite-structured element gets the composite; the one it had is
    // remembered as replaced. Other structures are left alone.
    GSErrCode Apply(API_Element& element)
    {
        API_AttributeIndex current{};
        // An element that is skipped counts as success, so the calling loops go on to the next
        // one. A negative index is neither recorded nor overwritten.
        if (!GetElementComposite(element, &current) || IndexValue(current) < 0) return NoError;
        // The old index has to be taken before PutComposite overwrites it in the element. In the
        // second pass this insert adds nothing, because Replaced has already found the index in
        // the set.
        replaced.insert(IndexValue(current));
        API_Element mask{};
        ACAPI_ELEMENT_MASK_CLEAR(mask);
        mask.header.typeID = element.header.typeID;
        if (!PutComposite(element, mask, composite)) return NoError;
        if (GSErrCode err = ACAPI_Element_Change(&element, &mask, nullptr, 0, true)) {
            Log("Error: ACAPI_Element_Change: %s #%s", GuidText(element.header.guid).c_str(), GetErrorName(err));
            return err;
        }
        return NoError;
    }

    bool Replaced(const API_Element& element) const
    {
        API_AttributeIndex current{};
        return GetElementComposite(element, &current) && replaced.count(IndexValue(current)) != 0;
    }
    bool ReplacedNone() const { return replaced.empty(); }

private:
    API_AttributeIndex composite;
    std::unordered_set<Int32> replaced;
};

}  // namespace

// The comparison is exact and case-sensitive: "wall" gives API_WallID, "Wall" gives
// API_ZombieElemID.
API_ElemTypeID CompositeElementType(const std::string& text)
{
    for (const CompositeKind& kind : kKinds)
        if (text == kind.text) return kind.type;
    return API_ZombieElemID;
}

const char* CompositeElementTypeText(API_ElemTypeID type)
{
    for (const CompositeKind& kind : kKinds)
        if (type == kind.type) return kind.text;
    return nullptr;
}

// For the four known types the index is written even when the result is false, so a caller may use
// it only after a true result. For other types it is left untouched.
bool GetElementComposite(const API_Element& element, API_AttributeIndex* composite)
{
    switch (element.header.typeID) {
        case API_WallID:
            *composite = element.wall.composite;
            return element.wall.modelElemStructureType == API_CompositeStructure;
        case API_SlabID:
            *composite = element.slab.composite;
            return element.slab.modelElemStructureType == API_CompositeStructure;
        case API_RoofID:
        case API_ShellID:
            *composite = element.roof.composite;
            return element.roof.modelElemStructureType == API_CompositeStructure;
        default:
            return false;
    }
}

AddonResult SetDefaultComposite(API_ElemTypeID type, API_AttributeIndex composite)
{
    API_Element defaults{};
    defaults.header.typeID = type;
    if (GSErrCode err = ACAPI_Element_GetDefaults(&defaults, nullptr)) {
        Log("Error: ACAPI_Element_GetDefaults: %s", GetErrorName(err));
        return Status::ElementDatabase;
    }
    API_Element mask{};
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    if (!PutComposite(defaults, mask, composite)) {
        Log("Error: the tool of element type %d takes no composite", static_cast<int>(type));
        return Status::ElementDatabase;
    }
    if (GSErrCode err = ACAPI_Element_ChangeDefaults(&defaults, nullptr, &mask)) {
        Log("Error: ACAPI_Element_ChangeDefaults: %s", GetErrorName(err));
        return Status::ElementDatabase;
    }
    API_ToolBoxItem tool{type, APIVarId_Generic};
    if (GSErrCode err = ACAPI_Environment(APIEnv_SetToolBoxID, &tool, nullptr, nullptr)) {
        Log("Error: APIEnv_SetToolBoxID: %s", GetErrorName(err));
        return Status::Toolbox;
    }
    return Status::OK;
}

GSErrCode ChangeSelectedComposites(API_ElemTypeID type, API_AttributeIndex composite, bool similar)
{
    const SelectionRead read = ReadSelection();
    const GSErrCode selection = read.error;
    const GS::Array<API_Neig>& selected = read.items;
    if (selection != NoError && selection != APIERR_NOSEL) {
        Log("Error: ACAPI_Selection_Get: %s", GetErrorName(selection));
        return APIERR_NOSEL;
    }
    CompositeChange change(composite);
    for (UIndex i = 0; i < selected.GetSize(); ++i) {
        if (SelectedElementType(selected[i].guid) != type) continue;
        API_Element element{};
        if (!ReadElement(selected[i].guid, element, "the selected element")) continue;
        if (GSErrCode err = change.Apply(element)) return err;
    }
    if (!similar || change.ReplacedNone()) return NoError;

    const API_ElemType listType{type, APIVarId_Generic, APINULLGuid};
    GS::Array<API_Guid> similarElements;
    if (GSErrCode err = ACAPI_Element_GetElemList(&listType, &similarElements, APIFilt_IsEditable | APIFilt_OnVisLayer,
                                                  &APINULLGuid)) {
        Log("Error: ACAPI_Element_GetElemList: %s", GetErrorName(err));
        return err;
    }
    for (UIndex i = 0; i < similarElements.GetSize(); ++i) {
        API_Element element{};
        if (!ReadElement(similarElements[i], element, "the element")) continue;
        if (!change.Replaced(element)) continue;
        if (GSErrCode err = change.Apply(element)) return err;
    }
    return NoError;
}
