#include "ClassificationWalk.hpp"

#include "Pellam/Base/Log.hpp"

#include <cstring>

namespace Bim {

GSErrCode GetAllClassificationItems(GS::Array<API_ClassificationItem>& items)
{
    // The list is emptied here only, since the recursive function appends. After an error it may
    // hold part of the items.
    items.Clear();
    GS::Array<API_ClassificationSystem> systems;
    if (GSErrCode err = REPORT_API_ERROR(ACAPI_Classification_GetClassificationSystems(&systems),
                                         "ACAPI_Classification_GetClassificationSystems(systems)"))
        return err;
    for (const API_ClassificationSystem& system : systems) {
        GS::Array<API_ClassificationItem> rootItems;
        if (GSErrCode err =
                REPORT_API_ERROR(ACAPI_Classification_GetClassificationSystemRootItems(&system.guid, &rootItems),
                                 "ACAPI_Classification_GetClassificationSystemRootItems(systems[i].guid, rootItems)"))
            return err;
        for (const API_ClassificationItem& root : rootItems) {
            items.Push(root);
            if (GSErrCode err = GatherAllDescendantOfClassification(root, items)) return err;
        }
    }
    return NoError;
}

GSErrCode GatherAllDescendantOfClassification(const API_ClassificationItem& item,
                                              GS::Array<API_ClassificationItem>& items)
{
    GS::Array<API_ClassificationItem> directChildren;
    if (GSErrCode err = REPORT_API_ERROR(ACAPI_Classification_GetClassificationItemChildren(&item.guid, &directChildren),
                                         "ACAPI_Classification_GetClassificationItemChildren(item.guid, directChildren)"))
        return err;
    for (const API_ClassificationItem& child : directChildren) {
        items.Push(child);
        // Going down before the next sibling gives depth-first order: a root A with children B and
        // C, where B has child D, gives A, B, D, C. An item without children ends the recursion.
        if (GSErrCode err = GatherAllDescendantOfClassification(child, items)) return err;
    }
    return NoError;
}

}  // namespace Bim

GSErrCode ReportApiError(GSErrCode error, const char* callText, const char* file, int line)
{
    if (error == NoError) return NoError;
    // Only the part after the last slash is logged: "Src/Bim/X.cpp" becomes "X.cpp". A path
    // without a slash is kept whole, and a null file gives an empty name.
    const char* slash = file != nullptr ? std::strrchr(file, '/') : nullptr;
    const char* name = slash != nullptr ? slash + 1 : (file != nullptr ? file : "");
    Log("Error: %s returned with %s. At: %s:%d", callText, GetErrorName(error), name, line);
    return error;
}
