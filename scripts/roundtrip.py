#!/usr/bin/env python3
"""The demo's round-trip helper.

request EXPORT OUT [BASE_URL]: writes the requests LOAD-PROJECT (the exported
document; with BASE_URL every door, window and object names its library part
file there as downloadUrl) and GET-PROJECT, one a line.
compare EXPORT REPLIES OUT: reads the replies of that session, writes the second
export to OUT and prints whether both documents describe the same model: the
same elements by bimId, every placement value (numbers within 1e-9 m) and
library-part parameter, levels and attributes by name. Only what the receiving
host renumbers (attribute indices, compared by the attribute's name) and the
timestamp are masked.
"""
import json
import sys
import urllib.parse

SECTIONS = ("Walls", "Slabs", "Roofs", "Openings", "Objects")


def reader_surface(surface):
    # The surfaces are written with capitalised keys and read in lower camel case.
    out = {}
    for key, value in surface.items():
        if isinstance(value, dict):
            value = {k.lower(): v for k, v in value.items() if k != "Type"}
        out[key[0].lower() + key[1:]] = value
    return out


def request(export, out, base=None):
    with open(export, encoding="utf-8") as f:
        document = json.load(f)
    document["verb"] = "LOAD-PROJECT"
    attributes = document.get("Attributes") or {}
    attributes["Surfaces"] = [reader_surface(s) for s in attributes.get("Surfaces") or []]
    if base:
        for section in ("Openings", "Objects"):
            for element in document["ElementsToCreate"].get(section) or []:
                info = element["objectInfo"]
                info["downloadUrl"] = base + "/" + urllib.parse.quote(info["name"] + ".gsm")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps(document) + "\n" + json.dumps({"verb": "GET-PROJECT"}) + "\n")


# Lengths travel in millimetres: 1e-9 m. Angles (degrees) are held to the same.
TOLERANCE = 1e-6

# Placement keys that hold an attribute index, by the section that names it.
INDEX_KEYS = {"layerIndex": "Layers", "compositeIndex": "Composites", "buildingMaterialIndex": "BuildingMaterials",
              "refMat": "Surfaces", "oppMat": "Surfaces", "sideMat": "Surfaces", "topMat": "Surfaces",
              "botMat": "Surfaces"}
# The sections a parameter's attribute index may name (surfaces, building materials, fills).
PARAM_KINDS = ("Surfaces", "BuildingMaterials", "Patterns")


def attribute_names(document):
    """Index to name per attribute section; -1 and 0 (none, the empty fill) stand for themselves."""
    names = {}
    for kind, items in (document.get("Attributes") or {}).items():
        table = {}
        for item in items or []:
            index = item.get("index", item.get("id"))
            table[index] = item.get("name", item.get("Name"))
        names[kind] = table
    return names


def same_value(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a == b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= TOLERANCE
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same_value(a[k], b[k]) for k in a)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same_value(x, y) for x, y in zip(a, b))
    return a == b


def attribute(names, kind, index):
    if not isinstance(index, int) or isinstance(index, bool) or index <= 0:
        return index
    return names.get(kind, {}).get(index, "#%d (not in the section)" % index)


def same_param(a, b, names_a, names_b):
    if same_value(a, b):
        return True
    # An attribute-valued parameter names its attribute by index: equal by name.
    def flat(v):
        return [x for row in v for x in (row if isinstance(row, list) else [row])] if isinstance(v, list) else [v]
    va, vb = flat(a), flat(b)
    if len(va) != len(vb) or not all(isinstance(x, int) and not isinstance(x, bool) for x in va + vb):
        return False
    return any(all(attribute(names_a, k, x) == attribute(names_b, k, y) for x, y in zip(va, vb)) for k in PARAM_KINDS)


def element_differences(a, b, names_a, names_b):
    """What differs between two element objects of one bimId, by key path."""
    out = []
    for key in sorted(set(a) | set(b)):
        if key not in a or key not in b:
            out.append(key + " present in one document only")
        elif key == "placementInfo":
            pa, pb = a[key], b[key]
            for k in sorted(set(pa) | set(pb)):
                if k not in pa or k not in pb:
                    out.append("placementInfo." + k + " present in one document only")
                elif k in INDEX_KEYS:
                    na, nb = attribute(names_a, INDEX_KEYS[k], pa[k]), attribute(names_b, INDEX_KEYS[k], pb[k])
                    if na != nb:
                        out.append("placementInfo.%s %r -> %r" % (k, na, nb))
                elif not same_value(pa[k], pb[k]):
                    out.append("placementInfo.%s %s -> %s" % (k, json.dumps(pa[k])[:80], json.dumps(pb[k])[:80]))
        elif key == "objectInfo":
            ia, ib = a[key], b[key]
            # The part itself and its parameters; "parent" is the parent part's name as
            # the receiving host's library gives it, which says nothing of the model.
            for k in ("archicadId", "name"):
                if ia.get(k) != ib.get(k):
                    out.append("objectInfo.%s %r -> %r" % (k, ia.get(k), ib.get(k)))
            la = {p["id"]: p.get("value") for p in ia.get("attributeList") or []}
            lb = {p["id"]: p.get("value") for p in ib.get("attributeList") or []}
            for name in sorted(set(la) | set(lb)):
                if name not in la or name not in lb:
                    out.append("parameter " + name + " present in one document only")
                elif not same_param(la[name], lb[name], names_a, names_b):
                    out.append("parameter %s %s -> %s" % (name, json.dumps(la[name]), json.dumps(lb[name])))
        elif not same_value(a[key], b[key]):
            out.append("%s %s -> %s" % (key, json.dumps(a[key])[:80], json.dumps(b[key])[:80]))
    return out


def compare(export, replies, out):
    with open(export, encoding="utf-8") as f:
        first = json.load(f)
    with open(replies, encoding="utf-8") as f:
        responses = [json.loads(line)["response"] for line in f if line.strip()]
    if len(responses) != 2 or responses[0] != "":
        print("LOAD-PROJECT did not succeed:", responses[:1])
        return 1
    second = json.loads(responses[1])
    with open(out, "w", encoding="utf-8") as f:
        json.dump(second, f, indent=2)
    same = True
    names_a, names_b = attribute_names(first), attribute_names(second)
    for section in SECTIONS:
        a = first["ElementsToCreate"].get(section) or []
        b = second["ElementsToCreate"].get(section) or []
        ids = [e["bimId"] for e in a] == [e["bimId"] for e in b]
        differences = []
        for x, y in zip(a, b):
            differences += ["%s %s" % (x["bimId"], d) for d in element_differences(x, y, names_a, names_b)]
        same = same and ids and not differences
        print("  %-9s %2d -> %2d, bimIds %s, placements and parameters %s" %
              (section, len(a), len(b), "equal" if ids else "DIFFER", "equal" if not differences else "DIFFER"))
        for d in differences[:10]:
            print("    " + d)
    levels = first.get("Levels") == second.get("Levels")
    print("  Levels    %s" % ("equal" if levels else "DIFFER"))
    names = all(sorted(x.get("name", x.get("Name")) for x in first["Attributes"][k]) ==
                sorted(x.get("name", x.get("Name")) for x in second["Attributes"][k]) for k in first["Attributes"])
    print("  Attributes by name %s (the empty host numbers them its own way)" % ("equal" if names else "DIFFER"))
    same = same and levels and names
    print("written:", out)
    print("the two documents describe the same model" if same else "the two documents DIFFER")
    return 0 if same else 1


if __name__ == "__main__":
    if sys.argv[1] == "request":
        request(*sys.argv[2:])
    else:
        sys.exit(compare(*sys.argv[2:]))
