/*
 * Answers two host calls, one for the application's version and language and one for the project
 * notes, from the ProjectInfo component of the current host. Both refuse a null record, then clear
 * the caller's record before filling it, so nothing that was in it survives. The notes are held as
 * strings of any length and copied into the record's fixed fields.
 */
#include "ProjectInfo.hpp"

#include "GS/TextHelpers.hpp"
#include "HostFunctions.hpp"

#include <cstring>

namespace Sim {

ProjectInfo& GetProjectInfo() { return Current().Get<ProjectInfo>(); }

GSErrCode Impl::ACAPI_GetApplicationInfo(API_ServerApplicationInfo* info)
{
    if (info == nullptr) return APIERR_BADPARS;
    *info = API_ServerApplicationInfo{};
    info->serverApplication = APIAppl_ArchiCADID;
    info->mainVersion = RunningVersion();
    info->language = GetProjectInfo().language;
    return NoError;
}

GSErrCode Impl::ACAPI_GetProjectNotes(API_ProjectNoteInfo* notes)
{
    if (notes == nullptr) return APIERR_BADPARS;
    // Clears the members that get no text below as well.
    std::memset(notes, 0, sizeof *notes);
    const ProjectNotes& n = GetProjectInfo().notes;
    // The size is taken from the record's field, which gives its room only while that field is an
    // array and not a pointer.
    GS::CopyCString(n.client.c_str(), notes->client, sizeof notes->client);
    GS::CopyCString(n.projectName.c_str(), notes->projectName, sizeof notes->projectName);
    GS::CopyCString(n.company.c_str(), notes->company, sizeof notes->company);
    GS::CopyCString(n.street.c_str(), notes->street, sizeof notes->street);
    GS::CopyCString(n.city.c_str(), notes->city, sizeof notes->city);
    GS::CopyCString(n.country.c_str(), notes->country, sizeof notes->country);
    GS::CopyCString(n.code.c_str(), notes->code, sizeof notes->code);
    GS::CopyCString(n.architect.c_str(), notes->architect, sizeof notes->architect);
    GS::CopyCString(n.draftsmen.c_str(), notes->draftsmen, sizeof notes->draftsmen);
    GS::CopyCString(n.projectStatus.c_str(), notes->projectStatus, sizeof notes->projectStatus);
    GS::CopyCString(n.dateOfIssue.c_str(), notes->dateOfIssue, sizeof notes->dateOfIssue);
    GS::CopyCString(n.keywords.c_str(), notes->keywords, sizeof notes->keywords);
    GS::CopyCString(n.notes.c_str(), notes->notes, sizeof notes->notes);
    return NoError;
}

}  // namespace Sim
