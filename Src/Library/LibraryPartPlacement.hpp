// Preparing the user's placement of a library part (LOAD, LOAD-MODULES): the part
// found by name becomes, with the requested parameter values, the default of the
// tool that places it; the toolbox switches to that tool and its settings dialog
// opens. Nothing is placed here. Progress and errors go to the verbose channel.
#pragma once
#include "Pellam/Base/GdlParameterList.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include "GS/UniString.hpp"

// Status::OK prepared (whatever the user does in the settings dialog);
// Status::LibPart part not found or its parameters unreadable; Status::Toolbox
// toolbox not switched; Status::ParameterChange tool defaults not read or not
// changed; Status::MemoryFull no memory for an array value. A name ending in ".gsm" is
// searched without it. The part's library index joins the loaded-library registry
// with the subcategory.
RequestStatus PrepareLibraryPartPlacement(GS::UniString name, GS::UniString subcategory,
                                          const GS::Array<JsonGdlParameter>& values);
