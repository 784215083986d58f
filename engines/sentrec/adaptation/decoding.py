"""Decodings of many readings with pocketsphinx_batch, one grammar per reading, over
cepstra computed beforehand, in parallel parts; and their word segments read back."""

import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

from corpus import MODEL

PHONES = ("AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY JH K L M N NG OW OY P R S SH "
          "T TH UH UW V W Y Z ZH SIL").split()
# Beams that hardly prune, as the recognizer's alignment uses.
WIDE_BEAMS = ["-beam", "1e-200", "-pbeam", "1e-200", "-wbeam", "1e-200"]


@dataclass
class Segment:
    word: str  # as the decoder has it, "(n)" alternative markers kept
    first: int
    last: int
    score: int  # acoustic

    @property
    def filler(self):
        return self.word[:1] in "<[+"

    @property
    def base_word(self):
        w = self.word
        return w[:w.rindex("(")] if w.endswith(")") and "(" in w else w


def write_sentences_grammar(path, name, sentences):
    """A grammar of whole sentences (tuples of words), any one of them from start to end."""
    lines, state = [], 2
    for words in sentences:
        previous = 0
        for i, word in enumerate(words):
            nxt = 1 if i == len(words) - 1 else state
            if nxt == state:
                state += 1
            lines.append(f"TRANSITION {previous} {nxt} 1.0 {word}")
            previous = nxt
    with open(path, "w") as f:
        f.write(f"FSG_BEGIN {name}\nNUM_STATES {state}\nSTART_STATE 0\nFINAL_STATE 1\n")
        f.write("\n".join(lines) + "\nFSG_END\n")


def write_phone_loop(grammar_path, dictionary_path):
    """A free loop of single-phone words, no cost per phone, and its dictionary."""
    with open(grammar_path, "w") as f:
        f.write("FSG_BEGIN phones\nNUM_STATES 2\nSTART_STATE 0\nFINAL_STATE 1\n")
        for p in PHONES:
            f.write(f"TRANSITION 0 1 1.0 p_{p.lower()}\n")
        f.write("TRANSITION 1 0 1.0\nFSG_END\n")
    with open(dictionary_path, "w") as f:
        f.writelines(f"p_{p.lower()} {p}\n" for p in PHONES)


def write_dictionary(path, words, dictionary):
    """The pronunciations of `words`, alternatives as "word(2)" and on."""
    with open(path, "w") as f:
        for w in sorted(set(words)):
            for i, phones in enumerate(dictionary[w]):
                f.write(f"{w if i == 0 else f'{w}({i + 1})'} {phones}\n")


def read_hypseg(path):
    """Reading id -> segments; a reading without a hypothesis is absent."""
    decoded = {}
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) < 9 + 5:
                continue
            id, items = fields[0], fields[9:]
            end = int(items[-1])
            segments = []
            for i in range(0, len(items) - 1, 4):
                first, score, word = int(items[i]), int(items[i + 1]), items[i + 3]
                segments.append(Segment(word, first, 0, score))
            for s, nxt in zip(segments, segments[1:] + [None]):
                s.last = (nxt.first if nxt else end) - 1
            decoded[id] = segments
    return decoded


def model_arguments(variant):
    """The decoder's model arguments for a variant: none (the model as it is), an adapted
    model folder, or an MLLR transform file."""
    if variant and os.path.isdir(variant):
        return ["-hmm", variant]
    return ["-hmm", MODEL] + (["-mllr", variant] if variant else [])


def decode(ids, cepstra, dictionary, out_dir, jobs, grammars=None, grammar=None, variant=None, extra=()):
    """Decodes the readings `ids` (cepstra/<id>.mfc) with a grammar each (`grammars`: id ->
    grammar file) or one `grammar` for all, by the model `variant` (see model_arguments);
    returns id -> segments."""
    os.makedirs(out_dir, exist_ok=True)
    parts = [ids[k::jobs] for k in range(jobs) if ids[k::jobs]]

    def run(k):
        ctl, hyp = os.path.join(out_dir, f"part{k}.ctl"), os.path.join(out_dir, f"part{k}.hypseg")
        with open(ctl, "w") as f:
            f.write("".join(i + "\n" for i in parts[k]))
        command = ["pocketsphinx_batch", *model_arguments(variant), "-dict", dictionary, "-cepdir", cepstra,
                   "-cepext", ".mfc", "-ctl", ctl, "-hypseg", hyp, "-cmn", "batch", *extra]
        if grammars is not None:
            fsgctl = os.path.join(out_dir, f"part{k}.fsgctl")
            with open(fsgctl, "w") as f:
                f.write("".join(grammars[i] + "\n" for i in parts[k]))
            command += ["-fsgctl", fsgctl]
        else:
            command += ["-fsg", grammar]
        with open(os.path.join(out_dir, f"part{k}.log"), "w") as log:
            subprocess.run(command, check=True, stdout=log, stderr=subprocess.STDOUT)
        return read_hypseg(hyp)

    decoded = {}
    with ThreadPoolExecutor(len(parts)) as pool:
        for d in pool.map(run, range(len(parts))):
            decoded.update(d)
    return decoded
