#!/usr/bin/env python3
"""Synthesises the game's short sound effects and its music loop as 16-bit mono WAVs in assets/sounds/.

Standard library only (wave, math, random with a fixed seed, so the files come out the same every run).
A clip named "X" in the scene data plays assets/sounds/X.wav.
Run from the repository root: python3 tools/sounds/make_sounds.py
"""
import math
import pathlib
import random
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sounds"


def tone(freq_start, freq_end, seconds, volume=0.5, shape="sine", attack=0.005, decay_power=2.0):
    """A gliding tone with a quick attack and a falling tail."""
    count = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(count):
        t = i / count
        freq = freq_start + (freq_end - freq_start) * t
        phase += 2.0 * math.pi * freq / RATE
        if shape == "square":
            value = 1.0 if math.sin(phase) >= 0 else -1.0
            value *= 0.5
        elif shape == "triangle":
            value = 2.0 / math.pi * math.asin(math.sin(phase))
        else:
            value = math.sin(phase)
        envelope = min(1.0, i / max(1, int(RATE * attack))) * (1.0 - t) ** decay_power
        out.append(value * envelope * volume)
    return out


def noise(seconds, volume=0.4, seed=1):
    rng = random.Random(seed)
    count = int(RATE * seconds)
    return [(rng.random() * 2.0 - 1.0) * volume * (1.0 - i / count) ** 3 for i in range(count)]


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def then(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def music_loop():
    """Eight bars of a bright arpeggio over a bass line at 120 bpm; the end meets the start."""
    beat = 0.5
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2
    out = []
    for root_index, chord in enumerate(chords):
        bar = [0.0] * int(RATE * beat * 4)
        bass = tone(440.0 * 2 ** ((chord[0] - 24 - 69) / 12), 440.0 * 2 ** ((chord[0] - 24 - 69) / 12), beat * 4,
                    0.28, "triangle", 0.01, 0.6)
        for i, v in enumerate(bass):
            bar[i] += v
        for step in range(8):
            note = chord[step % 3] + (12 if step >= 4 else 0)
            freq = 440.0 * 2 ** ((note - 69) / 12)
            pluck = tone(freq, freq, beat / 2, 0.16, "square", 0.003, 2.5)
            start = int(RATE * beat / 2 * step)
            for i, v in enumerate(pluck):
                if start + i < len(bar):
                    bar[start + i] += v
        out.extend(bar)
    return out


SOUNDS = {
    "click": lambda: tone(1400, 900, 0.05, 0.5, "sine", 0.001, 3),
    "audio": lambda: then(tone(660, 660, 0.08, 0.4), tone(990, 990, 0.12, 0.4)),
    "coin": lambda: then(tone(988, 988, 0.06, 0.35, "square"), tone(1319, 1319, 0.18, 0.35, "square")),
    "cube_pickup": lambda: tone(500, 1100, 0.12, 0.45, "triangle", 0.002, 1.5),
    "cube_lost": lambda: mix(tone(300, 120, 0.2, 0.4, "square"), noise(0.12, 0.25, 2)),
    "boost": lambda: mix(tone(200, 900, 0.45, 0.35, "triangle", 0.01, 0.8), noise(0.3, 0.1, 3)),
    "zip": lambda: tone(1800, 2400, 0.09, 0.3, "sine", 0.001, 2),
    "finish": lambda: then(tone(523, 523, 0.12, 0.4, "square"), tone(659, 659, 0.12, 0.4, "square"),
                           tone(784, 784, 0.12, 0.4, "square"), tone(1047, 1047, 0.4, 0.4, "square", 0.005, 1.2)),
    "fail": lambda: then(tone(392, 370, 0.2, 0.4, "triangle"), tone(330, 311, 0.2, 0.4, "triangle"),
                         tone(262, 200, 0.5, 0.4, "triangle", 0.005, 1.0)),
    "music_loop": music_loop,
}


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.95 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write_wav(OUT / f"{name}.wav", samples)
        print(f"wrote {OUT / name}.wav ({len(samples) / RATE:.2f} s)")


if __name__ == "__main__":
    main()
