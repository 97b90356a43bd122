// The "Patterns" section written from the host's fills: at most two families of
// parallel lines, no lines for a solid fill, or a generic pattern for anything else.
#include "AttributeSections.hpp"
#include "AttributeText.hpp"

#include "GS/MemoryHandle.hpp"
#include "Pellam/Log.hpp"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kTolerance = 0.001;

bool Near(double a, double b) { return std::fabs(a - b) < kTolerance; }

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
    if (!(std::fabs(std::fabs(d2 - d1) - kPi / 2) < kTolerance)) return false;
    grids.append(Grid((fill.hAngle + d1) * kDegreesPerRadian, (Near(d1, kPi / 2) ? x : y) * items[0].lFreq * 1000));
    grids.append(Grid((fill.hAngle + d2) * kDegreesPerRadian, (Near(d2, kPi / 2) ? x : y) * items[1].lFreq * 1000));
    return true;
}

}  // namespace

void NormalizeAngle(double& angle)
{
    if (angle < 0) angle += kPi;
    if (angle > kPi) angle -= kPi;
}

Int32 GetFillsJSON(AttributeHandler& handler, Json::Value& patterns, GS::HashSet<API_AttributeIndex>& emptyFills)
{
    for (API_AttributeIndex index : handler.usedFills.ToVector()) {
        const Int32 value = IndexValue(index);
        if (value == 0) {
            Log("Warning: Index is null: 'GetFillsJSON'");
            continue;
        }
        GS::UniString name;
        API_Attribute fill{};
        fill.header.typeID = API_FilltypeID;
        fill.header.index = index;
        fill.header.uniStringNamePtr = &name;
        if (GSErrCode err = ACAPI_Attribute_Get(&fill)) {
            Log("Error: ACAPI_Attribute_Get: 'GetFillsJSON' #%d #%s", value, GetErrorName(err));
            return 12;
        }
        Json::Value object(Json::objectValue);
        object["id"] = value;
        object["name"] = JsonText(name);
        object["hostOrientation"] = "ToView";
        object["target"] = "Drafting";
        Json::Value grids(Json::arrayValue);
        bool generic = true;
        const API_FilltypeType& f = fill.filltype;
        if (f.subType == APIFill_Empty) {
            emptyFills.Add(index);
            continue;
        }
        if (f.subType == APIFill_Solid) {
            generic = false;
        } else if (f.subType == APIFill_Vector && (f.linNumb == 1 || f.linNumb == 2)) {
            AttributeDefGuard guard;
            if (GSErrCode err = ACAPI_Attribute_GetDef(API_FilltypeID, index, &guard.defs)) {
                Log("Error: ACAPI_Attribute_GetDef: 'GetFillsJSON' #%d #%s", value, GetErrorName(err));
                return 12;
            }
            GSHandle items = reinterpret_cast<GSHandle>(guard.defs.fill_lineItems);
            const bool complete = items != nullptr &&
                                  BMGetHandleSize(items) >= static_cast<GSSize>(f.linNumb * sizeof(API_FillLine));
            if (complete) {
                Json::Value lines(Json::arrayValue);
                if (LineFamilies(f, *guard.defs.fill_lineItems, lines)) {
                    generic = false;
                    grids = lines;
                }
            }
        }
        object["patternFillGrids"] = grids;
        if (generic) {
            Json::Value defaults(Json::arrayValue);
            defaults.append(Grid(44.4, 0.00444));
            object["PatternFillGrids"] = defaults;
            object["Name"] = "Generic fill: " + JsonText(name);
        }
        Log("Info: Fill export success: '%s' #%d", LogText(name).c_str(), value);
        patterns.append(object);
    }
    return 0;
}
