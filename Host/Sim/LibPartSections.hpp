// The sections of library parts beside their default parameters: the script
// texts by section type, the part's detail record, and whether the part's
// library is read-only. 'PARD' itself is the part's default list and sizes in
// the library-part store; its section data is built from and read back into them.
#pragma once
#include "Host.hpp"
#include "ParamLists.hpp"

#include "GS/UniString.hpp"

#include <map>
#include <unordered_map>
#include <utility>

namespace Sim {

struct SimLibPartSections {
    API_LibPartDetails details{};
    bool readOnly = false;
    std::map<std::pair<GSType, Int16>, GS::UniString> scripts;  // by section type and sub-ident
};

class LibPartSectionStore : public Component {
public:
    // The part's sections (made empty on first use).
    SimLibPartSections& Of(Int32 libInd) { return parts[libInd]; }
    const SimLibPartSections* Find(Int32 libInd) const;

    void SetScript(Int32 libInd, GSType type, const GS::UniString& text) { Of(libInd).scripts[{type, 0}] = text; }
    // The script text; null when the part has no such section.
    const GS::UniString* Script(Int32 libInd, GSType type) const;
    void SetReadOnly(Int32 libInd, bool readOnly) { Of(libInd).readOnly = readOnly; }

private:
    std::unordered_map<Int32, SimLibPartSections> parts;
};

LibPartSectionStore& GetLibPartSections();

// The data of a 'PARD' section: a, b, the detail record and the parameter list.
GSHandle ParamSectionToHandle(double a, double b, const API_LibPartDetails& details, const ParamList& list);
// False when the handle holds no whole 'PARD' data.
bool ParamSectionFromHandle(GSHandle handle, double& a, double& b, API_LibPartDetails& details, ParamList& list);

}  // namespace Sim
