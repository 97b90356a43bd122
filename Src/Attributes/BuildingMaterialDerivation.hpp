// Building materials derived from a base material, for IMPORT-BUILDING-MATERIAL and
// IMPORT-COMPOSITE. A plan first decides which derivations of a request run, and
// checks exactly those, reading the host but changing nothing; only then are they
// made. So a malformed request makes nothing, and a derivation that does not run
// is not refused for members it never reads.
#pragma once
#include "AttributeHandler.hpp"
#include "DerivationParameters.hpp"

#include "GS/HashTable.hpp"

#include <vector>

// The members of one derivation; the values belong to the caller and outlive the plan.
struct DerivationRequest {
    const Json::Value* name;
    const Json::Value* baseMaterials;
    const Json::Value* baseParameters;
    const Json::Value* parameters;
};

class DerivationPlan {
public:
    // The request's derivation runs when its name (a text, required) is neither in
    // the handler's name table nor made by a derivation planned before it. Only
    // then are its other members checked, its "parameters" values against the
    // property definitions of the base it will copy included. Status::OK;
    // Status::JsonFormat with a verbose line; Status::Attribute when the host cannot
    // give that base.
    AddonResult Add(const AttributeHandler& handler, const DerivationRequest& request);
    // Makes the planned materials in order, each entered in the name table; the
    // first that the host refuses ends it with Status::Attribute.
    AddonResult Make(AttributeHandler& handler) const;

private:
    struct Planned {
        DerivationRequest request;
        GS::UniString name;
        ParameterIndex parameters;
    };
    static AddonResult MakeOne(AttributeHandler& handler, const Planned& derivation);

    std::vector<Planned> planned;
    // Each planned name with the host material whose property definitions it will carry.
    GS::HashTable<GS::UniString, API_AttributeIndex> definitionsOf;
};
