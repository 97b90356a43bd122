// Host fills built from pattern objects, the empty fill of the id -1, and the
// standard grid patterns of the composite import.
#include "AttributeDefGuards.hpp"
#include "AttributeResults.hpp"
#include "AttributeSections.hpp"
#include "AttributeText.hpp"

#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Units::kFillAngleTolerance;
using Units::kPi;

constexpr UInt32 kFillUsage = APIFill_ForWalls | APIFill_ForPolys | APIFill_ForSections;
constexpr CreateLines kFillLines{"Fill", "import", false};
constexpr CreateLines kEmptyFillLines{"Empty fill", "create", false};

// Both ends are excluded, so an angle or ratio exactly on a limit falls through to a later branch.
bool Between(double a, double low, double high) { return a > low && a < high; }

// A fill before creation: its record and the directions of its line items.
struct FillDraft {
    API_Attribute record{};
    std::vector<double> directions;
    const char* bitmap = "0102040810204080";
};

// The stand-by for grids that cannot be drawn as one family or two perpendicular ones: a single
// family of direction 0, turned by the fill's own angle of 45 degrees.
void MakeGeneric(FillDraft& draft)
{
    API_FilltypeType& f = draft.record.filltype;
    f.subType = APIFill_Vector;
    f.hAngle = kPi / 4;
    f.hXSpac = 0.004;
    f.hYSpac = 0.004;
    draft.directions = {0.0};
    draft.bitmap = "0102040810204080";
}

// Expects an angle from 0 to pi, as ReadGrid leaves it. The offset goes into both spacings, so it
// holds whichever of the two directions the line item gets.
void MakeOneLine(FillDraft& draft, double angle, double offset)
{
    API_FilltypeType& f = draft.record.filltype;
    f.subType = APIFill_Vector;
    // The fill's angle and the item's direction add up to the requested angle, with the direction
    // kept to 0 or 90 degrees. For 135 degrees the fill is turned by 45 and the item by 90; for 30
    // degrees they are 30 and 0.
    f.hAngle = angle < kPi / 2 ? angle : angle - kPi / 2;
    f.hXSpac = offset;
    f.hYSpac = offset;
    draft.directions = {angle < kPi / 2 ? 0.0 : kPi / 2};
    // The bitmap follows the nearest of four directions, in bands 45 degrees wide: 22.5 to 67.5,
    // 67.5 to 112.5 and 112.5 to 157.5. The last branch takes the angles near 0 and 180 and those
    // exactly on a limit.
    if (Between(angle, kPi / 8, 3 * kPi / 8)) draft.bitmap = "0102040810204080";
    else if (Between(angle, 3 * kPi / 8, 5 * kPi / 8)) draft.bitmap = "0808080808080808";
    else if (Between(angle, 5 * kPi / 8, 7 * kPi / 8)) draft.bitmap = "8040201008040201";
    else draft.bitmap = "00000000FF000000";
}

void MakeTwoLines(FillDraft& draft, double a1, double offset1, double a2, double offset2)
{
    if (std::fabs(std::fabs(a2 - a1) - kPi / 2) > kFillAngleTolerance) {
        MakeGeneric(draft);
        return;
    }
    if (std::fabs(a1 - kPi) < kFillAngleTolerance) a1 = 0.0;
    if (std::fabs(a2 - kPi) < kFillAngleTolerance) a2 = 0.0;
    API_FilltypeType& f = draft.record.filltype;
    f.subType = APIFill_Vector;
    const bool firstSmaller = a1 <= a2;
    f.hAngle = firstSmaller ? a1 : a2;
    f.hYSpac = firstSmaller ? offset1 : offset2;
    f.hXSpac = firstSmaller ? offset2 : offset1;
    draft.directions = {0.0, kPi / 2};
    const double r = f.hXSpac / f.hYSpac;
    if (Between(a1, kPi / 8, 3 * kPi / 8) || Between(a1, 5 * kPi / 8, 7 * kPi / 8)) {
        draft.bitmap = r > 1.6 ? "5122548815224588" : (r < 0.7 ? "4522158854225188" : "4122140814224180");
    } else if (r > 3.4) {
        draft.bitmap = "80FF80FF80FF80FF";
    } else if (r > 1.7) {
        draft.bitmap = "808080FF808080FF";
    } else if (r < 0.3) {
        draft.bitmap = "AAAAAAAAAAAAAAFF";
    } else if (r < 0.7) {
        draft.bitmap = "88888888888888FF";
    } else {
        draft.bitmap = "80808080808080FF";
    }
}

AddonResult ReadGrid(const Json::Value& grid, double& angle, double& offset)
{
    if (AddonResult err = JsonGetReal(grid, "offset", &offset, true)) return err;
    if (AddonResult err = JsonGetAngle(grid, "angle", &angle, true)) return err;
    NormalizeAngle(angle);
    return Status::OK;
}

// Needs 16 hex digits, two for each byte: byte 1 comes from characters 2 and 3. The texts come
// from the literals in the draft functions, so std::stoul meets no other characters.
void SetBitmap(const char* hex, UInt8* bytes)
{
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<UInt8>(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
}

// The fill's kind, spacing, angle, line directions and bitmap from its
// "patternFillGrids": none, one or two grids; anything else is the generic fill.
AddonResult ShapeFromGrids(const Json::Value& grids, FillDraft& draft)
{
    if (!grids.isArray()) {
        MakeGeneric(draft);
        return Status::OK;
    }
    if (grids.empty()) {
        draft.record.filltype.subType = APIFill_Solid;
        draft.record.filltype.percent = 1.0;
        draft.bitmap = "AA55AA55AA55AA55";
        return Status::OK;
    }
    double a1 = 0.0, offset1 = 0.0;
    if (AddonResult err = ReadGrid(grids[0], a1, offset1)) return err;
    if (grids.size() == 1) {
        MakeOneLine(draft, a1, offset1);
    } else if (grids.size() == 2) {
        double a2 = 0.0, offset2 = 0.0;
        if (AddonResult err = ReadGrid(grids[1], a2, offset2)) return err;
        MakeTwoLines(draft, a1, offset1, a2, offset2);
    } else {
        MakeGeneric(draft);
    }
    return Status::OK;
}

// The line items of the draft's directions (each of frequency 1) into the
// definition, and the bitmap into the record.
AddonResult MakeLineItems(FillDraft& draft, API_AttributeDef& defs)
{
    if (!draft.directions.empty()) {
        const size_t n = draft.directions.size();
        GSHandle items = BMAllocateHandle(static_cast<GSSize>(n * sizeof(API_FillLine)), ALLOCATE_CLEAR, 0);
        if (items == nullptr)
            return Refuse("Error: cannot allocate memory for Fill / OffsettedLines.", Status::MemoryFull);
        defs.fill_lineItems = reinterpret_cast<API_FillLine**>(items);
        for (size_t i = 0; i < n; ++i) {
            (*defs.fill_lineItems)[i].lFreq = 1.0;
            (*defs.fill_lineItems)[i].lDir = draft.directions[i];
        }
        draft.record.filltype.linNumb = static_cast<Int32>(n);
    }
    SetBitmap(draft.bitmap, draft.record.filltype.bitPat);
    return Status::OK;
}

}  // namespace

AddonResult ImportPattern(AttributeHandler& handler, const Json::Value& pattern)
{
    if (!pattern.isObject()) return Refuse("Error: Pattern is not a json object.");
    GS::UniString name;
    if (AddonResult err = JsonGetUniString(pattern, "name", &name, true)) return err;
    name = CutToAttributeName(name);
    FillDraft draft;
    draft.record.header.typeID = API_FilltypeID;
    draft.record.header.flags = kFillUsage;
    SetAttributeName(draft.record.header, name);
    if (AddonResult err = ShapeFromGrids(pattern["patternFillGrids"], draft)) return err;

    AttributeDefGuard guard;
    if (AddonResult err = MakeLineItems(draft, guard.defs)) return err;
    Int32 id = 0;
    if (AddonResult err = JsonGetInt(pattern, "id", &id, true)) return err;
    const GSErrCode err = ACAPI_Attribute_Create(&draft.record, &guard.defs);
    if (AddonResult result = LogCreateResult(err, kFillLines, name, id, draft.record.header.index)) return result;
    handler.fillMap.Add(id, draft.record.header.index);
    return Status::OK;
}

AddonResult CreateEmptyFill(AttributeHandler& handler)
{
    GS::UniString name("Generic Fill: empty");
    API_Attribute fill{};
    fill.header.typeID = API_FilltypeID;
    fill.header.flags = kFillUsage;
    fill.filltype.subType = APIFill_Empty;
    SetAttributeName(fill.header, name);
    AttributeDefGuard guard;
    const GSErrCode err = ACAPI_Attribute_Create(&fill, &guard.defs);
    if (AddonResult result = LogCreateResult(err, kEmptyFillLines, name, std::nullopt, fill.header.index))
        return result;
    handler.fillMap.Add(-1, fill.header.index);
    return Status::OK;
}

AddonResult ImportPatterns(AttributeHandler& handler, const Json::Value& section)
{
    if (!section.isArray()) return Refuse("Error: Patterns section is not an array.");
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (AddonResult err = ImportPattern(handler, section[i])) return err;
    return CreateEmptyFill(handler);
}

// Sends the fixed patterns through ImportPattern as if they came from a request, so they also
// enter fillMap under the ids 1 to 15.
void AttributeHandler::CreateStandardPatterns()
{
    struct Standard {
        Int32 id;
        const char* name;
        std::vector<std::pair<int, int>> grids;  // angle in degrees, offset
    };
    static const Standard standards[] = {
        {1, "tv-grid-small", {{0, 1}, {90, 1}}},       {2, "tv-grid-medium", {{0, 3}, {90, 3}}},
        {3, "tv-grid-large", {{0, 6}, {90, 6}}},       {4, "tv-cross-small", {{45, 1}, {135, 1}}},
        {5, "tv-cross-medium", {{45, 3}, {135, 3}}},   {6, "tv-cross-large", {{45, 6}, {135, 6}}},
        {7, "tv-vertical-small", {{90, 1}}},           {8, "tv-vertical-medium", {{90, 3}}},
        {9, "tv-vertical-large", {{90, 6}}},           {10, "tv-horizontal-small", {{0, 1}}},
        {11, "tv-horizontal-medium", {{0, 3}}},        {12, "tv-horizontal-large", {{0, 6}}},
        {13, "tv-diagonal-small", {{45, 1}}},          {14, "tv-diagonal-medium", {{45, 3}}},
        {15, "tv-diagonal-large", {{45, 6}}},
    };
    // Makes a repeated call harmless once at least one name is in the table.
    if (!patternNames.IsEmpty()) return;
    for (const Standard& s : standards) {
        const GS::UniString name(s.name);
        if (patternNames.ContainsName(name)) continue;
        Json::Value pattern(Json::objectValue);
        pattern["id"] = s.id;
        pattern["name"] = s.name;
        pattern["hostOrientation"] = "ToView";
        pattern["target"] = "Drafting";
        Json::Value grids(Json::arrayValue);
        for (const auto& g : s.grids) {
            Json::Value grid(Json::objectValue);
            grid["angle"] = g.first;
            grid["offset"] = g.second;
            grids.append(grid);
        }
        pattern["patternFillGrids"] = grids;
        // A pattern that fails is left out of the names and the loop goes on. If all fail, the
        // table stays empty and a later call tries again.
        if (ImportPattern(*this, pattern) == Status::OK) patternNames.Add(MakeIndex(s.id), name);
    }
}
