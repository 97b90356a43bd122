// The fields of the host's element and attribute records as the project file
// names them: one table per record kind, visited alike by saving and loading
// (V is a FieldWriter or a FieldReader, R the record, const or not). Fields the
// host derives itself (a wall's opening flags, an outline's counts, an
// attribute's index) are not in the tables.
#pragma once
#include "Api/ACAPI.hpp"

namespace Sim::ProjectJson {

// The visitor is called once per field with a key and a reference to the record's member, so a
// reader can fill a non-const record through the same calls that a writer makes on a const one.
// The quoted key is what ties a saved file to this table: changing one breaks the match with files
// already written, while the C++ member may be renamed freely.
template <typename V, typename R>
void WallFields(V& v, R& w)
{
    v("begC", w.begC);
    v("endC", w.endC);
    v("height", w.height);
    v("thickness", w.thickness);
    v("thickness1", w.thickness1);
    v("structure", w.modelElemStructureType);
    v("buildingMaterial", w.buildingMaterial);
    v("composite", w.composite);
    v("refMat", w.refMat);
    v("oppMat", w.oppMat);
    v("sidMat", w.sidMat);
    v("flipped", w.flipped);
    v("referenceLineLocation", w.referenceLineLocation);
    v("bottomOffset", w.bottomOffset);
    v("offset", w.offset);
    // This is the wall record's own type member, not the element type in the header that
    // ElementFields switches on.
    v("shape", w.type);
    v("angle", w.angle);
    v("slantAlpha", w.slantAlpha);
    v("slantBeta", w.slantBeta);
    v("autoOnStoryVisibility", w.isAutoOnStoryVisibility);
}

// Some keys, such as height and structure, also appear in the wall table. They do not clash,
// because ElementBlockKey gives walls and columns separate blocks.
template <typename V, typename R>
void ColumnFields(V& v, R& c)
{
    v("origin", c.origoPos);
    v("height", c.height);
    v("bottomOffset", c.bottomOffset);
    v("axisRotationAngle", c.axisRotationAngle);
    v("structure", c.modelElemStructureType);
    v("buildingMaterial", c.buildingMaterial);
    v("coreWidth", c.coreWidth);
    v("coreDepth", c.coreDepth);
}

// The fields slabs, roofs and shells share.
template <typename V, typename R>
void SlabRoofAndShellFields(V& v, R& r)
{
    // R is the whole slab, roof or shell record, so each member named here must exist under the
    // same name in all three. A field that one of them lacks belongs in that type's own table, or
    // this template will not compile for it.
    v("thickness", r.thickness);
    v("level", r.level);
    v("structure", r.modelElemStructureType);
    v("buildingMaterial", r.buildingMaterial);
    v("composite", r.composite);
    v("topMat", r.topMat);
    v("sideMat", r.sideMat);
    v("botMat", r.botMat);
}

// The shared table gets the same visitor, so its keys and the ones below end up side by side in
// one block. A key used there, such as level, must not be used again here.
template <typename V, typename R>
void SlabFields(V& v, R& s)
{
    SlabRoofAndShellFields(v, s);
    v("offsetFromTop", s.offsetFromTop);
    v("useFloorFill", s.useFloorFill);
    v("use3DHatching", s.use3DHatching);
}

// The angle belongs to the roof alone among the three types that use the shared table, so it is
// visited here and not there.
template <typename V, typename R>
void RoofFields(V& v, R& r)
{
    SlabRoofAndShellFields(v, r);
    v("roofClass", r.roofClass);
    v("angle", r.angle);
    v("baseLineBeg", r.baseLineBeg);
    v("baseLineEnd", r.baseLineEnd);
    v("useFloorFill", r.useFloorFill);
    v("use3DHatching", r.use3DHatching);
    v("edgeTrimMode", r.edgeTrimMode);
}

// A shell's block is the eight shared fields and its class. Nothing else of the shell record
// passes through this table.
template <typename V, typename R>
void ShellFields(V& v, R& s)
{
    SlabRoofAndShellFields(v, s);
    v("shellClass", s.shellClass);
}

// Windows and doors.
template <typename V, typename R>
void OpeningFields(V& v, R& o)
{
    // The first three fields are members of the opening record itself and the rest come from its
    // openingBase part. The keys do not show that split, so a field can be found in the file
    // without knowing where the record keeps it.
    v("owner", o.owner);
    v("objLoc", o.objLoc);
    v("lower", o.lower);
    v("libInd", o.openingBase.libInd);
    v("width", o.openingBase.width);
    v("height", o.openingBase.height);
    v("reflected", o.openingBase.reflected);
    v("oSide", o.openingBase.oSide);
    v("refSide", o.openingBase.refSide);
    v("revealDepthFromSide", o.openingBase.revealDepthFromSide);
    v("revealDepthOffset", o.openingBase.revealDepthOffset);
    v("revealDepthLocation", o.openingBase.revealDepthLocation);
    v("revealOptions", o.openingBase.revealOptions);
    v("useObjPens", o.openingBase.useObjPens);
    v("useObjLtypes", o.openingBase.useObjLtypes);
    v("useObjMaterials", o.openingBase.useObjMaterials);
    v("useObjSectAttrs", o.openingBase.useObjSectAttrs);
    v("displayOption", o.openingBase.displayOption);
}

// Objects and lamps.
template <typename V, typename R>
void ObjectFields(V& v, R& o)
{
    // The keys angle and level also occur in other tables for members of other records. The
    // element's type decides which table a block is read with, so the same word need not mean the
    // same thing in two blocks.
    v("libInd", o.libInd);
    v("pos", o.pos);
    v("angle", o.angle);
    v("level", o.level);
    v("reflected", o.reflected);
    v("xRatio", o.xRatio);
    v("yRatio", o.yRatio);
    v("useXYFixSize", o.useXYFixSize);
    v("useObjSectAttrs", o.useObjSectAttrs);
    v("useObjPens", o.useObjPens);
    v("useObjLtypes", o.useObjLtypes);
    v("useObjMaterials", o.useObjMaterials);
    v("fixedSize", o.fixedSize);
}

// The key of an element type's record block in the file; null for a type without one.
inline const char* ElementBlockKey(API_ElemTypeID type)
{
    // Keep this in step with ElementFields: a type handled there needs a key here, and types that
    // share a table share a key. The nine types give seven keys. A lamp, for example, gives
    // "object", so the key alone cannot tell it from an object and the element type has to be
    // known as well.
    switch (type) {
        case API_WallID: return "wall";
        case API_ColumnID: return "column";
        case API_SlabID: return "slab";
        case API_RoofID: return "roof";
        case API_ShellID: return "shell";
        case API_WindowID: case API_DoorID: return "opening";
        case API_ObjectID: case API_LampID: return "object";
        // Test for null before making a std::string or a JSON key from the result.
        default: return nullptr;
    }
}

// The record block of the element's type; nothing for a type without one.
template <typename V, typename E>
void ElementFields(V& v, E& e)
{
    // The header's type selects which record of the element is visited, so when loading it must be
    // set before this call. With another type in the header, the fields would go to the wrong
    // record or be passed over.
    switch (e.header.typeID) {
        case API_WallID: WallFields(v, e.wall); break;
        case API_ColumnID: ColumnFields(v, e.column); break;
        case API_SlabID: SlabFields(v, e.slab); break;
        case API_RoofID: RoofFields(v, e.roof); break;
        case API_ShellID: ShellFields(v, e.shell); break;
        // A door is visited through the window member, and a lamp through the object member below.
        // This depends on both types of each pair keeping their record in the same place and
        // layout.
        case API_WindowID: case API_DoorID: OpeningFields(v, e.window); break;
        case API_ObjectID: case API_LampID: ObjectFields(v, e.object); break;
        default: break;
    }
}

// The attribute tables take the whole attribute and pick the record inside it themselves, unlike
// the element tables, which are handed one record. The caller must choose the table that fits the
// attribute's type.
template <typename V, typename R>
void PenFields(V& v, R& a)
{
    v("rgb", a.pen.rgb);
}

template <typename V, typename R>
void LayerFields(V& v, R& a)
{
    v("intersectionGroup", a.layer.conClassId);
}

template <typename V, typename R>
void LinetypeFields(V& v, R& a)
{
    v("kind", a.linetype.type);
    v("period", a.linetype.period);
    // Only the number of items is visited, not the items.
    v("items", a.linetype.nItems);
}

template <typename V, typename R>
void FillFields(V& v, R& a)
{
    v("subType", a.filltype.subType);
    v("xSpacing", a.filltype.hXSpac);
    v("ySpacing", a.filltype.hYSpac);
    v("angle", a.filltype.hAngle);
    v("lineCount", a.filltype.linNumb);
    v("percent", a.filltype.percent);
}

// The total thickness and the number of skins are visited, but not the skins, so a record filled
// from this table alone has no skin data.
template <typename V, typename R>
void CompositeFields(V& v, R& a)
{
    v("totalThickness", a.compWall.totalThick);
    v("skinCount", a.compWall.nComps);
}

template <typename V, typename R>
void SurfaceFields(V& v, R& a)
{
    v("ambient", a.material.ambientPc);
    v("diffuse", a.material.diffusePc);
    v("specular", a.material.specularPc);
    v("transparency", a.material.transpPc);
    v("shine", a.material.shine);
    v("transparencyAttenuation", a.material.transpAtt);
    v("emissionAttenuation", a.material.emissionAtt);
    v("surfaceRGB", a.material.surfaceRGB);
    v("specularRGB", a.material.specularRGB);
    v("emissionRGB", a.material.emissionRGB);
    v("fill", a.material.ifill);
    v("fillColour", a.material.fillCol);
    // Of the texture only the two sizes are visited. When reading, its other members stay as they
    // were in the record.
    v("textureXSize", a.material.texture.xSize);
    v("textureYSize", a.material.texture.ySize);
}

template <typename V, typename R>
void BuildingMaterialFields(V& v, R& a)
{
    v("connectionPriority", a.buildingMaterial.connPriority);
    v("cutFill", a.buildingMaterial.cutFill);
    v("cutFillPen", a.buildingMaterial.cutFillPen);
    v("cutFillBackgroundPen", a.buildingMaterial.cutFillBackgroundPen);
    // The index and the flag below are visited separately, so an index is kept even while the flag
    // is off.
    v("cutMaterial", a.buildingMaterial.cutMaterial);
    v("hasCutMaterial", a.buildingMaterial.hasCutMaterial);
    v("cutFillOrientation", a.buildingMaterial.cutFillOrientation);
    v("thermalConductivity", a.buildingMaterial.thermalConductivity);
    v("density", a.buildingMaterial.density);
    v("heatCapacity", a.buildingMaterial.heatCapacity);
    v("embodiedEnergy", a.buildingMaterial.embodiedEnergy);
    v("embodiedCarbon", a.buildingMaterial.embodiedCarbon);
}

}  // namespace Sim::ProjectJson
