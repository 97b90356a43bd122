#include "AttributeFixture.hpp"

#include "Pellam/Base/Log.hpp"

#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;

class AttributeSectionsTest : public AttributeFixture {
protected:
    // A fresh host of the same version with the add-on attached, and a fresh handler.
    void RestartHost()
    {
        // The old host has to be gone before the next is built; the assignment alone would
        // construct the new one while the old still exists.
        host.reset();
        host = std::make_unique<Sim::Host>(API_HostVersion);
        ASSERT_TRUE(Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_test.apx"));
        // The handler's recorded indices and maps belong to the old host and mean nothing in the
        // new one.
        handler = AttributeHandler();
        ClearLog();
    }

    AddonResult Import(const Json::Value& a, AttributeHandler& h)
    {
        return h.ImportAttributes(a["Composites"], a["BuildingMaterials"], a["Surfaces"], a["Patterns"], a["Layers"],
                                  false);
    }

    // The sections with host indices replaced by the names they stand for, so two
    // hosts' exports compare; GUIDs differ between hosts and are left out.
    static Json::Value Normalized(const Json::Value& a)
    {
        // The names are collected from the untouched input, because the loops below strip the ids
        // from the copy.
        std::map<int, std::string> fills, surfaces, materials;
        for (const auto& p : a["Patterns"]) fills[p["id"].asInt()] = p["name"].asString();
        // Empty fills are not listed in Patterns, so -1 needs its name here. Without it the map
        // lookup would yield an empty string, the same as for an unknown id.
        fills[-1] = "(empty fill)";
        for (const auto& s : a["Surfaces"]) surfaces[s["index"].asInt()] = s["Name"].asString();
        for (const auto& m : a["BuildingMaterials"]) materials[m["index"].asInt()] = m["name"].asString();
        Json::Value out = a;
        for (auto& p : out["Patterns"]) p.removeMember("id");
        for (auto& s : out["Surfaces"]) {
            s.removeMember("index");
            s["SurfacePatternID"] = fills[s["SurfacePatternID"].asInt()];
        }
        for (auto& m : out["BuildingMaterials"]) {
            m.removeMember("index");
            m["cutPatternID"] = fills[m["cutPatternID"].asInt()];
            m["surfaceIndex"] = surfaces[m["surfaceIndex"].asInt()];
        }
        for (auto& c : out["Composites"]) {
            c.removeMember("index");
            // Components of other kinds carry no material, and assigning to the key would add one
            // to them.
            for (auto& k : c["components"])
                if (k["type"] == "BuildingMaterial") k["materialIndex"] = materials[k["materialIndex"].asInt()];
        }
        for (auto& l : out["Layers"]) {
            l.removeMember("index");
            l.removeMember("archicadId");
        }
        return out;
    }

    // What the peer does with the sections: it sends surfaces back with the reader's
    // keys, which differ from the writer's. Everything else goes back as written.
    static void SurfacesAsThePeerSendsThem(Json::Value& a)
    {
        // Each surface is rebuilt from the listed keys alone, so a field that the writer adds must
        // be added here before it can reach the import.
        for (auto& s : a["Surfaces"]) {
            Json::Value r(Json::objectValue);
            r["index"] = s["index"];
            r["name"] = s["Name"];
            r["ambientReflection"] = s["AmbientReflection"];
            r["diffuseReflection"] = s["DiffuseReflection"];
            r["emissionAttenuation"] = s["EmissionAttenuation"];
            r["shine"] = s["Shine"];
            r["specularReflection"] = s["SpecularReflection"];
            r["transparency"] = s["Transparency"];
            r["transparencyAttenuation"] = s["TransparencyAttenuation"];
            r["surfacePatternID"] = s["SurfacePatternID"];
            for (const char* key : {"SurfaceColor", "SpecularColor", "EmissionColor"}) {
                Json::Value c(Json::objectValue);
                c["red"] = s[key]["Red"];
                c["green"] = s[key]["Green"];
                c["blue"] = s[key]["Blue"];
                std::string lower = key;
                // Lowers the first letter only: "SurfaceColor" becomes "surfaceColor".
                lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
                r[lower] = c;
            }
            // Replaced last, since all the reads above need the writer's keys.
            s = r;
        }
    }

    // A project with every kind of attribute in use.
    void MakeProject()
    {
        Store().AddStandardAttributes();
        const Int32 empty = Store().Fills().FindByName(GS::UniString(u"Empty Fill"));
        API_FillLine line{};
        line.lFreq = 1.0;
        line.lDir = kPi / 2;
        const Int32 hatch = Store().AddFill(u"Hatch \u00E9", APIFill_Vector, {line}, 0.002, 0.002, kPi / 4);
        // A surface on the empty fill makes the export use the -1 reference.
        const Int32 glass = Store().AddSurface(u"Glass", empty);
        Store().Surfaces().At(glass)->record.material.surfaceRGB = API_RGBColor{0.2, 0.4, 0.6};
        Store().Surfaces().At(glass)->record.material.transpPc = 80;
        Sim::AttributeStore::BuildingMaterialValues v;
        // The material refers to the hatch and the glass, so recording the composite alone is
        // enough to bring a surface and a pattern into the export.
        v.cutFill = hatch;
        v.cutMaterial = glass;
        v.cutFillPen = 3;
        v.cutFillBackgroundPen = 0;
        v.orientation = APIBMat_FitToSkin;
        v.id = u"G-1";
        v.description = u"Tinted \"float\" glass";
        v.density = 2500;
        v.embodiedCarbon = 1.5;
        const Int32 bm = Store().AddBuildingMaterial(u"Glass \u2013 tinted", v);
        const Int32 dashed = Store().AddDashedLinetype(u"Dash", 5.0, {{2.0, 1.0}, {1.0, 1.0}});
        // Three skins take four lines: the two outer faces and the two boundaries between skins.
        // Materials 1 and 2 come from the standard attributes, which makes three building
        // materials in the export.
        composite = Store().AddComposite(
            u"Glazed wall", APICWall_ForWall | APICWall_ForShell,
            {{ACAPI_MakeAttributeIndex(bm), 1, APICWallComp_Finish, 0.01},
             {ACAPI_MakeAttributeIndex(1), 1, APICWallComp_Core, 0.2},
             {ACAPI_MakeAttributeIndex(2), 1, 0, 0.003}},
            {{ACAPI_MakeAttributeIndex(1), 1, 0, {0, 0}}, {ACAPI_MakeAttributeIndex(dashed), 5, 0, {0, 0}},
             {ACAPI_MakeAttributeIndex(1), 1, 0, {0, 0}}, {ACAPI_MakeAttributeIndex(dashed), 2, 0, {0, 0}}});
        walls = Store().AddLayer(u"Walls", APILay_Locked, 3);
    }

    // Set by MakeProject and zero until then. Both are indices in the host where the project was
    // made, so they must be recorded before RestartHost.
    Int32 composite = 0;
    Int32 walls = 0;
};

TEST_F(AttributeSectionsTest, AnExportWithoutAttributesHasFiveEmptySections)
{
    Json::Value a;
    ASSERT_EQ(GetAttributesJSON(handler, a), Status::OK);
    EXPECT_EQ(WriteJson(a),
              "{\"BuildingMaterials\":[],\"Composites\":[],\"Layers\":[],\"Patterns\":[],\"Surfaces\":[]}\n");
}

TEST_F(AttributeSectionsTest, RecordingIgnoresZeroAndRepeats)
{
    const Int32 a = Store().AddSurface(u"A", 0);
    const Int32 b = Store().AddSurface(u"B", 0);
    for (Int32 i : {0, b, a, b, 0}) handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(i));
    Json::Value out;
    ASSERT_EQ(GetAttributesJSON(handler, out), Status::OK);
    ASSERT_EQ(out["Surfaces"].size(), 2u);
    EXPECT_EQ(out["Surfaces"][0]["Name"].asString(), "B");
    EXPECT_EQ(out["Surfaces"][1]["Name"].asString(), "A");
}

TEST_F(AttributeSectionsTest, ReferencesToEmptyFillsTravelAsMinusOne)
{
    const Int32 solid = Store().AddFill(u"Solid", APIFill_Solid);
    const Int32 empty = Store().AddFill(u"Empty", APIFill_Empty);
    const Int32 emptySurface = Store().AddSurface(u"On empty", empty);
    const Int32 solidSurface = Store().AddSurface(u"On solid", solid);
    Sim::AttributeStore::BuildingMaterialValues v;
    v.cutFill = empty;
    v.cutMaterial = solidSurface;
    handler.AddBuildingMaterialIndex(ACAPI_MakeAttributeIndex(Store().AddBuildingMaterial(u"M", v)));
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(emptySurface));
    Json::Value out;
    ASSERT_EQ(GetAttributesJSON(handler, out), Status::OK);
    EXPECT_EQ(out["BuildingMaterials"][0]["cutPatternID"].asInt(), -1);
    EXPECT_EQ(out["Surfaces"][0]["SurfacePatternID"].asInt(), -1);
    EXPECT_EQ(out["Surfaces"][1]["SurfacePatternID"].asInt(), solid);  // recorded by the material's writer
    ASSERT_EQ(out["Patterns"].size(), 1u);
    EXPECT_EQ(out["Patterns"][0]["id"].asInt(), solid);
}

TEST_F(AttributeSectionsTest, AFailingWriterStoresNoSection)
{
    const Int32 surface = Store().AddSurface(u"Paint", 0);
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(surface));
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_GENERAL, 1);
    Json::Value out(Json::objectValue);
    EXPECT_EQ(GetAttributesJSON(handler, out), Status::Attribute);
    EXPECT_TRUE(out.empty());
}

// An index the host has no attribute for (never made, or deleted) leaves that
// attribute out of its section with a line; the rest is written.
TEST_F(AttributeSectionsTest, AnIndexOfNoAttributeIsLeftOutOfItsSection)
{
    const Int32 kept = Store().AddSurface(u"Kept", 0);
    const Int32 gone = Store().AddSurface(u"Gone", 0);
    ASSERT_TRUE(Store().Surfaces().Delete(gone));
    handler.AddCompositeIndex(ACAPI_MakeAttributeIndex(5));
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(gone));
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(kept));
    handler.AddSurfaceIndex(ACAPI_MakeAttributeIndex(77));
    Json::Value out(Json::objectValue);
    ASSERT_EQ(GetAttributesJSON(handler, out), Status::OK) << LogText();
    EXPECT_EQ(out["Composites"].size(), 0u);
    ASSERT_EQ(out["Surfaces"].size(), 1u);
    EXPECT_EQ(out["Surfaces"][0]["Name"].asString(), "Kept");
    const std::string line = "Warning: Attribute is not exported, the host has none of that index: ";
    EXPECT_TRUE(LogContains(line + "'GetCompositesJSON' #5 #APIERR_BADINDEX")) << LogText();
    EXPECT_TRUE(LogContains(line + "'GetSurfacesJSON' #" + std::to_string(gone) + " #APIERR_DELETED"));
    EXPECT_TRUE(LogContains(line + "'GetSurfacesJSON' #77 #APIERR_BADINDEX"));
}

TEST_F(AttributeSectionsTest, ImportNeedsItsSectionsAndResolvesDefaults)
{
    Json::Value noPatterns = Parse(R"({"Composites":[],"BuildingMaterials":[],"Surfaces":[]})");
    EXPECT_EQ(Import(noPatterns, handler), Status::JsonFormat);
    EXPECT_TRUE(Out().ReportContains("Error: Patterns section is not an array."));
    EXPECT_EQ(Store().Fills().Count(), 0);  // not even the empty fill
    EXPECT_EQ(Import(Json::Value(), handler), Status::JsonFormat);

    Json::Value noLayers = Parse(R"({"Composites":[],"BuildingMaterials":[],"Surfaces":[],"Patterns":[]})");
    ASSERT_EQ(Import(noLayers, handler), Status::OK);
    EXPECT_EQ(Idx(handler.GetLayerIndex(4)), 1);
    EXPECT_EQ(Idx(handler.GetCompositeIndex(4)), 0);
    EXPECT_EQ(Idx(handler.GetBuildingMaterialIndex(4)), 0);
    EXPECT_EQ(Idx(handler.GetSurfaceIndex(4)), 0);
    EXPECT_EQ(Idx(handler.GetFillIndex(4)), 0);
    EXPECT_NE(Idx(handler.GetFillIndex(-1)), 0);
}

// Exported from one host, imported into an empty host with the same pens, exported
// again: the same sections, index for index through the maps, the host's first
// layer as the receiver's first layer. What the format changes on purpose is
// pinned beside it: the peer sends surfaces in the reader's form.
TEST_F(AttributeSectionsTest, RoundTripGivesTheSameSections)
{
    MakeProject();
    handler.AddLayerIndex(ACAPI_MakeAttributeIndex(1));
    handler.AddLayerIndex(ACAPI_MakeAttributeIndex(walls));
    handler.AddCompositeIndex(ACAPI_MakeAttributeIndex(composite));
    Json::Value first;
    ASSERT_EQ(GetAttributesJSON(handler, first), Status::OK) << LogText();
    ASSERT_EQ(first["Composites"].size(), 1u);
    ASSERT_EQ(first["BuildingMaterials"].size(), 3u);
    ASSERT_EQ(first["Patterns"].size(), 2u);  // the solid fill and the hatch; the empty fill travels as -1

    RestartHost();
    Store().AddStandardPens();
    Json::Value sent = ParseJson(WriteJson(first), false);
    SurfacesAsThePeerSendsThem(sent);
    ASSERT_EQ(Import(sent, handler), Status::OK) << Out().ReportText() << LogText();
    AttributeHandler exporter;
    for (const auto& l : first["Layers"]) exporter.AddLayerIndex(handler.GetLayerIndex(l["index"].asInt()));
    for (const auto& c : first["Composites"]) exporter.AddCompositeIndex(handler.GetCompositeIndex(c["index"].asInt()));
    Json::Value second;
    ASSERT_EQ(GetAttributesJSON(exporter, second), Status::OK) << LogText();

    EXPECT_EQ(Normalized(second), Normalized(first)) << WriteJson(Normalized(second)) << WriteJson(Normalized(first));
    // The sender's first layer is the receiver's first layer; no "ArchiCAD" layer is made.
    EXPECT_EQ(Idx(handler.GetLayerIndex(1)), 1);
    EXPECT_EQ(Store().Layers().FindByName(GS::UniString("ArchiCAD")), 0);
    EXPECT_TRUE(LogContains("Info: Layer is the host's first layer: 'ArchiCAD' #1 -> 1"));
    // Names stay whole Unicode on every road.
    EXPECT_NE(Store().BuildingMaterials().FindByName(GS::UniString(u"Glass \u2013 tinted")), 0);
    EXPECT_NE(Store().Fills().FindByName(GS::UniString(u"Hatch \u00E9")), 0);
}

TEST_F(AttributeSectionsTest, RoundTripChangesTwoLineAndGenericFillsOnPurpose)
{
    API_FillLine h{}, v{}, odd{};
    h.lFreq = v.lFreq = odd.lFreq = 1.0;
    v.lDir = kPi / 2;
    odd.lDir = kPi / 6;
    handler.AddFillIndex(ACAPI_MakeAttributeIndex(Store().AddFill(u"Grid", APIFill_Vector, {h, v}, 0.005, 0.005)));
    handler.AddFillIndex(ACAPI_MakeAttributeIndex(Store().AddFill(u"Odd", APIFill_Vector, {odd}, 0.005, 0.005)));
    Json::Value first;
    ASSERT_EQ(GetAttributesJSON(handler, first), Status::OK);
    RestartHost();
    Json::Value sent = first;
    ASSERT_EQ(Import(sent, handler), Status::OK);
    AttributeHandler exporter;
    for (const auto& p : first["Patterns"]) exporter.AddFillIndex(handler.GetFillIndex(p["id"].asInt()));
    Json::Value second;
    ASSERT_EQ(GetAttributesJSON(exporter, second), Status::OK);
    // Two-line offsets are read as the host's spacing but written times 1000.
    EXPECT_DOUBLE_EQ(first["Patterns"][0]["patternFillGrids"][0]["offset"].asDouble(), 5.0);
    EXPECT_DOUBLE_EQ(second["Patterns"][0]["patternFillGrids"][0]["offset"].asDouble(), 5000.0);
    // A generic fill is written without grids, which reads back as a solid fill.
    EXPECT_TRUE(first["Patterns"][1].isMember("PatternFillGrids"));
    EXPECT_FALSE(second["Patterns"][1].isMember("PatternFillGrids"));
    EXPECT_TRUE(second["Patterns"][1]["patternFillGrids"].empty());
}

}  // namespace
