#!/usr/bin/env python3
"""Estimates an MLLR transform of the en-us acoustic model's means from the learner
readings of the tuning speakers, and writes it for the recognizer's data folder.

1. cepstra of every reading (sphinx_fe, the model's front-end parameters);
2. each tuning reading aligned to its prompt (optional silences and alternative
   pronunciations chosen by the decoder), for the transcripts of step 3;
3. bw collects the statistics of the means over those transcripts (6 parts in parallel),
   with the mixture weights taken from the model's quantised "sendump";
4. mllr_solve: one class, the full matrix and the shift (or the shift only, --shift-only);
   or, with --map FOLDER, map_adapt: a MAP-adapted copy of the model's means, variances and
   mixture weights (the latter as a PocketSphinx "sendump"), written to FOLDER.

--without-calibration-fold leaves the calibration fold's speakers out of the statistics, so the
recognizer's scores can be calibrated on speakers the adapted model did not see.

Usage: adapt.py [--data DIR] [--work DIR] [--out FILE | --map FOLDER] [--shift-only]
                [--without-calibration-fold] [--jobs N]
"""

import argparse
import os
import shutil
import subprocess
import sys

import corpus
import decoding
import features
from sendump_to_mixw import read_sendump, write_mixture_weights

HERE = os.path.dirname(os.path.abspath(__file__))
TRAIN = "/usr/lib/sphinxtrain"
PACKAGES = ["sphinxtrain", "pocketsphinx", "sphinxbase-utils", "pocketsphinx-en-us", "sox", "libsox-fmt-all"]


def install_tools():
    """The generation needs Debian's SphinxTrain and PocketSphinx tools; the product does not."""
    if shutil.which("pocketsphinx_batch") and shutil.which("sphinx_fe") and os.path.exists(f"{TRAIN}/bw"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "--no-install-recommends", *PACKAGES], check=True)


def align(readings, work, dictionary, jobs):
    """Reading id -> the words of its alignment to its own prompt, fillers included."""
    grammars = {}
    os.makedirs(os.path.join(work, "align-fsg"), exist_ok=True)
    for r in readings:
        grammars[r.id] = os.path.join(work, "align-fsg", r.id + ".fsg")
        decoding.write_sentences_grammar(grammars[r.id], "u" + r.id, [r.words])
    words_file = os.path.join(work, "words.dict")
    decoding.write_dictionary(words_file, [w for r in readings for w in r.words], dictionary)
    return decoding.decode([r.id for r in readings], os.path.join(work, "mfc"), words_file,
                           os.path.join(work, "align"), jobs, grammars=grammars, extra=decoding.WIDE_BEAMS)


def transcript(segments):
    """The alignment's words between <s> and </s>; silences at the ends dropped, runs of
    fillers kept once."""
    words = []
    for s in segments:
        if s.word in ("<s>", "</s>") or (words and s.filler and words[-1] == s.word):
            continue
        words.append(s.word)
    while words and words[0] == "<sil>":
        words.pop(0)
    while words and words[-1] == "<sil>":
        words.pop()
    return ["<s>", *words, "</s>"]


def collect_statistics(ids, aligned, work, jobs):
    model = corpus.MODEL
    mdef = os.path.join(work, "mdef.txt")
    subprocess.run(["pocketsphinx_mdef_convert", "-text", os.path.join(model, "mdef"), mdef],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mixw = os.path.join(work, "mixture_weights")
    write_mixture_weights(mixw, *read_sendump(os.path.join(model, "sendump")))
    ctl, lsn = os.path.join(work, "train.ctl"), os.path.join(work, "train.lsn")
    with open(ctl, "w") as c, open(lsn, "w") as t:
        for i in ids:
            c.write(i + "\n")
            t.write(" ".join(transcript(aligned[i])) + f" ({i})\n")
    accumulators = []
    processes = []
    for part in range(1, jobs + 1):
        acc = os.path.join(work, "acc", str(part))
        os.makedirs(acc, exist_ok=True)
        accumulators.append(acc)
        log = open(os.path.join(work, f"bw.{part}.log"), "w")
        processes.append(subprocess.Popen(
            [f"{TRAIN}/bw", "-hmmdir", model, "-moddeffn", mdef, "-ts2cbfn", ".ptm.", "-mixwfn", mixw,
             "-meanfn", os.path.join(model, "means"), "-varfn", os.path.join(model, "variances"),
             "-tmatfn", os.path.join(model, "transition_matrices"),
             "-dictfn", os.path.join(work, "words.dict"), "-fdictfn", os.path.join(model, "noisedict"),
             "-ctlfn", ctl, "-lsnfn", lsn, "-cepdir", os.path.join(work, "mfc"), "-cepext", "mfc",
             "-feat", "1s_c_d_dd", "-svspec", "0-12/13-25/26-38", "-cmn", "batch", "-agc", "none",
             "-varnorm", "no", "-meanreest", "yes", "-varreest", "yes", "-mixwreest", "yes",
             "-tmatreest", "yes", "-accumdir", acc, "-npart", str(jobs), "-part", str(part)],
            stdout=log, stderr=subprocess.STDOUT))
    if any(p.wait() != 0 for p in processes):
        sys.exit(f"bw failed; see {work}/bw.*.log")
    return accumulators


def solve(accumulators, out, shift_only, work):
    model = corpus.MODEL
    with open(os.path.join(work, "mllr_solve.log"), "w") as log:
        subprocess.run([f"{TRAIN}/mllr_solve", "-meanfn", os.path.join(model, "means"),
                        "-varfn", os.path.join(model, "variances"), "-outmllrfn", out,
                        "-mllrmult", "no" if shift_only else "yes", "-accumdir", ",".join(accumulators)],
                       check=True, stdout=log, stderr=subprocess.STDOUT)


def map_adapt(accumulators, folder, work):
    """MAP estimates of the model's means, variances and mixture weights from the statistics
    (simple Bayesian updating of the means, map_adapt's recommendation)."""
    model = corpus.MODEL
    os.makedirs(folder, exist_ok=True)
    mixw = os.path.join(work, "map_mixture_weights")
    with open(os.path.join(work, "map_adapt.log"), "w") as log:
        subprocess.run([f"{TRAIN}/map_adapt", "-moddeffn", os.path.join(work, "mdef.txt"), "-ts2cbfn", ".ptm.",
                        "-meanfn", os.path.join(model, "means"), "-varfn", os.path.join(model, "variances"),
                        "-mixwfn", os.path.join(work, "mixture_weights"),
                        "-tmatfn", os.path.join(model, "transition_matrices"), "-accumdir", ",".join(accumulators),
                        "-mapmeanfn", os.path.join(folder, "means"), "-mapvarfn", os.path.join(folder, "variances"),
                        "-mapmixwfn", mixw, "-maptmatfn", os.path.join(work, "map_transition_matrices")],
                       check=True, stdout=log, stderr=subprocess.STDOUT)
        subprocess.run([f"{TRAIN}/mk_s2sendump", "-pocketsphinx", "yes", "-moddeffn", os.path.join(work, "mdef.txt"),
                        "-mixwfn", mixw, "-sendumpfn", os.path.join(folder, "sendump")],
                       check=True, stdout=log, stderr=subprocess.STDOUT)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--data", default=os.path.join(HERE, "../../../../shared/data/learner-speech"))
    parser.add_argument("--work", default=os.path.join(HERE, "../../../build-adapt/adaptation"))
    parser.add_argument("--out", default=os.path.join(HERE, "../EN/mllr_matrix"))
    parser.add_argument("--map", metavar="FOLDER")
    parser.add_argument("--shift-only", action="store_true")
    parser.add_argument("--without-calibration-fold", action="store_true")
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    install_tools()
    dictionary = corpus.read_dictionary()
    tuning, held, skipped = corpus.split(args.data, dictionary, args.without_calibration_fold)
    print(f"{len(tuning)} tuning readings of {len({r.speaker for r in tuning})} speakers "
          f"({skipped} readings of all speakers skipped: words missing from the dictionary)")
    features.compute_all(tuning + held, os.path.join(args.work, "mfc"), args.jobs)
    aligned = align(tuning, args.work, dictionary, args.jobs)
    ids = [r.id for r in tuning if r.id in aligned]
    print(f"{len(ids)} aligned to their prompts")
    accumulators = collect_statistics(ids, aligned, args.work, args.jobs)
    if args.map:
        map_adapt(accumulators, args.map, args.work)
        print(f"wrote {args.map}")
    else:
        solve(accumulators, args.out, args.shift_only, args.work)
        print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
