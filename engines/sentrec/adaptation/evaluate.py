#!/usr/bin/env python3
"""Figures of the acoustic model on the learner readings, as it is and adapted (an MLLR
transform or an adapted model folder),
by decodings close to the recognizer's (batch normalisation, at most 300 active HMMs):

- sentence: a grammar of the reading's own prompt and 3 other prompts (drawn with a fixed
  seed per reading): % right sentence, % wrong sentence, % no hypothesis;
- goodness: the reading aligned to its prompt (beams that hardly prune) against a free
  phone loop over the same frames, per frame: the mean over readings, and the % of words
  whose goodness is below -20 (the recognizer's flag threshold, word score 50).

Held-out speakers first, then the tuning speakers (labelled: the transforms saw them).

Usage: evaluate.py [--data DIR] [--work DIR] [--jobs N] [--tuning] [MLLR_FILE | MODEL_FOLDER ...]
"""

import argparse
import os
import random
import sys

import corpus
import decoding
import features

HERE = os.path.dirname(os.path.abspath(__file__))
RECOGNIZER_CAP = ["-maxhmmpf", "300"]
FLAG_GOODNESS = -20
CHILD_AGE = 15


def competitors(reading, prompts, count=3):
    """`count` prompts other than the reading's own, the same in every run."""
    others = sorted(p for p in prompts if p != reading.words)
    return random.Random(int(reading.id)).sample(others, count)


def word_goodness(aligned, loop):
    """Goodness per frame of each aligned word against the loop's phones over its frames
    (a loop phone that straddles a word boundary counts by its share of frames)."""
    result = []
    for s in aligned:
        if s.filler:
            continue
        loop_score = 0.0
        for p in loop:
            overlap = min(s.last, p.last) - max(s.first, p.first) + 1
            if overlap > 0:
                loop_score += p.score * overlap / (p.last - p.first + 1)
        result.append((s.score - loop_score) / (s.last - s.first + 1))
    return result


class Measurement:
    def __init__(self):
        self.readings = self.right = self.wrong = 0
        self.goodness = []  # per reading
        self.words = self.flagged = 0

    def add(self, reading, sentence, aligned, loop):
        self.readings += 1
        if sentence is not None:
            said = tuple(s.base_word for s in sentence if not s.filler)
            self.right += said == reading.words
            self.wrong += said != reading.words
        if aligned and loop:
            frames = aligned[-1].last + 1
            self.goodness.append((sum(s.score for s in aligned) - sum(p.score for p in loop)) / frames)
            words = word_goodness(aligned, loop)
            self.words += len(words)
            self.flagged += sum(g < FLAG_GOODNESS for g in words)

    def row(self):
        n = max(self.readings, 1)
        none = self.readings - self.right - self.wrong
        mean = sum(self.goodness) / max(len(self.goodness), 1)
        return (f"{self.readings:5d} {100 * self.right / n:6.1f} {100 * self.wrong / n:6.1f} "
                f"{100 * none / n:6.1f} {mean:9.2f} {100 * self.flagged / max(self.words, 1):8.1f}")


HEADER = "                          takes  right  wrong   none  goodness  flagged%"


def measure(label, readings, prompts, work, dictionary_file, variant, jobs, ages):
    tag = os.path.basename(variant) if variant else "none"
    mfc = os.path.join(work, "mfc")
    ids = [r.id for r in readings]
    sentence_grammars, align_grammars = {}, {}
    for r in readings:
        sentence_grammars[r.id] = os.path.join(work, "eval-fsg", r.id + ".4way.fsg")
        decoding.write_sentences_grammar(sentence_grammars[r.id], "s" + r.id,
                                         [r.words, *competitors(r, prompts)])
        align_grammars[r.id] = os.path.join(work, "eval-fsg", r.id + ".align.fsg")
        decoding.write_sentences_grammar(align_grammars[r.id], "a" + r.id, [r.words])
    out = os.path.join(work, "eval", tag, label)
    sentences = decoding.decode(ids, mfc, dictionary_file, out + "/sentences", jobs,
                                grammars=sentence_grammars, variant=variant, extra=RECOGNIZER_CAP)
    aligned = decoding.decode(ids, mfc, dictionary_file, out + "/align", jobs, grammars=align_grammars,
                              variant=variant, extra=RECOGNIZER_CAP + decoding.WIDE_BEAMS)
    loop_grammar, loop_dictionary = os.path.join(work, "phones.fsg"), os.path.join(work, "phones.dict")
    decoding.write_phone_loop(loop_grammar, loop_dictionary)
    loops = decoding.decode(ids, mfc, loop_dictionary, out + "/phones", jobs, grammar=loop_grammar, variant=variant,
                            extra=RECOGNIZER_CAP + ["-fsgusefiller", "no"])
    groups = {"all": Measurement(), "children": Measurement(), "adults": Measurement()}
    for r in readings:
        for g in ("all", "children" if ages[r.speaker] <= CHILD_AGE else "adults"):
            groups[g].add(r, sentences.get(r.id), aligned.get(r.id), loops.get(r.id))
    for g, m in groups.items():
        print(f"{label:9s} {g:8s} {tag:7s} {m.row()}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--data", default=os.path.join(HERE, "../../../../shared/data/learner-speech"))
    parser.add_argument("--work", default=os.path.join(HERE, "../../../build-adapt/adaptation"))
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--tuning", action="store_true", help="also measure the tuning speakers")
    parser.add_argument("variants", nargs="*",
                        help="MLLR files or model folders to compare with the model as it is")
    args = parser.parse_args()
    if not os.path.isdir(args.data):
        sys.exit(f"no learner speech at {args.data}")
    dictionary = corpus.read_dictionary()
    tuning, held, _ = corpus.split(args.data, dictionary)
    features.compute_all(tuning + held, os.path.join(args.work, "mfc"), args.jobs)
    prompts = sorted({r.words for r in tuning + held})
    dictionary_file = os.path.join(args.work, "eval.dict")
    decoding.write_dictionary(dictionary_file, [w for p in prompts for w in p], dictionary)
    os.makedirs(os.path.join(args.work, "eval-fsg"), exist_ok=True)
    ages = corpus.speaker_ages(args.data)
    sets = [("held-out", held)] + ([("tuning", tuning)] if args.tuning else [])
    print(HEADER)
    for label, readings in sets:
        for variant in [None, *args.variants]:
            measure(label, readings, prompts, args.work, dictionary_file, variant and os.path.abspath(variant),
                    args.jobs, ages)


if __name__ == "__main__":
    main()
