// Reading the host's attributes by index: the indices a section writer recorded,
// and every attribute of a type for a name table.
#pragma once
#include "AttributeResults.hpp"
#include "AttributeText.hpp"
#include "IndexNameTable.hpp"

#include "GS/HashSet.hpp"
#include "Pellam/Base/Log.hpp"

// The host's answers for an index that names no attribute (never was, or deleted).
inline bool IsNoSuchAttribute(GSErrCode err) { return err == APIERR_BADINDEX || err == APIERR_DELETED; }

// "Warning: Attribute is not exported, the host has none of that index: '<writer>' #<index> #<error>"
void LogAttributeLeftOut(const char* writer, Int32 index, GSErrCode err);

// Walks the recorded indices in the order of recording. The null index is passed
// over with "Warning: Index is null: '<writer>'"; every other attribute is read
// with its name, after prepare(attribute) has handed over any further text
// holders, and then given to write(attribute, name, index). An index the host
// has no attribute for is left out with its "Warning:" line (the references to
// it stay as written); any other read the host refuses ends the walk with its
// command-log line and Status::Attribute, and a failure from write ends it with
// that result; what was written before stays.
template <typename Prepare, typename Write>
AddonResult WriteRecorded(const GS::HashSet<API_AttributeIndex>& recorded, API_AttrTypeID type, const char* writer,
                          Prepare&& prepare, Write&& write)
{
    for (API_AttributeIndex index : recorded.ToVector()) {
        const Int32 value = IndexValue(index);
        if (value == 0) {
            Log("Warning: Index is null: '%s'", writer);
            continue;
        }
        GS::UniString name;
        API_Attribute attribute{};
        attribute.header.typeID = type;
        attribute.header.index = index;
        attribute.header.uniStringNamePtr = &name;
        prepare(attribute);
        if (GSErrCode err = ACAPI_Attribute_Get(&attribute)) {
            if (IsNoSuchAttribute(err)) {
                LogAttributeLeftOut(writer, value, err);
                continue;
            }
            Log("Error: ACAPI_Attribute_Get: '%s' #%d #%s", writer, value, GetErrorName(err));
            return Status::Attribute;
        }
        if (AddonResult err = write(attribute, name, value)) return err;
    }
    return Status::OK;
}

template <typename Write>
AddonResult WriteRecorded(const GS::HashSet<API_AttributeIndex>& recorded, API_AttrTypeID type, const char* writer,
                          Write&& write)
{
    return WriteRecorded(recorded, type, writer, [](API_Attribute&) {}, write);
}

// Every attribute of the type, index to name, into the table; deleted slots are
// passed over. Any other read the host refuses gives the verbose line and Status::Attribute;
// the entries made before stay.
AddonResult ReadNameTable(API_AttrTypeID type, IndexNameTable& table, const char* inaccessibleLine);
