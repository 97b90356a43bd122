// Library parts of every tool for placement and update tests: a chair (object), a
// window, a door, a lamp and a part whose parent no tool knows, each with a few
// parameters of every shape.
#pragma once
#include "Sim/ElementDefaults.hpp"
#include "Sim/LibraryParts.hpp"

#include <string>
#include <vector>

namespace PlacementParts {

// Fills the simulated library with five parts that share one set of default parameters and differ
// in name, GUIDs and parent. AddAll registers them through AddPart and returns their table
// indices, which stay 0 until then. Find and IndexOf search a parameter list for the first entry
// of a given name, so tests can check values without relying on positions.
struct Indices {
    Int32 chair = 0;
    Int32 window = 0;
    Int32 door = 0;
    Int32 lamp = 0;
    Int32 odd = 0;
};

inline Sim::ParamList Parameters()
{
    Sim::ParamList l;
    Sim::AddParam(l, Sim::MakeParam(APIParT_Length, "A", 1.0));
    Sim::AddParam(l, Sim::MakeParam(APIParT_Angle, "rot", 0.5));
    Sim::AddParam(l, Sim::MakeParam(APIParT_Integer, "count", 3.0));
    Sim::AddParam(l, Sim::MakeTextParam("wood", u"Oak"));
    // The two dimensions multiply to the number of values given: 1 x 2 for offsets and kept, 1 x 1
    // for labels. Text arrays pass an empty number list and put their strings in the last
    // argument.
    Sim::AddParam(l, Sim::MakeArrayParam(APIParT_Length, "offsets", 1, 2), {0.1, 0.2});
    Sim::AddParam(l, Sim::MakeArrayParam(APIParT_CString, "labels", 1, 1), {}, {u"left"});
    Sim::AddParam(l, Sim::MakeArrayParam(APIParT_RealNum, "kept", 1, 2), {7.0, 8.0});
    return l;
}

// The name also gives the file name, so "Chair 01" is stored as "Chair 01.gsm". The parts have the
// same revision GUID, so it is the main GUID that tells them apart.
inline Int32 AddPart(const char* name, const char* mainGuid, const char* parentGuid, const char* parentRevision)
{
    Sim::SimLibPart part;
    part.name = GS::UniString(name, GS::CC_UTF8);
    part.fileName = GS::UniString(std::string(name) + ".gsm", GS::CC_UTF8);
    part.mainGuid = GS::Guid(mainGuid);
    part.revisionGuid = GS::Guid("99999999-0000-0000-0000-000000000001");
    part.parentMainGuid = GS::Guid(parentGuid);
    part.parentRevisionGuid = GS::Guid(parentRevision);
    part.defaults = Parameters();
    return Sim::GetLibraryParts().Add(part);
}

inline Indices AddAll()
{
    const char* nullRevision = "00000000-0000-0000-0000-000000000000";
    const char* someRevision = "12121212-3434-5656-7878-909090909090";
    Indices i;
    i.chair = AddPart("Chair 01", "C0000000-0000-0000-0000-000000000001", "F938E33A-329D-4A36-BE3E-85E126820996",
                      someRevision);
    // The window is the one part here with a null parent revision.
    i.window = AddPart("Window 01", "C0000000-0000-0000-0000-000000000002", "4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF",
                       nullRevision);
    i.door = AddPart("Door 01", "C0000000-0000-0000-0000-000000000003", "11E85B84-8DD1-491B-A2FE-337454A91545",
                     someRevision);
    i.lamp = AddPart("Lamp 01", "C0000000-0000-0000-0000-000000000004", "51A838E5-0F40-4F6D-A658-CF2845581749",
                     someRevision);
    i.odd = AddPart("Odd 01", "C0000000-0000-0000-0000-000000000005", "0DD00000-0000-0000-0000-000000000000",
                    someRevision);
    return i;
}

// A parameter of a list by name; null when absent.
inline const API_AddParType* Find(const std::vector<API_AddParType>& params, const std::string& name)
{
    // The comparison is by content and case-sensitive. The result points into the caller's vector
    // and lasts as long as that vector is not changed.
    for (const API_AddParType& p : params)
        if (name == p.name) return &p;
    return nullptr;
}

// An absent name gives the list's size, which is not a valid index, so check the result before
// using it.
inline size_t IndexOf(const std::vector<API_AddParType>& params, const std::string& name)
{
    for (size_t i = 0; i < params.size(); ++i)
        if (name == params[i].name) return i;
    return params.size();
}

}  // namespace PlacementParts
