#!/usr/bin/env python3
"""The lesson host's JSON report against its schema, and against its own
text report: the same sentence number, and the intonation score in both or
in neither.

  report_schema_test.py HOST SCHEMA SAMPLES
"""
import copy
import json
import os
import re
import subprocess
import sys
import tempfile

import jsonschema

host, schema_file, samples = map(os.path.abspath, sys.argv[1:4])
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(lesson, out, *options):
    command = [host, *([lesson] if lesson else []), "--no-play", "--out", out, *options]
    return subprocess.run(command, capture_output=True, text=True, env=env, timeout=300)


with open(schema_file) as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

work = tempfile.mkdtemp(prefix="lesson-schema-")
env = dict(os.environ, QUILLO_REGISTRY=os.path.join(work, "registry"), QUILLO_AUDIO_OUT="null")
env.pop("DISPLAY", None)

# A lesson whose exercises end in every way a report can show: scored with
# intonation, scored against a reference, a comparison that cannot run, a
# take that cannot be recorded.
good = os.path.join(samples, "good-morning.wav")
bad_take = os.path.join(work, "bits13.wav")
with open(good, "rb") as f:
    data = bytearray(f.read())
data[34] = 13
with open(bad_take, "wb") as f:
    f.write(data)
mixed = os.path.join(work, "mixed.json")
with open(mixed, "w") as f:
    json.dump({"title": "mixed", "exercises": [
        {"title": "one sentence with intonation", "sentences": ["Good morning how are you today"],
         "intonation": [-1], "take": good, "record_ms": 3000},
        {"title": "unreachable reference", "sentences": ["Good morning how are you today", "See you tomorrow"],
         "take": good, "reference": "http://127.0.0.1:1/teacher.wav", "record_ms": 3000},
        {"title": "malformed take", "sentences": ["Good morning how are you today"], "take": bad_take,
         "record_ms": 3000},
    ]}, f)

for name, lesson, status in (("sample", None, 0), ("mixed", mixed, 1)):
    out = os.path.join(work, name)
    as_json = run(lesson, out, "--json")
    check(as_json.returncode == status, f"{name}: exit status {as_json.returncode}: {as_json.stderr}")
    try:
        report = json.loads(as_json.stdout)
    except ValueError:
        sys.exit(f"FAIL: {name}: no JSON report: {as_json.stderr}")
    for error in validator.iter_errors(report):
        failures.append(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")

    as_text = run(lesson, out + "-text").stdout
    blocks = re.split(r"\n\n(?=\S)", as_text)
    for exercise in report["exercises"]:
        block = next((b for b in blocks if b.startswith(exercise["title"] + "\n")), "")
        check(block, f"{name}: the text report has no block for {exercise['title']!r}")
        several = len(exercise["sentences"]) > 1
        said = re.search(r"best match: sentence (\d+) of", block)
        if exercise["sentence"] is not None and several:
            check(said and int(said.group(1)) == exercise["sentence"],
                  f"{name}: {exercise['title']!r}: JSON sentence {exercise['sentence']}, text {said and said.group(1)}")
        shown = re.search(r"intonation score: (\d+)", block)
        check(bool(shown) == ("intonation_score" in exercise),
              f"{name}: {exercise['title']!r}: the intonation score is in {'the text' if shown else 'the JSON'} only")
        if shown and "intonation_score" in exercise:
            check(int(shown.group(1)) == exercise["intonation_score"], f"{name}: the intonation scores differ")
        for note in exercise["notes"]:
            check(note in block, f"{name}: the note {note!r} is not in the text report")

    if name == "sample":
        weather = report["exercises"][2]
        check("comparison" in weather and "accuracy" in weather["comparison"], "the sample's comparison is missing")
        check(all(len(w["prosody"]) == 5 for w in report["exercises"][0]["words"]), "prosody is not five values")
        # The schema is not vacuous: a sentence counted from 0, or prosody as a text, is refused.
        for mutate in (lambda r: r["exercises"][0].update(sentence=0),
                       lambda r: r["exercises"][0]["words"][0].update(prosody="0.0 1.0")):
            wrong = copy.deepcopy(report)
            mutate(wrong)
            check(not validator.is_valid(wrong), "the schema accepts a malformed report")
    else:
        kinds = [("problem" in e, "comparison" in e and "problem" in e["comparison"]) for e in report["exercises"]]
        check(kinds == [(False, False), (False, True), (True, False)], f"mixed: exercises ended as {kinds}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
