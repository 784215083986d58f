#!/usr/bin/env python3
"""Calibration of the recognizer's scores from the traces of the learner speech benchmark.

    build/tests/scoring/sentrec_learner_bench --set calibration --trace DIR
    fit.py DIR [LEARNER-SPEECH-FOLDER]

Word scores: a logistic regression (maximum likelihood, Newton's method) of whether a word was
said as written on its goodness (clamped to LOWEST..HIGHEST), the goodness of its worst-fitting
phone in the phone alignment (clamped to LOWEST_PHONE..HIGHEST_PHONE; UNKNOWN_PHONE where the
trace has no phones for it), the logarithm of its frames per phone of its pronunciation over
ORDINARY_PACE (clamped to ORDINARY_PACE..MOST_SCORED) and whether a rival beat it, the two classes
weighted equally: 50 is where a word said as written and a replaced word are equally
likely, whatever share of a learner's words is wrong.
Said as written: every word of a reading scored against its own prompt. Not: the replaced word
when the prompt has one content word replaced (the take unchanged).

Sentence evidence: for readings scored against their own prompt (should be accepted) and
against four other prompts (should be rejected), the rejection rates of a grid of the goodness a
word slower than ORDINARY_PACE gains per e-fold of its frames per phone, and thresholds on the
goodness of the sentence and on the share of unfit words (UNFIT), from each aligned word's trace
and the speech the sentence left to fillers beside its words.
"""

import glob
import math
import os
import random
import re
import sys

LOWEST, HIGHEST = -80.0, 20.0
LOWEST_PHONE, HIGHEST_PHONE, UNKNOWN_PHONE = -200.0, 0.0, -84.0
MOST, MOST_SCORED = 30.0, 18.0
ORDINARY_PACE, UNFIT = 12.0, -25.0
AS_READ, WRONG_WORD, OTHER_SENTENCES = 0, 4, 5
UNHEARD_CHANGES = (1, 2, 3)  # gain 0.999, 10 dB quieter, 0.5 s more leading silence
HEADING = re.compile(r"^reading (\S+) (\d+)$")
WORD = re.compile(r"^sentrec: word (\S+) frames (\d+)-(\d+) phones (\d+) goodness (\S+?)( rival)? score \d+$")
PHONES = re.compile(r"^sentrec: word phones((?: \S+ \d+ \S+)+)$")
ALIGNED = re.compile(r"^sentrec: aligned \S+ frames (\d+)-(\d+) phones (\d+) goodness (\S+)$")
BESIDE = re.compile(r"^sentrec: speech beside the words, (\d+) frames, goodness (\S+)$")


class Take:
    def __init__(self):
        self.words = []  # (text, goodness, rival won, frames per phone, worst phone's goodness)
        self.aligned = []  # (frames, frames per phone, goodness), before the sentence is judged
        self.beside = []  # (frames, goodness) of speech left to fillers before and after the words


def read_traces(folder):
    """(reading id, variant) -> Take."""
    takes = {}
    for path in sorted(glob.glob(os.path.join(folder, "worker-*.txt"))):
        take = None
        for line in open(path, errors="replace"):
            line = line.rstrip("\n")
            if m := HEADING.match(line):
                take = takes.setdefault((m.group(1), int(m.group(2))), Take())
            elif take is None:
                continue
            elif m := WORD.match(line):
                frames = int(m.group(3)) - int(m.group(2)) + 1
                goodness = float(m.group(5))
                # The worst phone is unknown until the word's phones' line says otherwise.
                take.words.append([m.group(1), goodness, m.group(6) is not None, frames / int(m.group(4)), UNKNOWN_PHONE])
            elif m := PHONES.match(line):
                if take.words:
                    take.words[-1][4] = min(float(g) for g in m.group(1).split()[2::3])
            elif m := ALIGNED.match(line):
                frames = int(m.group(2)) - int(m.group(1)) + 1
                take.aligned.append((frames, frames / int(m.group(3)), float(m.group(4))))
            elif m := BESIDE.match(line):
                take.beside.append((int(m.group(1)), float(m.group(2))))
    return takes


def samples(takes):
    """(reading id, (goodness, rival won, frames per phone, worst phone's goodness, said as written)) of the
    labelled words."""
    out = []
    for (reading, variant), take in takes.items():
        if variant == AS_READ:
            out += [(reading, (g, r, f, worst, 1)) for _, g, r, f, worst in take.words]
        elif variant == WRONG_WORD and (own := takes.get((reading, AS_READ))) and len(own.words) == len(take.words):
            replaced = [w for w, o in zip(take.words, own.words) if w[0] != o[0]]
            if len(replaced) == 1:
                out.append((reading, (*replaced[0][1:], 0)))
    return out


def speaker_split(labelled, folder, seed=0):
    """Each half of the speakers (sorted by id, alternately; shuffled by `seed` first unless it is 0) scored by a
    fit on the other half: (words said as written by adults (19 and over) below 50, children's below 50, replaced
    words below 50, the score that catches 90 % of replaced words, adults' words below it), in percent."""
    speaker = dict(line.split() for line in open(os.path.join(folder, "utt2spk")))
    age = {s: int(a) for s, a in (line.split() for line in open(os.path.join(folder, "spk2age")))}
    speakers = sorted({speaker[r] for r, _ in labelled})
    if seed:
        random.Random(seed).shuffle(speakers)
    half = {s: i % 2 for i, s in enumerate(speakers)}
    scored = []  # (score, said as written, adult)
    for h in (0, 1):
        beta = fit([word for r, word in labelled if half[speaker[r]] != h])
        scored += [(score(beta, *word[:-1]), word[-1], age[speaker[r]] >= 19)
                   for r, word in labelled if half[speaker[r]] == h]
    adults = [s for s, label, adult in scored if label and adult]
    children = [s for s, label, adult in scored if label and not adult]
    replaced = sorted(s for s, label, _ in scored if not label)
    below = lambda scores, limit=50: 100 * sum(s < limit for s in scores) / max(len(scores), 1)
    at_90 = replaced[int(0.9 * len(replaced))] + 1 if replaced else 50
    return below(adults), below(children), below(replaced), at_90, below(adults, at_90)


def speaker_splits(labelled, folder):
    """The split by sorted ids, and how far the figure that chooses a form moves between splits: five more
    with the speakers shuffled. A difference within that spread tells nothing."""
    adults, children, replaced, at_90, flagged = speaker_split(labelled, folder)
    print(f"speaker split, below 50: adults' words {adults:.1f} %, children's {children:.1f} %, "
          f"replaced words {replaced:.1f} %; adults' words below {at_90} (catching 90 %): {flagged:.1f} %")
    others = [speaker_split(labelled, folder, seed)[4] for seed in range(1, 6)]
    print(f"adults' words flagged at 90 % caught in five shuffled splits: {' '.join(f'{f:.1f}' for f in others)} %; "
          f"mean of all six {(flagged + sum(others)) / 6:.2f} %")


def features(g, rival, frames_per_phone, worst_phone):
    """A word faster than ORDINARY_PACE counts as at it: only slowness is evidence."""
    return (1.0, min(max(g, LOWEST), HIGHEST), math.log(min(max(frames_per_phone, ORDINARY_PACE), MOST_SCORED) / ORDINARY_PACE),
            1.0 if rival else 0.0, min(max(worst_phone, LOWEST_PHONE), HIGHEST_PHONE))


def fit(data):
    """Coefficients (at zero, per goodness, per log frames per phone, rival won, per worst phone's goodness)
    by Newton's method."""
    positives = sum(label for *_, label in data)
    weight = {1: len(data) / (2.0 * positives), 0: len(data) / (2.0 * (len(data) - positives))}
    n = 5
    beta = [0.0] * n
    for _ in range(50):
        gradient = [0.0] * n
        hessian = [[0.0] * n for _ in range(n)]
        for *word, label in data:
            x = features(*word)
            p = 1.0 / (1.0 + math.exp(-sum(b * v for b, v in zip(beta, x))))
            for i in range(n):
                gradient[i] += weight[label] * (label - p) * x[i]
                for j in range(n):
                    hessian[i][j] += weight[label] * p * (1 - p) * x[i] * x[j]
        step = solve(hessian, gradient)
        beta = [b + s for b, s in zip(beta, step)]
        if max(abs(s) for s in step) < 1e-9:
            break
    return beta


def solve(a, b):
    """a x = b for a small symmetric positive definite a (Gaussian elimination)."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        pivot = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[pivot] = m[pivot], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [v - f * w for v, w in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def score(beta, *word):
    odds = sum(b * v for b, v in zip(beta, features(*word)))
    return round(100.0 / (1.0 + math.exp(-odds)))


def rejected(take, gain, goodness_limit, unfit_limit):
    """As sentence_evidence.cpp judges: each word's goodness at its pace (slowness credited), the worst word
    left out, the speech beside the words counted."""
    if take is None or not take.aligned:
        return True
    at_pace = [g + gain * math.log(min(max(pace, ORDINARY_PACE), MOST) / ORDINARY_PACE) for _, pace, g in take.aligned]
    worst = at_pace.index(min(at_pace)) if len(at_pace) > 1 else -1
    kept = [(n, g) for i, ((n, _, _), g) in enumerate(zip(take.aligned, at_pace)) if i != worst] + take.beside
    goodness = sum(n * g for n, g in kept) / sum(n for n, _ in kept)
    unfit = sum(g < UNFIT for g in at_pace) / len(at_pace)
    return goodness < goodness_limit or unfit > unfit_limit


def main():
    takes = read_traces(sys.argv[1] if len(sys.argv) > 1 else ".")
    labelled = samples(takes)
    data = [word for _, word in labelled]
    beta = fit(data)
    print(f"samples: {sum(l for *_, l in data)} said as written, {sum(1 - l for *_, l in data)} replaced")
    print(f"log odds = {beta[0]:.3f} + {beta[1]:.4f} x goodness + {beta[2]:.3f} x ln(frames per phone / 12) "
          f"+ {beta[3]:.3f} x rival won + {beta[4]:.4f} x worst phone's goodness")
    said = [s for s in data if s[-1] == 1]
    replaced = [s for s in data if s[-1] == 0]
    flagged = sum(score(beta, *word) < 50 for *word, _ in said) / max(len(said), 1)
    caught = sum(score(beta, *word) < 50 for *word, _ in replaced) / max(len(replaced), 1)
    print(f"below 50: words said as written {100 * flagged:.1f} %, replaced words {100 * caught:.1f} %")
    learners = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    *[".."] * 4, "shared", "data", "learner-speech")
    if os.path.exists(os.path.join(learners, "utt2spk")):
        speaker_splits(labelled, learners)
    readings = sorted({r for r, _ in takes})
    own_takes = [t for (_, v), t in takes.items() if v == AS_READ]
    other_takes = [t for (_, v), t in takes.items() if v == OTHER_SENTENCES]
    print("gain per e-fold of pace, sentence goodness limit, unfit share limit: "
          "own prompt rejected, other prompts rejected, decisions flipped by each change a learner cannot hear "
          "(traced without --no-stability)")
    for gain in (0.0, 10.0, 12.5, 15.0, 17.5):
        for goodness_limit in (-17, -18, -19, -20, -21, -22):
            for unfit_limit in (0.5, 0.6):
                own = sum(rejected(t, gain, goodness_limit, unfit_limit) for t in own_takes)
                other = sum(rejected(t, gain, goodness_limit, unfit_limit) for t in other_takes)
                flips = [sum(rejected(takes[(r, v)], gain, goodness_limit, unfit_limit) !=
                             rejected(takes.get((r, AS_READ)), gain, goodness_limit, unfit_limit)
                             for r in readings if (r, v) in takes) for v in UNHEARD_CHANGES]
                print(f"  {gain:4.1f} {goodness_limit:4d} {unfit_limit:.1f}: {100 * own / max(len(own_takes), 1):5.1f} % "
                      f"{100 * other / max(len(other_takes), 1):5.1f} %  {flips}")


if __name__ == "__main__":
    main()
