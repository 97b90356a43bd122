// Records of the host's application and project information.
#pragma once
#include "GS/Types.hpp"

// The project notes as the host keeps them: zero-terminated 8-bit texts in the
// host's default character code.
struct API_ProjectNoteInfo {
    char client[256];
    char projectName[256];
    char company[256];
    char street[256];
    char city[256];
    char country[256];
    char code[256];
    char architect[256];
    char draftsmen[256];
    char projectStatus[256];
    char dateOfIssue[256];
    char keywords[256];
    char notes[1024];
};
