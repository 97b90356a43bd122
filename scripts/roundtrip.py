#!/usr/bin/env python3
"""The demo's round-trip helper.

request EXPORT OUT [BASE_URL]: writes the requests LOAD-PROJECT (the exported
document; with BASE_URL every door, window and object names its library part
file there as downloadUrl) and GET-PROJECT, one a line.
compare EXPORT REPLIES OUT: reads the replies of that session, writes the second
export to OUT and prints whether both documents describe the same model.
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
    for section in SECTIONS:
        a = first["ElementsToCreate"].get(section) or []
        b = second["ElementsToCreate"].get(section) or []
        ids = [e["bimId"] for e in a] == [e["bimId"] for e in b]
        same = same and ids
        print("  %-9s %2d -> %2d, bimIds %s" % (section, len(a), len(b), "equal" if ids else "DIFFER"))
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
