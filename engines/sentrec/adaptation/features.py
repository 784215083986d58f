"""Cepstra of the readings, computed by sphinx_fe with the acoustic model's own front-end
parameters and the recognizer's settings (no silence removal, so every frame of the take
stays)."""

import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from corpus import MODEL

CEPSTRA_PER_FRAME = 13


def cepstra_path(folder, reading):
    return os.path.join(folder, reading.id + ".mfc")


def frame_count(path):
    """Frames of a Sphinx cepstrum file: an int32 value count, then float32 values."""
    return (os.path.getsize(path) - 4) // 4 // CEPSTRA_PER_FRAME


def _compute(reading, folder):
    out = cepstra_path(folder, reading)
    if os.path.exists(out):
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "take.wav")
        subprocess.run(["sox", reading.audio, wav], check=True)
        subprocess.run(["sphinx_fe", "-argfile", os.path.join(MODEL, "feat.params"), "-mswav", "yes",
                        "-remove_silence", "no", "-i", wav, "-o", out + ".part"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.replace(out + ".part", out)


def compute_all(readings, folder, jobs):
    os.makedirs(folder, exist_ok=True)
    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda r: _compute(r, folder), readings))
