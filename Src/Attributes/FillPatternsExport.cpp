// The "Patterns" section written from the host's fills: at most two families of
// parallel lines, no lines for a solid fill, or a generic pattern for anything else.
#include "AttributeDefGuards.hpp"
#include "AttributeSections.hpp"
#include "HostAttributeReads.hpp"

#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

#include <cmath>

namespace {

using Units::kDegreesPerRadian;
using Units::kFillAngleTolerance;
using Units::kMillimetresPerMetre;
using Units::kPi;

bool Near(double a, double b) { return std::fabs(a - b) < kFillAngleTolerance; }

Json::Value Grid(double angle, double offset)
{
    Json::Value grid(Json::objectValue);
    grid["angle"] = angle;
    grid["shift"] = 0.0;
    grid["offset"] = offset;
    return grid;
}

// The grids of a vector fill of one or two line families; false when the fill is generic.
bool LineFamilies(const API_FilltypeType& fill, const API_FillLine* items, Json::Value& grids)
{
    double d1 = items[0].lDir;
    NormalizeAngle(d1);
    if (items[0].lPartNumb >= 2) return false;
    if (!Near(d1, 0.0) && !Near(d1, kPi) && !Near(d1, kPi / 2)) return false;
    const double x = fill.hXSpac;
    const double y = fill.hYSpac;
    if (fill.linNumb == 1) {
        // One family: the host's spacing as it stands.
        grids.append(Grid((fill.hAngle + d1) * kDegreesPerRadian, (Near(d1, kPi / 2) ? x : y) * items[0].lFreq));
        return true;
    }
    double d2 = items[1].lDir;
    NormalizeAngle(d2);
    if (items[1].lPartNumb >= 2) return false;
    if (!(std::fabs(std::fabs(d2 - d1) - kPi / 2) < kFillAngleTolerance)) return false;
    grids.append(Grid((fill.hAngle + d1) * kDegreesPerRadian,
                      (Near(d1, kPi / 2) ? x : y) * items[0].lFreq * kMillimetresPerMetre));
    grids.append(Grid((fill.hAngle + d2) * kDegreesPerRadian,
                      (Near(d2, kPi / 2) ? x : y) * items[1].lFreq * kMillimetresPerMetre));
    return true;
}

// The line families of a solid fill (none) or of a vector fill of one or two
// line items; any other fill is generic. Status::Attribute when the host cannot
// give a vector fill's definition.
AddonResult ReadGrids(const API_Attribute& fill, Json::Value& grids, bool& generic)
{
    const API_FilltypeType& f = fill.filltype;
    const Int32 index = IndexValue(fill.header.index);
    if (f.subType == APIFill_Solid) {
        generic = false;
        return Status::OK;
    }
    if (f.subType != APIFill_Vector || (f.linNumb != 1 && f.linNumb != 2)) return Status::OK;
    AttributeDefGuard guard;
    if (GSErrCode err = ACAPI_Attribute_GetDef(API_FilltypeID, fill.header.index, &guard.defs)) {
        Log("Error: ACAPI_Attribute_GetDef: 'GetFillsJSON' #%d #%s", index, GetErrorName(err));
        return Status::Attribute;
    }
    GSHandle items = reinterpret_cast<GSHandle>(guard.defs.fill_lineItems);
    const bool complete =
        items != nullptr && BMGetHandleSize(items) >= static_cast<GSSize>(f.linNumb * sizeof(API_FillLine));
    Json::Value lines(Json::arrayValue);
    if (complete && LineFamilies(f, *guard.defs.fill_lineItems, lines)) {
        generic = false;
        grids = lines;
    }
    return Status::OK;
}

Json::Value PatternObject(const GS::UniString& name, Int32 index, const Json::Value& grids, bool generic)
{
    Json::Value object(Json::objectValue);
    object["id"] = index;
    object["name"] = JsonText(name);
    object["hostOrientation"] = "ToView";
    object["target"] = "Drafting";
    object["patternFillGrids"] = grids;
    if (generic) {
        Json::Value defaults(Json::arrayValue);
        defaults.append(Grid(44.4, 0.00444));
        object["PatternFillGrids"] = defaults;
        object["Name"] = "Generic fill: " + JsonText(name);
    }
    return object;
}

}  // namespace

void NormalizeAngle(double& angle)
{
    if (angle < 0) angle += kPi;
    if (angle > kPi) angle -= kPi;
}

AddonResult GetFillsJSON(AttributeHandler& handler, Json::Value& patterns, GS::HashSet<API_AttributeIndex>& emptyFills)
{
    return WriteRecorded(handler.usedFills, API_FilltypeID, "GetFillsJSON",
                         [&](const API_Attribute& fill, const GS::UniString& name, Int32 index) -> AddonResult {
                             if (fill.filltype.subType == APIFill_Empty) {
                                 emptyFills.Add(fill.header.index);  // travels as -1, written as no object
                                 return Status::OK;
                             }
                             Json::Value grids(Json::arrayValue);
                             bool generic = true;
                             if (AddonResult err = ReadGrids(fill, grids, generic)) return err;
                             patterns.append(PatternObject(name, index, grids, generic));
                             Log("Info: Fill export success: '%s' #%d", LogText(name).c_str(), index);
                             return Status::OK;
                         });
}
