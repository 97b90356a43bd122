// Reading and writing an element's meta information as the values of the
// add-on's custom property group. Every host error is logged by name and returned.
#pragma once
#include "Bim/BimProperty/BimMetaInfo.hpp"

#include "Api/ACAPI.hpp"

// The element's values in the group that are not at their default, in the host's order.
GSErrCode GetElementMetaInfo(const API_Guid& elementGuid, Bim::MetaInfoList& list);
// The element's properties of the group (none when the project has no group).
GSErrCode GetCommonGroupProperties(const API_Guid& elementGuid, GS::Array<API_Property>& properties);
// Writes each item, creating definitions as needed. A failed item logs its own line
// and the others are still written: only a failure to find or create the group is
// returned. The first item's failure goes to itemFailure when the caller asks for it
// (it should hold 0 on entry).
GSErrCode SetMetaInfoProperties(const API_Guid& elementGuid, const Bim::MetaInfoList& list,
                                GSErrCode* itemFailure = nullptr);
GSErrCode SetMetaInfoProperty(const API_Guid& elementGuid, const API_PropertyGroup& group,
                              const Bim::BimMetaInfo& item);
// Returns every value of the group on the element to its default.
GSErrCode ResetMetaInfoProperties(const API_Guid& elementGuid);
// Reset, then set: the element then carries exactly the given list.
GSErrCode StoreMetaInfoProperties(const API_Guid& elementGuid, const Bim::MetaInfoList& list,
                                  GSErrCode* itemFailure = nullptr);
