#!/usr/bin/env python3
"""The Windows lesson host under Wine, headless, with no arguments but its
output: it registers the control into a key of its own, runs the bundled
sample lesson, and its JSON report holds every exercise scored, its files
written, and the teacher's comparison done.

  windows_sample_lesson_test.py WINE_RUN PREFIX HOST SCHEMA
"""
import json
import os
import struct
import subprocess
import sys
import tempfile

import jsonschema

wine_run, prefix, host, schema_file = sys.argv[1:5]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def unix_path(windows_path):
    """A Z:\\ path as the Linux side names it (Wine's drive Z: is the root)."""
    check(windows_path[:2].upper() == "Z:", f"{windows_path}: not on drive Z:")
    return windows_path[2:].replace("\\", "/")


out = tempfile.mkdtemp(prefix="lesson-windows-")
env = dict(os.environ, QUILLO_REGISTRY=f"Software\\QuilloTest\\lesson-{os.getpid()}")
env.pop("QUILLO_AUDIO", None)
env.pop("QUILLO_AUDIO_OUT", None)
result = subprocess.run([wine_run, prefix, host, "--json", "--out", "Z:" + out.replace("/", "\\")],
                        capture_output=True, text=True, env=env, timeout=600)
check(result.returncode == 0, f"exit status {result.returncode}: {result.stderr}")
try:
    report = json.loads(result.stdout)
except ValueError:
    sys.exit(f"FAIL: no JSON report: {result.stderr}")

with open(schema_file) as f:
    validator = jsonschema.Draft202012Validator(json.load(f))
for error in validator.iter_errors(report):
    failures.append(f"{'/'.join(map(str, error.absolute_path))}: {error.message}")

exercises = report.get("exercises", [])
check(len(exercises) == 3, f"{len(exercises)} exercises, the sample lesson has 3")
for x in exercises:
    name = x.get("title")
    check(x.get("recorded") and not x.get("failures"), f"{name}: not recorded cleanly: {x.get('failures')}")
    check(x.get("score", 0) > 0 and x.get("best_match"), f"{name}: no sentence matched")
    check(x.get("words") and all(0 <= w["score"] <= 100 and w["first_frame"] >= 0 for w in x["words"]),
          f"{name}: words unscored: {x.get('words')}")
    for kind in ("take_file", "mp3_file", "snapshot", "picture"):
        path = unix_path(x.get(kind, ""))
        check(os.path.isfile(path) and os.path.getsize(path) > 0, f"{name}: {kind} {path} not written")
    picture = unix_path(x.get("picture", ""))
    if os.path.isfile(picture):
        with open(picture, "rb") as f:
            head = f.read(24)
        check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{name}: the picture is not a PNG")
        check(struct.unpack(">II", head[16:24]) == (1000, 510), f"{name}: the picture is not 1000x510")
compared = [x for x in exercises if "comparison" in x]
check(len(compared) == 1 and compared[0]["comparison"]["accuracy"] > 0,
      "the exercise with the teacher's recording was not compared with it")

if failures:
    print("\n".join("FAIL: " + f for f in failures))
    sys.exit(1)
print(f"{len(exercises)} exercises scored: " + ", ".join(str(x["score"]) for x in exercises))
