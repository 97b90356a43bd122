// The fault sweep: every request of the table runs once cleanly to learn its host
// calls and memory-handle allocations, then once more for each of them failing in
// turn (with the host's general error, with each code the add-on reads a meaning
// into, thrown as a standard and as a class-library exception, and for each failed
// allocation). No run may crash or let an exception out, leave a live handle,
// answer a success where the failed result matters, or change the model where the
// verb's contract says a failure changes nothing. Every run starts from the host's
// and the add-on's state before the clean run, so up to its failing call it is the
// clean run again.
#include "Api/ACAPI.hpp"
#include "GS/Exception.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/VerbSteps.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/ConfigFiles.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/LibPartSections.hpp"
#include "Sim/LibraryFiles.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/Output.hpp"
#include "Sim/Undo.hpp"
#include "Win/StandIn.hpp"
#include "Bim/ImportFixture.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/BimIdUserData.hpp"
#include "Support/TempFolder.hpp"
#include "Support/LeaksIgnored.hpp"
#include "Support/LogText.hpp"
#include "Support/ModelFixture.hpp"
#include "Support/SmallProject.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include <stdlib.h>

namespace {

// What the verb's contract lets a request change in the model.
enum class Changes {
    Never,            // the verb only reads
    NoneOnFailure,    // a failed request leaves the model as it was
    KeptOnFailure,    // what it made before the failure stays made
};

// A failure the verb tolerates: it is logged and skipped and the request goes on.
// The occurrences first to last of that function (0 to 0: every one).
struct Tolerated {
    const char* function;
    int first;
    int last;
    const char* why;
    bool exceptionsToo = false;  // an exception from the call is kept inside too, and the request goes on
};

struct SweepCase {
    const char* name;
    std::string request;
    void (*model)();
    Changes changes;
    std::vector<Tolerated> tolerated;
    // Why the clean run must not succeed; null: it succeeds, so every success path is swept.
    const char* cleanFailure = nullptr;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

// A release that fails or throws leaves its handles with the host; the add-on has nothing else to free them with.
const std::set<std::string> kReleaseCalls = {"ACAPI_DisposeAttrDefsHdls", "ACAPI_DisposeAttrDefsHdlsExt",
                                             "ACAPI_DisposeElemMemoHdls"};

// The report window is the add-on's output channel: a line the host cannot show is lost, the request goes on.
const Tolerated kReportLine{"ACAPI_Report_Write", 0, 0, "report-window lines are best effort"};

void Nothing() {}

const char kMaterial[] =
    R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay","baseMaterials":["Concrete - Structural"],)"
    R"("baseParameters":{"density":1600,"description":"fired","manufacturer":"Local"},)"
    R"("parameters":[{"guid":")" SMALL_PROJECT_FINISH_GUID R"(","value":"rough"}]}})";
const char kComposite[] =
    R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":"Wall 300",)"
    R"("availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"layers":[)"
    R"({"buildingMaterial":{"name":"Concrete - Structural"},"function":"Structure","thickness":200},)"
    R"({"buildingMaterial":{"name":"Render","baseMaterials":["Insulation - Mineral Wool"],)"
    R"("baseParameters":{"density":1400}},"function":"Finish1","thickness":15}]}})";
// A built-in part placed by name, and the same part as a module whose file the library folder
// holds already (so nothing is downloaded; the URL is a closed local port all the same).
const char kLibraryPart[] =
    R"({"verb":"%s","commandParameters":{"builtin":true,"elementname":"Chair","subcategory":"Seating",)"
    R"("attributes":[{"id":"A","value":900},{"id":"material","value":"Oak"}]}})";
const char kLibraryModule[] =
    R"({"verb":"LOAD-MODULES","commandParameters":{"builtin":false,)"
    R"("dependencies":[{"url":"http://127.0.0.1:9/library/Chair.gsm"},{"url":""}],"elementname":"Chair",)"
    R"("subcategory":"Seating","attributes":[{"id":"A","value":900},{"id":"material","value":"Oak"}]}})";
#define TOLVANE_FINISH_PARAMETER                                                                          \
    R"({"VariableName":"finish","ParameterName":"Finish","VariableType":"Integer","ParameterGroup":"TV_CONSTRUCTION",)" \
    R"("ParameterValues":[{"Value":1}],"EnumValues":[{"Id":1,"Text":"Oiled"},{"Id":2,"Text":"Painted"}]})"
const char kParameter[] =
    R"({"verb":"%s","commandParameters":{"familyParameterInformations":)" TOLVANE_FINISH_PARAMETER "}}";
const char kParameters[] = R"({"verb":"%s","commandParameters":{"familyParameterInformations":[)" TOLVANE_FINISH_PARAMETER
    R"(,{"VariableName":"note","VariableType":"Text","ParameterGroup":"General","ParameterValues":[{"Value":"x"}]}]}})";
#undef TOLVANE_FINISH_PARAMETER

std::string WithVerb(const char* format, const char* verb)
{
    std::string text = format;
    text.replace(text.find("%s"), 2, verb);
    return text;
}

// The browser steps aside for the placement; a host that gives no main window only leaves it in front.
const Tolerated kMainWindow{"ACAPI_GetMainWindow", 0, 0, "the host window is only brought to the front"};

// The placement: a failed unique-id comparison means "not that part", and the table of parents
// decides; the settings dialog's result is not examined (the environment's call of that number).
std::vector<Tolerated> Placement(int dialogCall)
{
    return {kMainWindow,
            {"ACAPI_LibPart_CompareUnIDs", 0, 0, "a failed comparison is no match; the parents' table decides"},
            {"ACAPI_Environment", dialogCall, dialogCall, "the settings dialog's result is not examined"},
            {"ACAPI_Environment/SETD", 0, 0, "the settings dialog's result is not examined"}};
}

// The parameter verbs read the selected element's part with its parent's name, which they do not use.
const Tolerated kParentName{"ACAPI_LibPart_Search", 1, 1, "the parent part's name is not used"};

// A derived material's copies onto the created material are logged and skipped, one by one.
const std::vector<Tolerated> kDerivedCopies = {
    {"ACAPI_Attribute_GetDef", 0, 0, "the base's definitions are not examined"},
    {"ACAPI_Attribute_AddClassificationItem", 0, 0, "a classification that cannot be copied is logged"},
    {"ACAPI_Attribute_GetPropertyValue", 0, 0, "a value that cannot be read is not copied"},
    {"ACAPI_Attribute_SetProperty", 0, 0, "a value that cannot be written is logged"},
};

std::vector<Tolerated> Plus(std::vector<Tolerated> list, const std::vector<Tolerated>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// The small attributes and a selected wall of their composite carrying a bimId.
const char kWallBimId[] = "0a8b7c6d-1e2f-4a3b-9c4d-5e6f7a8b9c0d";
void SelectedWall()
{
    SmallAttributes();
    const API_Guid wall = ModelFixture::AddWall({0.0, 0.0}, {4.0, 0.0});
    Sim::SimElement* element = Sim::GetElements().Find(wall);
    element->record.wall.composite = ACAPI_MakeAttributeIndex(1);
    element->userData = BimIdUserData(GS::Guid(kWallBimId));
    Sim::GetElements().Select({wall});
}

// The same with the object beside it, both selected.
void SelectedWallAndObject()
{
    SelectedWall();
    const API_Guid wall = Sim::GetElements().Selection().front();
    SelectedObject();
    Sim::GetElements().Select({wall, Sim::GetElements().Selection().front()});
}

// The small attributes and a selected triangular slab of the composite, under a known GUID.
#define SWEEP_SLAB_GUID "2c3d4e5f-6071-4829-93a4-b5c6d7e8f9a0"
void SelectedSlab()
{
    SmallAttributes();
    const API_Guid made = ModelFixture::AddSlab({{{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 0.0}}});
    Sim::SimElement slab = *Sim::GetElements().Find(made);
    Sim::GetElements().Delete(made);
    slab.record.header.guid = GSGuid2APIGuid(GS::Guid(SWEEP_SLAB_GUID));
    slab.record.slab.composite = ACAPI_MakeAttributeIndex(1);
    Sim::GetElements().Select({Sim::GetElements().Create(slab.record, slab.memo)});
}

const char kSlabProfile[] =
    R"([{"p":{"X":0,"Y":0},"q":{"X":4000,"Y":0}},{"p":{"X":4000,"Y":0},"q":{"X":4000,"Y":3000}},)"
    R"({"p":{"X":4000,"Y":3000},"q":{"X":0,"Y":0}}])";
const std::string kReplaceSlab =
    std::string(R"({"verb":"REPLACE-SLAB","SelectedSlab":{"UniqeId":")" SWEEP_SLAB_GUID
                R"(","CapturedStruct":{"CompositeIndex":1,"Profile":)") +
    kSlabProfile +
    R"(}},"ReplacementStructs":[{"CompositeIndex":1,"Profile":[{"p":{"X":0,"Y":0},"q":{"X":2000,"Y":0}},)"
    R"({"p":{"X":2000,"Y":0},"q":{"X":2000,"Y":3000}},{"p":{"X":2000,"Y":3000},"q":{"X":0,"Y":0}}]}],)"
    R"("timestamp":"2018 - 06 - 22T08:24 : 15.5651185 + 02 : 00"})";
#undef SWEEP_SLAB_GUID

const char kIntelligentObject[] = R"("plainIntelligentObject":{"platform":"archicad","lang":"en","version":"2.03"},)"
                                  R"("Levels":[{"name":"Ground","uniqueId":0,"level":0}],"Attributes":{"Composites":[],)"
                                  R"("BuildingMaterials":[],"Surfaces":[],"Patterns":[],"Layers":[]},)";
const char kNoElements[] = R"({"Walls":[],"Slabs":[],"Roofs":[],"Openings":[],"Objects":[]})";
// A wall's placement as the export writes it, at the given height.
std::string WallPlacement(const char* height)
{
    return std::string(R"({"buildingMaterialIndex":1,"compositeIndex":-1,"flipped":false,"height":)") + height +
           R"(,"layerIndex":1,"levelId":0,"offsetZ":0.0,"oppMat":-1,"refLine":[{"x":0.0,"y":0.0},{"x":4000.0,"y":0.0}],)"
           R"("refLineLoc":"Outside","refMat":-1,"refOffset":0.0,"sideMat":-1,"structureType":"BuildingMaterial",)"
           R"("thickness":300.0})";
}
std::string Walls(const char* bimId, const char* height)
{
    return std::string(R"({"Walls":[{"type":"Wall","bimId":")") + bimId + R"(","metaInfo":[],"placementInfo":)" +
           WallPlacement(height) + R"(}],"Slabs":[],"Roofs":[],"Openings":[],"Objects":[]})";
}
const std::string kLoadProject = std::string(R"({"verb":"LOAD-PROJECT","timestamp":"2024-03-01T10:00:00",)") +
                                 kIntelligentObject + R"("ElementsToCreate":)" +
                                 Walls("1b2c3d4e-5f60-4718-8293-a4b5c6d7e8f9", "3000.0") + R"(,"ElementsToModify":)" +
                                 kNoElements + R"(,"ElementsToDelete":)" + kNoElements + "}";
const std::string kUpdateProject = std::string(R"({"verb":"UPDATE-PROJECT",)") + kIntelligentObject +
                                   R"("ElementsToCreate":)" + kNoElements + R"(,"ElementsToModify":)" +
                                   Walls(kWallBimId, "2800.0") + R"(,"ElementsToDelete":)" + kNoElements + "}";

// A "Chair" object part (of the object tool's family) with a few parameters and scripts of its own,
// its file in the add-on's library folder; gives its library index.
Int32 ChairAndItsFile()
{
    Sim::SimLibPart chair;
    chair.type = APILib_ObjectID;
    chair.name = GS::UniString("Chair", GS::CC_UTF8);
    chair.fileName = GS::UniString("Chair.gsm", GS::CC_UTF8);
    chair.mainGuid = GS::Guid("6a7b8c9d-0e1f-4a2b-8c3d-4e5f60718293");
    chair.revisionGuid = GS::Guid("7b8c9d0e-1f2a-4b3c-9d4e-5f6071829304");
    chair.parentMainGuid = GS::Guid("F938E33A-329D-4A36-BE3E-85E126820996");
    Sim::AddParam(chair.defaults, Sim::MakeParam(APIParT_Length, "A", 0.5));
    Sim::AddParam(chair.defaults, Sim::MakeParam(APIParT_Integer, "finish", 2.0));
    Sim::AddParam(chair.defaults, Sim::MakeTextParam("material", u"Ash"));
    Sim::AddParam(chair.defaults, Sim::MakeArrayParam(APIParT_Length, "legs", 1, 2), {0.1, 0.2});
    GS::UniString folder;
    EXPECT_EQ(GetLibraryFolderPath(folder), NoError);
    const std::string file = folder.ToCStr(GS::CC_UTF8) + "/Chair.gsm";
    chair.filePath = GS::UniString(file, GS::CC_UTF8);
    EXPECT_TRUE(Sim::WriteLibraryPartFile(file, chair));
    const Int32 index = Sim::GetLibraryParts().Add(chair);
    Sim::LibPartSectionStore& sections = Sim::GetLibPartSections();
    sections.SetScript(index, API_SectVLScript, GS::UniString("values \"material\" `Ash`, `Oak`\r\n", GS::CC_UTF8));
    sections.SetScript(index, API_Sect1DScript, GS::UniString("EPS = 0.01\r\n", GS::CC_UTF8));
    sections.SetScript(index, API_SectUIScript, GS::UniString("ui_dialog `Chair`\r\n", GS::CC_UTF8));
    return index;
}
void ChairPart() { ChairAndItsFile(); }

// A selected chair: the parameter verbs write its part's defaults and scripts.
void SelectedChair()
{
    Sim::GetElements().Select({Sim::CreateLibPartElement(API_ObjectID, ChairAndItsFile())});
}

// Two elements of every kind, so that a later element's failure is swept as well as the first's:
// the model (ElementsOfEveryKind) to export and update, and a document that creates them anew
// (of the small library's parts, which the host holds, so nothing is downloaded).
void EveryKindTwice()
{
    SmallAttributes();
    ElementsOfEveryKind(2);
}
void SmallAttributesAndLibrary()
{
    SmallAttributes();
    SmallLibrary();
}
// The element sections of two elements of every kind, as ElementsOfEveryKind(2) places them.
Json::Value EveryKindSections()
{
    Json::Value sections;
    for (int n = 1; n <= 2; ++n) {
        const double y = 10.0 * (n - 1);
        sections["Walls"].append(ImportFixture::Wall(SmallBimId('W', n), {0.0, y}, {6.0, y}));
        const auto slab = ImportFixture::Square(0.0, y + 1.0, 4.0);
        sections["Slabs"].append(ImportFixture::Slab(SmallBimId('S', n), slab));
        Json::Value roof = ImportFixture::Roof(SmallBimId('R', n), slab, 0.5235987755982988);
        roof["placementInfo"]["levelId"] = 1;
        sections["Roofs"].append(roof);
        sections["Openings"].append(ImportFixture::Opening(SmallBimId('D', n), API_DoorID, SmallBimId('W', n),
                                                           SmallPartGuid('D').c_str(), 1.0));
        sections["Openings"].append(ImportFixture::Opening(SmallBimId('N', n), API_WindowID, SmallBimId('W', n),
                                                           SmallPartGuid('N').c_str(), 4.0));
        sections["Objects"].append(ImportFixture::Object(SmallBimId('O', n), SmallPartGuid('O').c_str(), {1.0, y + 2.0}));
        Json::Value lamp = ImportFixture::Object(SmallBimId('L', n), SmallPartGuid('L').c_str(), {4.0, y + 2.0});
        lamp["type"] = "Lamp";
        sections["Objects"].append(lamp);
    }
    return sections;
}
Json::Value TwoLevels(Json::Value document)
{
    Json::Value upper;
    upper["name"] = "First Floor";
    upper["uniqueId"] = 1;
    upper["level"] = 3000.0;
    document["Levels"].append(upper);
    return document;
}
std::string LoadEveryKindTwice()
{
    Json::Value document = TwoLevels(ImportFixture::Document());
    document["verb"] = "LOAD-PROJECT";
    document["ElementsToCreate"] = EveryKindSections();
    return WriteJsonWithoutLineEnd(document);
}
// Every element changed: walls lower, slabs and roofs thicker, openings wider, objects moved.
std::string UpdateEveryKindTwice()
{
    Json::Value document = TwoLevels(ImportFixture::Document());
    document["verb"] = "UPDATE-PROJECT";
    Json::Value sections = EveryKindSections();
    for (Json::Value& wall : sections["Walls"]) wall["placementInfo"]["height"] = 2800.0;
    for (const char* kind : {"Slabs", "Roofs"})
        for (Json::Value& element : sections[kind]) element["placementInfo"]["thickness"] = 250.0;
    for (Json::Value& opening : sections["Openings"]) opening["placementInfo"]["width"] = 1000.0;
    for (Json::Value& object : sections["Objects"]) object["placementInfo"]["location"]["x"] = 1500.0;
    document["ElementsToModify"] = sections;
    return WriteJsonWithoutLineEnd(document);
}

// The legacy UPDATE batch: one object moved to the "Chair" part with a new "version". The
// item's library file is in the library folder already, so nothing is downloaded; the URL
// is a closed local port, so a download the row did not mean fails at once.
#define SWEEP_OBJECT_GUID "4e5f6071-8293-44a5-b6c7-d8e9f0a1b2c3"
void ObjectAndChairFile()
{
    SelectedObject();
    Sim::SimElement object = *Sim::GetElements().Find(Sim::GetElements().Selection().front());
    Sim::GetElements().Delete(object.record.header.guid);
    object.record.header.guid = GSGuid2APIGuid(GS::Guid(SWEEP_OBJECT_GUID));
    Sim::GetElements().Create(object.record, object.memo);
    Sim::SimLibPart chair;
    chair.name = GS::UniString("Chair", GS::CC_UTF8);
    chair.mainGuid = GS::Guid("5f607182-93a4-45b6-87d8-e9f0a1b2c3d4");
    Sim::GetLibraryParts().Add(chair);
    GS::UniString folder;
    ASSERT_EQ(GetLibraryFolderPath(folder), NoError);
    std::ofstream(folder.ToCStr(GS::CC_UTF8) + "/Chairs.gsm") << "LIB:Chairs.gsm";
}
const char kLegacyUpdate[] =
    R"([{"verb":"UPDATE","archicadId":")" SWEEP_OBJECT_GUID R"(","plainIntelligentObject":)"
    R"({"url":"http://127.0.0.1:9/library/Chairs.gsm","elementname":"Chair","subcategory":"Seating"},)"
    R"("attributeList":[{"id":"version","value":3}]}])";
#undef SWEEP_OBJECT_GUID

const char kSetMeta[] = R"({"verb":"SET-META","metaInfo":[{"name":"vesk_id","valueType":3,"unitType":0,)"
                        R"("doubleValue":0,"integerValue":0,"stringValue":"A-12"}]})";

// The composite requests: one composite, its materials by index, and the element type it is for.
#define SWEEP_COMPOSITE(verb, list, materials, composite, type) \
    R"({"verb":")" verb R"(",")" list R"(":[)" composite R"(],")" materials R"(":[],"surfaces":[],"patterns":[],)" \
    R"("plainIntelligentObject":{"composite_index":1,"type":")" type R"("}})"
#define SWEEP_WALL_200                                                                                    \
    R"({"index":1,"name":"Wall 200","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},)" \
    R"("components":[{"type":"BuildingMaterial","materialIndex":1,"function":"Structure","thickness":200}]})"
const char kLoadComposite[] =
    R"({"verb":"LOAD-COMPOSITE","Composites":[{"index":3,"name":"Slab 250","availableTypes":{"forWall":false,)"
    R"("forSlab":true,"forRoof":true,"forShell":false},"components":[]}],"BuildingMaterials":[],)"
    R"("Surfaces":[],"Patterns":[],"plainIntelligentObject":{"composite_index":3,"type":"slab"}})";
const char kModifyComposites[] =
    R"({"verb":"MODIFY-COMPOSITES","Composites":[{"index":1,"name":"Wall - Concrete Insulated",)"
    R"("oldName":"Wall - Concrete Insulated","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,)"
    R"("forShell":false},"components":[]}],"BuildingMaterials":[],"Surfaces":[],"Patterns":[],)"
    R"("plainIntelligentObject":{"composite_index":1,"type":"wall"}})";
const char kUpdateSelectedComposite[] =
    SWEEP_COMPOSITE("UPDATE-SELECTED-COMPOSITE", "composites", "buildingMaterials", SWEEP_WALL_200, "wall");
const char kUpdateSelectedComposites[] =
    SWEEP_COMPOSITE("UPDATE-SELECTED-COMPOSITES", "composites", "buildingMaterials", SWEEP_WALL_200, "wall");
const char kUpdateSimilarComposites[] = SWEEP_COMPOSITE("UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", "composites",
                                                        "buildingMaterials", SWEEP_WALL_200, "wall");
#undef SWEEP_WALL_200
#undef SWEEP_COMPOSITE

// A selected element whose type cannot be read is passed over with a log line.
const Tolerated kUnreadSelected{"ACAPI_Element_GetTypeID", 0, 0, "a selected element of unknown type is passed over"};

// The command log is shown in a text window at the end; the document is already made.
const std::vector<Tolerated> kLogWindow = {
    {"ACAPI_Database/GWID", 0, 0, "the log window is best effort"},
    {"ACAPI_Database/NWIN", 0, 0, "the log window is best effort"},
    {"ACAPI_Database/GDAT", 0, 0, "the log window is best effort"},
    {"ACAPI_Database/RWIN", 0, 0, "the log window is best effort"},
    {"ACAPI_Database/CDAT", 0, 0, "the log window is best effort"},
    {"ACAPI_Database/ATEX", 0, 0, "the log window is best effort"},
};


// A model command switches the host's suspend-groups mode on for its run (the first two calls of
// the environment) and back at its end (the last one): both are as the host lets them.
std::vector<Tolerated> SuspendGroups(int lastEnvironmentCall)
{
    return {{"ACAPI_Environment", 1, 2, "the suspend-groups mode is only switched for the run"},
            {"ACAPI_Environment", lastEnvironmentCall, lastEnvironmentCall, "the suspend-groups mode is only restored"},
            {"ACAPI_Environment/ISSG", 0, 0, "the suspend-groups mode is only switched for the run"},
            {"ACAPI_Environment/CSPG", 0, 0, "the suspend-groups mode is only switched for the run"},
            {"ACAPI_Environment/SUSP", 0, 0, "the suspend-groups mode is only switched for the run"}};  // hosts 24-26
}

// The export reads each record on its own: one that cannot be read is logged and left out.
const std::vector<Tolerated> kExportBestEffort = Plus(
    Plus({{"ACAPI_Attribute_GetNum", 1, 1, "the export's layer unlocking is logged and does not change the result"},
          {"ACAPI_Element_Get", 0, 0, "an element that cannot be read is logged and left out"},
          {"ACAPI_Element_GetUserData", 0, 0, "an element whose bimId cannot be read is logged and left out"},
          {"ACAPI_Resource_GetLocUStr", 1, 1, "without the property group's name an element is logged and left out"},
          {"ACAPI_Resource_GetLocUStr", 2, 2, "the library files in use are then not copied, with a log line"},
          {"ACAPI_Property_GetPropertyGroups", 0, 0, "an element whose metaInfo cannot be read is logged and left out"},
          {"ACAPI_LibPart_Get", 0, 0, "the object is exported without its part"},
          {"ACAPI_Attribute_Get", 2, 2, "an attribute that cannot be read is logged and left out"},
          {"ACAPI_Database", 2, std::numeric_limits<int>::max(), "the log window is best effort"}},
         SuspendGroups(4)),
    kLogWindow);

// What the model's reading passes over, element by element: a slab or roof whose outline or a part
// element whose parameters cannot be read is left out and a wall keeps no openings; a part that is
// no general object is no object of the exchange; a parent whose name cannot be found has none.
const std::vector<Tolerated> kPartReads = {
    {"ACAPI_Element_GetMemo", 0, 0, "an element whose memo cannot be read is left out (a wall keeps no openings)"},
    {"ACAPI_LibPart_CheckSubtypeOf", 0, 0, "an object whose family cannot be checked is left out"},
    {"ACAPI_LibPart_Search", 0, 0, "the parent part's name is then empty"},
};

// The attribute sections of the model of every kind: a separator's line type and every attribute
// record are needed, a pen colour that cannot be read is left out (the composite's three
// separators, then the two building materials' cut-fill pens).
const std::vector<Tolerated> kPenColours = {
    {"ACAPI_Attribute_Get", 3, 3, "a pen colour that cannot be read is left out"},
    {"ACAPI_Attribute_Get", 5, 5, "a pen colour that cannot be read is left out"},
    {"ACAPI_Attribute_Get", 7, 7, "a pen colour that cannot be read is left out"},
    {"ACAPI_Attribute_Get", 9, 9, "a pen colour that cannot be read is left out"},
    {"ACAPI_Attribute_Get", 11, 11, "a pen colour that cannot be read is left out"},
};

std::vector<Tolerated> Without(std::vector<Tolerated> list, const std::string& function)
{
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Tolerated& t) { return function == t.function; }),
               list.end());
    return list;
}

// The import and the update: the log window, the layer unlocking and the library folder are
// best effort, and each element that cannot be made or changed is logged and skipped.
std::vector<Tolerated> ImportBestEffort(int lastEnvironmentCall, std::vector<Tolerated> more)
{
    more = Plus(more, SuspendGroups(lastEnvironmentCall));
    more = Plus(more, kLogWindow);
    return Plus(more, {{"ACAPI_Database", 0, 0, "the log window is best effort"},
                       {"ACAPI_Attribute_GetNum", 1, 1, "the layer unlocking is logged and does not change the result"}});
}

const std::vector<SweepCase>& Table()
{
    static const std::vector<SweepCase> table = {
        {"GetCadPlatform", R"({"verb":"GET-CAD-PLATFORM"})", Nothing, Changes::Never,
         {{"ACAPI_GetApplicationInfo", 0, 0, "the language is then ENG"}}},
        {"GetProjectMetadata", R"({"verb":"GET-PROJECT-METADATA"})", Nothing, Changes::Never,
         {{"ACAPI_GetProjectNotes", 0, 0, "the notes are then empty"}}},
        {"ListMaterialProperties", R"({"verb":"LIST-MATERIAL-PROPERTIES"})", SmallAttributes, Changes::Never,
         {{"ACAPI_Attribute_GetNum", 0, 0, "the listing is then empty"},
          {"ACAPI_Attribute_Get", 0, 0, "a material that cannot be read is left out with an error line"},
          {"ACAPI_Attribute_GetPropertyDefinitions", 0, 0, "the material is listed without definitions"}}},
        {"ImportBuildingMaterial", kMaterial, SmallAttributes, Changes::KeptOnFailure,
         Plus({{"ACAPI_Attribute_GetNum", 1, 1, "the name table's read is not used"},
               {"ACAPI_Attribute_Get", 1, 2, "the name table's read is not used"}},
              kDerivedCopies)},
        {"ImportComposite", kComposite, SmallAttributes, Changes::KeptOnFailure,
         Plus({{"ACAPI_Attribute_GetNum", 1, 3, "the pen, material and composite tables' reads are not used"},
               {"ACAPI_Attribute_Get", 1, 6, "the pen, material and composite tables' reads are not used"},
               {"ACAPI_Attribute_Create", 1, 15, "the standard patterns' creation is not used"}},
              kDerivedCopies)},
        // The tool's defaults stay changed when the toolbox cannot be switched.
        {"Load", WithVerb(kLibraryPart, "LOAD"), ChairPart, Changes::KeptOnFailure, Placement(2)},
        {"LoadModules", kLibraryModule, ChairPart, Changes::KeptOnFailure, Placement(4)},
        {"GetContentVersion", R"({"verb":"GET-CONTENT-VERSION"})", SelectedObject, Changes::Never, {}},
        {"CreateParameter", WithVerb(kParameter, "CREATE-PARAMETER"), SelectedChair, Changes::NoneOnFailure, {kParentName}},
        {"UpdateParameter", WithVerb(kParameter, "UPDATE-PARAMETER"), SelectedChair, Changes::NoneOnFailure, {kParentName}},
        {"CreateParameters", WithVerb(kParameters, "CREATE-PARAMETERS"), SelectedChair, Changes::NoneOnFailure, {kParentName}},
        {"UpdateParameters", WithVerb(kParameters, "UPDATE-PARAMETERS"), SelectedChair, Changes::NoneOnFailure, {kParentName}},
        {"Get", R"({"verb":"GET","typeFilter":["Wall","Object"],"selectionOnly":false})", SelectedWallAndObject,
         Changes::Never,
         {{"ACAPI_Element_Get", 0, 0, "an element that cannot be read is left out with a log line"},
          {"ACAPI_LibPart_Get", 0, 0, "the object is listed without its part's name"},
          {"ACAPI_Attribute_Get", 0, 0, "the wall is listed without its composite's name"},
          {"ACAPI_Element_GetQuantities", 0, 0, "the wall is listed with zero quantities"}}},
        {"GetSelection", R"({"verb":"GET-SELECTION"})", SelectedWallAndObject, Changes::Never,
         {kUnreadSelected, {"ACAPI_Element_Get", 0, 0, "an element that cannot be read is left out with a log line"},
          {"ACAPI_LibPart_Get", 0, 0, "a part that cannot be read is left out with a log line"}}},
        {"GetSelectedComposites", R"({"verb":"GET-SELECTED-COMPOSITES"})", SelectedWallAndObject, Changes::Never,
         {kUnreadSelected, {"ACAPI_Element_Get", 0, 0, "an element that cannot be read is left out with a log line"}}},
        {"GetProject", R"({"verb":"GET-PROJECT"})", SelectedWallAndObject, Changes::Never, kExportBestEffort},
        {"LoadProject", kLoadProject, SmallAttributes, Changes::KeptOnFailure,
         ImportBestEffort(7, {{"ACAPI_Element_Create", 0, 0, "an element that cannot be made is logged and skipped"},
                              {"ACAPI_Element_GetUserData", 1, 1, "the new-element notification's own read", true},
                              {"ACAPI_Element_Change", 0, 0, "an element that cannot be changed is logged and skipped"},
                              {"ACAPI_Element_SetUserData", 0, 0, "an element without its bimId is logged and skipped"}})},
        {"UpdateProject", kUpdateProject, SelectedWall, Changes::KeptOnFailure,
         ImportBestEffort(7, {{"ACAPI_Property_GetPropertyGroups", 2, 2, "the element is changed without its metaInfo"},
                              {"ACAPI_Element_Get", 2, 2, "an element that cannot be read is logged and skipped"},
                              {"ACAPI_Element_Change", 0, 0, "an element that cannot be changed is logged and skipped"}})},
        {"GetProjectEveryKindTwice", R"({"verb":"GET-PROJECT"})", EveryKindTwice, Changes::Never,
         Plus(Plus(Without(kExportBestEffort, "ACAPI_Attribute_Get"), kPartReads), kPenColours)},
        {"LoadProjectEveryKindTwice", LoadEveryKindTwice(), SmallAttributesAndLibrary, Changes::KeptOnFailure,
         ImportBestEffort(16, {{"ACAPI_Element_Create", 0, 0, "an element that cannot be made is logged and skipped"},
                               {"ACAPI_Element_GetUserData", 0, 0, "the new-element notification's own read", true},
                               {"ACAPI_Element_Change", 0, 0, "an element that cannot be changed is logged and skipped"},
                               {"ACAPI_Element_SetUserData", 0, 0, "an element without its bimId is logged and skipped"},
                               {"ACAPI_LibPart_Search", 0, 0, "a part not found fails its elements one by one"},
                               {"ACAPI_LibPart_GetParams", 0, 0, "an element without its part's parameters is skipped"},
                               {"ACAPI_Environment", 8, 15, "the parameter script run's result is not looked at"},
                               {"ACAPI_Environment/RPAS", 0, 0, "the parameter script run's result is not looked at"}})},
        // The update's reading of the model (the first 14 element reads) fails as a whole: an element it
        // passed over would be taken for a missing one and made again.
        {"UpdateProjectEveryKindTwice", UpdateEveryKindTwice(), EveryKindTwice, Changes::KeptOnFailure,
         ImportBestEffort(6, {{"ACAPI_Element_GetMemo", 1, 2, "a wall whose openings cannot be read keeps none"},
                              {"ACAPI_LibPart_Search", 0, 0, "the parent part's name is then empty"},
                              {"ACAPI_Element_Get", 15, 28, "an element that cannot be read is logged and skipped"},
                              {"ACAPI_Element_GetMemo", 15, 28, "an element whose memo cannot be read is logged and skipped"},
                              {"ACAPI_Property_GetPropertyGroups", 15, 28, "the element is changed without its metaInfo"},
                              {"ACAPI_Element_Change", 0, 0, "an element that cannot be changed is logged and skipped"}})},
        {"GetMeta", R"({"verb":"GET-META"})", SelectedWall, Changes::Never,
         Plus(SuspendGroups(3),
              {{"ACAPI_Element_GetUserData", 1, 1, "a failed bimId read is logged; the answer is the same"}})},
        {"SetMeta", kSetMeta, SelectedWall, Changes::KeptOnFailure,
         Plus(SuspendGroups(3),
              {{"ACAPI_Element_GetUserData", 1, 1, "a failed bimId read is logged; the answer is the same"}})},
        {"LegacyUpdate", kLegacyUpdate, ObjectAndChairFile, Changes::NoneOnFailure,
         {{"ACAPI_Resource_GetLocUStr", 2, 2, "the change is made in an unnamed undo step, with a report line"}}},
        {"GetSelectedSlab", R"({"verb":"GET-SELECTED-SLAB"})", SelectedSlab, Changes::Never, {}},
        // A failed placement leaves the selected slab deleted: the host keeps a failed step's changes.
        {"ReplaceSlab", kReplaceSlab, SelectedSlab, Changes::KeptOnFailure,
         {{"ACAPI_Element_GetUserData", 1, 1, "the new-element notification's own read; the placement goes on", true}}},
        {"LoadComposite", kLoadComposite, SmallAttributes, Changes::KeptOnFailure,
         {{"ACAPI_Attribute_GetNum", 1, 1, "the pen table's read is not used"}}},
        {"ModifyComposites", kModifyComposites, SelectedWallAndObject, Changes::KeptOnFailure,
         {{"ACAPI_Attribute_GetNum", 1, 1, "the pen table's read is not used"}}},
        {"UpdateSelectedComposite", kUpdateSelectedComposite, SelectedWallAndObject, Changes::KeptOnFailure,
         {{"ACAPI_Attribute_GetNum", 1, 1, "the pen table's read is not used"},
          {"ACAPI_Element_GetTypeID", 0, 0, "a selected element of unknown type is logged and passed over"},
          {"ACAPI_Element_Get", 0, 0, "a selected element that cannot be read is logged and passed over"}}},
        {"UpdateSelectedComposites", kUpdateSelectedComposites, SelectedWallAndObject, Changes::KeptOnFailure,
         {{"ACAPI_Attribute_GetNum", 1, 1, "the pen table's read is not used"},
          {"ACAPI_Element_GetTypeID", 0, 0, "a selected element of unknown type is logged and passed over"},
          {"ACAPI_Element_Get", 0, 0, "a selected element that cannot be read is logged and passed over"}}},
        {"UpdateSimilarComposites", kUpdateSimilarComposites, SelectedWallAndObject, Changes::KeptOnFailure,
         {{"ACAPI_Attribute_GetNum", 1, 1, "the pen table's read is not used"},
          {"ACAPI_Element_GetTypeID", 0, 0, "a selected element of unknown type is logged and passed over"},
          {"ACAPI_Element_Get", 0, 0, "a selected element that cannot be read is logged and passed over"}}},
    };
    return table;
}

// The codes the add-on reads a meaning into, by the calls that can give them.
const std::map<std::string, std::vector<GSErrCode>> kMeaningfulCodes = {
    {"ACAPI_Selection_Get", {APIERR_NOSEL}},
    {"ACAPI_Attribute_Get", {APIERR_DELETED, APIERR_BADNAME}},
    {"ACAPI_Attribute_Search", {APIERR_BADNAME}},
    {"ACAPI_Attribute_Create", {APIERR_ATTREXIST}},
    {"ACAPI_Attribute_CreateExt", {APIERR_ATTREXIST}},
    {"ACAPI_Element_GetMemo", {APIERR_MEMFULL}},
    {"ACAPI_Element_Get", {APIERR_DELETED}},
};

struct Outcome {
    RequestStatus status = Status::OK;
    std::string response;
    std::vector<std::string> changes;
};

std::vector<std::string> ModelChanges()
{
    std::vector<std::string> all;
    for (const Sim::UndoStep& step : Sim::GetUndo().steps)
        all.insert(all.end(), step.changes.begin(), step.changes.end());
    return all;
}

bool LogsLackOfMemory()
{
    const auto names = [](const std::string& text) {
        return text.find("memory") != std::string::npos || text.find("APIERR_MEMFULL") != std::string::npos;
    };
    for (const std::string& line : LogText::Lines())
        if (names(line)) return true;
    // A model command shows its log in a text window and clears it.
    for (const Sim::TextWindow& window : Sim::GetOutput().textWindows)
        if (names(window.content)) return true;
    return Sim::GetOutput().ReportContains("memory");
}

// The response without its "timestamp" member's value, which is the time of the run.
std::string WithoutTimestamp(std::string response)
{
    const std::string key = R"("timestamp":")";
    const size_t at = response.find(key);
    if (at == std::string::npos) return response;
    const size_t end = response.find('"', at + key.size());
    if (end != std::string::npos) response.erase(at + key.size(), end - at - key.size());
    return response;
}

class FaultSweepTest : public AddonFixture, public ::testing::WithParamInterface<SweepCase> {
protected:
    // A root folder of its own: the library folder a row fills goes with it.
    void SetUp() override
    {
        root = temp.Path();
        Win::SetRootFolder(root);
        AddonFixture::SetUp();
        GetParam().model();
        before = ModelChanges();
        snapshot = host->Snapshot();
        addon = State();
    }

    void TearDown() override
    {
        AddonFixture::TearDown();
        Win::SetRootFolder("");
    }

    // Runs the request on the snapshot's state; the fault is armed by the caller's setup.
    Outcome Run(const std::function<void()>& arm, const std::string& what, bool releaseFails = false)
    {
        // The add-on starts as the clean run did too: a value it keeps between requests (the
        // property group's name, the library folder) would spare later runs the calls they fail.
        host->Restore(snapshot);
        State() = addon;
        Calls().ClearJournal();
        ClearLog();
        const Int64 liveHandles = BMGetLiveHandleCount();
        const LeaksIgnored leftWithTheHost(releaseFails);
        arm();
        Outcome outcome;
        EXPECT_NO_THROW(outcome.status = ProcessRequest(nullptr, GetParam().request, outcome.response, "", ""))
            << what;
        BMFailAllocation(0);
        outcome.changes = ModelChanges();
        if (!releaseFails) {
            EXPECT_EQ(BMGetLiveHandleCount(), liveHandles) << what << ": a handle is left live";
        }
        return outcome;
    }

    bool IsTolerated(const std::string& function, int occurrence) const
    {
        std::vector<Tolerated> all = GetParam().tolerated;
        all.push_back(kReportLine);
        for (const Tolerated& t : all)
            if (function == t.function && Covers(t, occurrence)) return true;
        return false;
    }

    // An exception from the call that is answered as a success: the row keeps it inside on purpose.
    bool KeepsExceptionInside(const std::string& function, int occurrence) const
    {
        for (const Tolerated& t : GetParam().tolerated)
            if (function == t.function && t.exceptionsToo && Covers(t, occurrence)) return true;
        return false;
    }

    static bool Covers(const Tolerated& t, int occurrence)
    {
        return t.first == 0 || (occurrence >= t.first && occurrence <= t.last);
    }

    // A failure whose result matters answers a status reply; a tolerated one the clean outcome's status.
    void ExpectFailureAnswered(const Outcome& outcome, bool tolerated, const std::string& what)
    {
        if (tolerated) {
            EXPECT_EQ(outcome.status, clean.status) << what << ": a tolerated failure changes the outcome";
            return;
        }
        EXPECT_NE(outcome.status, Status::OK) << what << ": answered as a success";
        if (!outcome.response.empty()) {
            EXPECT_EQ(outcome.response.rfind(R"({"status":"ERR")", 0), 0u) << what << ": " << outcome.response;
        }
    }

    // Up to the failing call a run is the clean run again, so it must make that call; one that
    // does not has started from another state and tested nothing.
    void ExpectReached(const std::string& function, int occurrence, const std::string& what)
    {
        EXPECT_GE(Calls().Count(function), occurrence) << what << ": the failing call is never made";
    }

    void ExpectModelKept(const Outcome& outcome, const std::string& what)
    {
        const Changes changes = GetParam().changes;
        if (changes == Changes::Never || (changes == Changes::NoneOnFailure && outcome.status != Status::OK)) {
            EXPECT_EQ(outcome.changes, before) << what << ": the model changed";
        }
    }

    TempFolder temp{"tolvane-sweep"};
    std::string root;
    std::vector<std::string> before;
    Sim::HostSnapshot snapshot;
    AddonState addon;
    Outcome clean;
};

TEST_P(FaultSweepTest, EveryHostCallAndAllocationFailingInTurn)
{
    std::vector<std::string> journal;
    Int64 allocations = 0;
    clean = Run(
        [&] {
            Calls().ClearJournal();
            allocations = -BMGetAllocationCount();
        },
        "the clean run");
    allocations += BMGetAllocationCount();
    journal = Calls().Journal();
    ASSERT_FALSE(journal.empty()) << "the request reaches no host call";
    if (GetParam().cleanFailure == nullptr) {
        ASSERT_EQ(clean.status, Status::OK) << "the clean run fails, so its success path is not swept: "
                                            << clean.response;
    } else {
        ASSERT_NE(clean.status, Status::OK) << "the clean run succeeds, yet the row says: " << GetParam().cleanFailure;
    }
    // TOLVANE_SWEEP_JOURNAL=1 lists the clean run's calls, to name a new row's tolerated occurrences by.
    if (std::getenv("TOLVANE_SWEEP_JOURNAL") != nullptr)
        for (const std::string& call : journal) std::printf("  %s\n", call.c_str());
    ExpectModelKept(clean, "the clean run");

    size_t pairs = 0;
    std::map<std::string, int> seen;
    for (size_t n = 0; n < journal.size(); ++n) {
        const std::string function = journal[n];
        const int occurrence = ++seen[function];
        const std::string at = function + " #" + std::to_string(occurrence) + " (call " + std::to_string(n + 1) + ")";
        const bool release = kReleaseCalls.count(function) == 1;
        const bool tolerated = release || IsTolerated(function, occurrence);

        std::vector<GSErrCode> codes = {APIERR_GENERAL};
        auto meaningful = kMeaningfulCodes.find(function);
        if (meaningful != kMeaningfulCodes.end())
            codes.insert(codes.end(), meaningful->second.begin(), meaningful->second.end());
        for (GSErrCode code : codes) {
            const std::string what = at + " failing with " + GetErrorName(code);
            const Outcome outcome = Run([&] { Calls().FailOn(function, code, occurrence); }, what, release);
            ExpectReached(function, occurrence, what);
            // A code the add-on reads a meaning into is an answer, not a failure.
            if (code == APIERR_GENERAL || code == APIERR_MEMFULL) ExpectFailureAnswered(outcome, tolerated, what);
            ExpectModelKept(outcome, what);
            ++pairs;
        }

        const std::vector<std::pair<std::string, std::function<void()>>> throws = {
            {"a standard exception", [] { throw std::runtime_error("host failure"); }},
            {"a class-library exception", [] { throw GS::GSException("host failure"); }},
        };
        for (const auto& [kind, raise] : throws) {
            const std::string what = at + " throwing " + kind;
            const Outcome outcome = Run(
                [&, raise = raise] {
                    auto count = std::make_shared<int>(0);
                    Calls().OnCall(function, [count, occurrence, raise] {
                        if (++*count == occurrence) raise();
                    });
                },
                what, release);
            ExpectReached(function, occurrence, what);
            ExpectFailureAnswered(outcome, release || KeepsExceptionInside(function, occurrence), what);
            ExpectModelKept(outcome, what);
            ++pairs;
        }
    }

    for (Int64 n = 1; n <= allocations; ++n) {
        const std::string what = "allocation " + std::to_string(n) + " failing";
        const Outcome outcome = Run([&] { BMFailAllocation(static_cast<Int32>(n)); }, what);
        // A lost allocation is reported, or logged and skipped, or it did not matter.
        if (outcome.status == Status::OK && !LogsLackOfMemory()) {
            EXPECT_EQ(WithoutTimestamp(outcome.response), WithoutTimestamp(clean.response)) << what;
            EXPECT_EQ(outcome.changes, clean.changes) << what;
        }
        ExpectModelKept(outcome, what);
        ++pairs;
    }
    RecordProperty("pairs", static_cast<int>(pairs));
    std::printf("[ sweep    ] %s (clean status %u): %zu host calls, %lld allocations, %zu (request, failing call) pairs\n",
                GetParam().name, static_cast<unsigned>(clean.status), journal.size(), static_cast<long long>(allocations),
                pairs);
}

INSTANTIATE_TEST_SUITE_P(Verbs, FaultSweepTest, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// A verb that reaches the host must have its row above, so each new verb is born under the sweep.
class SweepCoverageTest : public AddonFixture {};

TEST_F(SweepCoverageTest, EveryVerbThatCallsTheHostHasARow)
{
    std::set<std::string> swept;
    for (const SweepCase& c : Table()) {
        const Json::Value root = ParseJson(c.request, false);
        if (root.isObject()) swept.insert(root["verb"].asString());  // the legacy batch is an array of items
    }
    SmallAttributes();
    SelectedObject();
    const Sim::HostSnapshot start = host->Snapshot();
    for (size_t i = 0; i < kVerbTableSize; ++i) {
        host->Restore(start);
        Calls().ClearJournal();
        Request(std::string(R"({"verb":")") + kVerbTable[i].verb + R"(","commandParameters":{}})");
        const int reportLines = Calls().Count(kReportLine.function);
        if (Calls().Journal().size() > static_cast<size_t>(reportLines)) {
            EXPECT_EQ(swept.count(kVerbTable[i].verb), 1u) << kVerbTable[i].verb << " calls the host";
        }
    }
}

}  // namespace
