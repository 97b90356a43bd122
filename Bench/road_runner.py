#!/usr/bin/env python3
"""Wall times of host-runner sessions beside the road benchmark (tolvane_road_bench).

Runs build/tools/tolvane-host as a user would, with a generated project, and takes
the fastest of --repeat runs of each session (each a fresh set of processes):
  base      the project opened, one GET-CAD-PLATFORM (what every session costs)
  get1      the project opened, one GET-PROJECT (a first export: every bimId written)
  get2      the project opened, two GET-PROJECTs (get2 - get1: a second export)
  empty     no project, one GET-CAD-PLATFORM
  load      no project, LOAD-PROJECT of get1's document (the parts in the library
            folder get1 filled)
  unknown   no project, the same document under a verb the dispatcher does not know
Replies go to a --reply-out file, the runner's own printing to /dev/null.

usage: road_runner.py [--build DIR] [--repeat K] [--keep DIR] [N ...]   (default 100000)
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The surfaces go back in the reader's keys, as the round trip script sends them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from roundtrip import reader_surface  # noqa: E402


def session(build, root, requests, project=None, reply_out=None):
    command = [os.path.join(build, "tools", "tolvane-host"), "--addon",
               os.path.join(build, "addons", "Tolvane_27_x64_eng.apx"), "--root", root,
               "--requests", requests, "--timeout", "600000"]
    if project:
        command += ["--project", project]
    if reply_out:
        if os.path.exists(reply_out):
            os.remove(reply_out)
        command += ["--reply-out", reply_out]
    start = time.monotonic()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        raise SystemExit("session failed (%d): %s" % (done.returncode, " ".join(command)))
    return seconds


def fastest(repeat, run):
    return min(run() for _ in range(repeat))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--keep")
    parser.add_argument("sizes", nargs="*", type=int)
    args = parser.parse_args()
    sizes = args.sizes or [100000]
    work = args.keep or tempfile.mkdtemp(prefix="tolvane-road-runner-")
    os.makedirs(work, exist_ok=True)
    build = os.path.abspath(args.build)

    def lines(name, texts):
        path = os.path.join(work, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(t + "\n" for t in texts))
        return path

    platform = lines("platform.txt", ['{"verb":"GET-CAD-PLATFORM"}'])
    get1 = lines("get1.txt", ['{"verb":"GET-PROJECT"}'])
    get2 = lines("get2.txt", ['{"verb":"GET-PROJECT"}', '{"verb":"GET-PROJECT"}'])
    rows = []
    for n in sizes:
        project = os.path.join(work, "project-%d.json" % n)
        subprocess.run([os.path.join(build, "tools", "tolvane-project-generator"), "--out", project,
                        "--elements", str(n)], check=True, stdout=subprocess.DEVNULL)

        def fresh_root(name):
            root = os.path.join(work, "root-%d-%s" % (n, name))
            shutil.rmtree(root, ignore_errors=True)
            os.makedirs(root)
            return root

        replies = os.path.join(work, "replies-%d.jsonl" % n)
        r = {"n": n}
        r["base"] = fastest(args.repeat, lambda: session(build, fresh_root("base"), platform, project))
        r["get1"] = fastest(args.repeat, lambda: session(build, fresh_root("get"), get1, project, replies))
        r["get2"] = fastest(args.repeat, lambda: session(build, fresh_root("get"), get2, project))

        # The document of the last first export, sent back in the reader's keys.
        with open(replies, encoding="utf-8") as f:
            document = json.loads(json.loads(f.readline())["response"])
        document["verb"] = "LOAD-PROJECT"
        attributes = document.get("Attributes") or {}
        attributes["Surfaces"] = [reader_surface(s) for s in attributes.get("Surfaces") or []]
        text = json.dumps(document, separators=(",", ":"))
        load = lines("load-%d.txt" % n, [text])
        unknown = lines("unknown-%d.txt" % n, [text.replace('"verb":"LOAD-PROJECT"', '"verb":"NO-SUCH-VERB"', 1)])
        library_root = os.path.join(work, "root-%d-get" % n)  # its library folder holds the parts

        def load_root():
            root = fresh_root("load")
            shutil.copytree(library_root, root, dirs_exist_ok=True)
            return root

        r["empty"] = fastest(args.repeat, lambda: session(build, fresh_root("empty"), platform))
        r["load"] = fastest(args.repeat, lambda: session(build, load_root(), load, None, replies))
        with open(replies, encoding="utf-8") as f:
            answer = json.loads(f.readline())["response"]
        if answer != "":
            print("LOAD-PROJECT of %d elements did not succeed: %.200s" % (n, answer))
        r["unknown"] = fastest(args.repeat, lambda: session(build, fresh_root("unknown"), unknown))
        r["mb"] = len(text) / 1e6
        rows.append(r)
        print("%d elements done" % n, file=sys.stderr)

    print("Host-runner sessions (wall time, fastest of %d)" % args.repeat)
    print("| elements | document MB | base session | GET-PROJECT first | second (get2 - get1) | first - base | "
          "empty session | LOAD-PROJECT | load - empty | unknown verb | unknown - empty |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        print("| %d | %.1f | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s |" % (
            r["n"], r["mb"], r["base"], r["get1"], r["get2"] - r["get1"], r["get1"] - r["base"], r["empty"],
            r["load"], r["load"] - r["empty"], r["unknown"], r["unknown"] - r["empty"]))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
