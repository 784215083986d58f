"""The learner-speech readings, split by speaker, with their prompts as decoder words.

Speaker split of the whole team: the 125 speaker ids sorted ascending; the speaker at
0-based index i is held out when i % 5 == 4, the others are for tuning. Among the tuning
speakers, those with i % 5 == 3 form the calibration fold: a model adapted to the others can
have its scores calibrated on speakers it did not see.
"""

import os
import re
from dataclasses import dataclass

MODEL = "/usr/share/pocketsphinx/model/en-us/en-us"
DICTIONARY = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"


@dataclass(frozen=True)
class Reading:
    id: str
    speaker: str
    words: tuple  # the prompt as lower-case dictionary words
    audio: str


def read_dictionary(path=DICTIONARY):
    """Word -> list of pronunciations, the base one first ("word(2)" entries after it)."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2:
                continue
            word = re.sub(r"\(\d+\)$", "", parts[0])
            entries.setdefault(word, []).append(" ".join(parts[1:]))
    return entries


def prompt_words(prompt):
    """Prompt text as the recognizer splits it: white space, lower case, punctuation gone
    (apostrophes kept, as the dictionary spells "it's")."""
    words = (re.sub(r"[^a-z']", "", w.lower()) for w in prompt.split())
    return tuple(w for w in words if w)


HELD_OUT_FOLD = 4
CALIBRATION_FOLD = 3


def fold(speaker, speakers):
    return speakers.index(speaker) % 5


def held_out(speaker, speakers):
    return fold(speaker, speakers) == HELD_OUT_FOLD


def read_readings(data, dictionary):
    """Every reading whose prompt words are all in `dictionary`, in id order."""
    speaker_of = dict(line.split() for line in open(os.path.join(data, "utt2spk")) if line.strip())
    readings = []
    with open(os.path.join(data, "text"), encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            id, prompt = line.rstrip("\n").split("\t", 1)
            words = prompt_words(prompt)
            if not words or any(w not in dictionary for w in words):
                continue
            speaker = speaker_of[id]
            audio = os.path.join(data, "audio", "SPEAKER" + speaker, id + ".flac")
            readings.append(Reading(id, speaker, words, audio))
    return sorted(readings, key=lambda r: r.id)


def split(data, dictionary, without_calibration_fold=False):
    """(tuning readings, held-out readings, number skipped for words missing from the dictionary);
    the tuning readings without the calibration fold's when asked."""
    speakers = sorted(set(line.split()[1] for line in open(os.path.join(data, "utt2spk")) if line.strip()))
    total = sum(1 for line in open(os.path.join(data, "text")) if line.strip())
    readings = read_readings(data, dictionary)
    left_out = {HELD_OUT_FOLD, CALIBRATION_FOLD} if without_calibration_fold else {HELD_OUT_FOLD}
    tuning = [r for r in readings if fold(r.speaker, speakers) not in left_out]
    held = [r for r in readings if held_out(r.speaker, speakers)]
    return tuning, held, total - len(readings)


def speaker_ages(data):
    return {s: int(a) for s, a in (line.split() for line in open(os.path.join(data, "spk2age")) if line.strip())}
