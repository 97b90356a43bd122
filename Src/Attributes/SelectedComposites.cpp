#include "SelectedComposites.hpp"

#include "AttributeText.hpp"
#include "CompositeApplication.hpp"
#include "CurrentSelection.hpp"
#include "Pellam/Base/SelectionReader.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/RequestStatus.hpp"

namespace {

// One entry per selected element of the four kinds that is composite-structured;
// an element that cannot be read is logged and passed over.
Json::Value ListSelectedComposites(AttributeHandler& handler, const GS::Array<API_Neig>& selected)
{
    Json::Value elements(Json::arrayValue);
    for (UIndex i = 0; i < selected.GetSize(); ++i) {
        const API_Guid& guid = selected[i].guid;
        const char* typeText = CompositeElementTypeText(SelectedElementType(guid));
        // A null text marks an element of another kind; testing it first saves reading the whole
        // element.
        if (typeText == nullptr) continue;
        API_Element element{};
        if (!ReadElement(guid, element, "the selected element")) continue;
        API_AttributeIndex composite{};
        // Elements without a composite are dropped before anything is recorded, so they add
        // nothing to the attribute sections.
        if (!GetElementComposite(element, &composite) || IndexValue(composite) < 0) continue;
        handler.AddCompositeIndex(composite);
        Json::Value entry(Json::objectValue);
        entry["Type"] = typeText;
        entry["UniqueId"] = GuidText(guid);
        entry["CompositeIndex"] = IndexValue(composite);
        elements.append(entry);
    }
    return elements;
}

}  // namespace

AddonResult GetSelectedCompositesJSON(AttributeHandler& handler, std::string& text)
{
    const SelectionRead read = ReadSelection();
    const GSErrCode selection = read.error;
    const GS::Array<API_Neig>& selected = read.items;
    if (selection != NoError && selection != APIERR_NOSEL) {
        Log("Error: ACAPI_Selection_Get: %s", GetErrorName(selection));
        return Status::Selection;
    }
    Json::Value document(Json::objectValue);
    document["Elements"] = ListSelectedComposites(handler, selected);
    if (AddonResult err = GetAttributesJSON(handler, document)) {
        Log("Error: the attribute sections of the selected composites cannot be written #%d",
            static_cast<int>(err.Code()));
        return Status::Attribute;
    }
    Json::Value platform(Json::objectValue);
    platform["lang"] = "en";
    platform["platform"] = "archicad";
    document["plainIntelligentObject"] = platform;
    text = WriteJsonWithoutLineEnd(document);
    return Status::OK;
}
