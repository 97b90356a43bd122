// The host application's own information (its language) and the project notes.
#pragma once
#include "Host.hpp"

#include <string>

namespace Sim {

struct ProjectNotes {
    std::string client, projectName, company, street, city, country, code, architect, draftsmen, projectStatus,
        dateOfIssue, keywords;
    std::string notes;  // 8-bit texts in the host's default character code; cut to the record's fields
};

class ProjectInfo : public CopyableComponent<ProjectInfo> {
public:
    GS::UniString language = "ENG";
    ProjectNotes notes;
};

ProjectInfo& GetProjectInfo();

}  // namespace Sim
