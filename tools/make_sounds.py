#!/usr/bin/env python3
"""Writes the game's sound effects into Assets/Audio/ as small mono WAV files.

Every sound is made here from tones, sweeps and noise bursts, so the files can be rebuilt at any time:
    python3 tools/make_sounds.py
The output is the same on every run (the noise comes from a seeded generator).
"""
import math
import os
import random
import struct
import wave

RATE = 11025  # samples per second: plenty for short effects and keeps every file to a few KB
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "Audio")


def envelope(i, n, attack=0.01, release=0.3):
    """Linear fade in over `attack` and out over `release` (fractions of the sound)."""
    t = i / max(1, n - 1)
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (1.0 - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.01, release=0.3, sweep_to=None):
    """A tone of `freq` Hz; with `sweep_to` the pitch glides there over the sound's length."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if sweep_to is None else freq + (sweep_to - freq) * i / max(1, n - 1)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        else:  # saw
            v = (phase / math.pi) % 2.0 - 1.0
        out.append(v * volume * envelope(i, n, attack, release))
    return out


def noise(seconds, volume=0.5, rng=None, attack=0.005, release=0.6, smooth=0.0):
    """A noise burst; `smooth` (0..1) low-passes it into a thud or a rumble."""
    rng = rng or random.Random(1)
    n = int(RATE * seconds)
    out = []
    last = 0.0
    for i in range(n):
        v = rng.uniform(-1.0, 1.0)
        last = last * smooth + v * (1.0 - smooth)
        out.append(last * volume * envelope(i, n, attack, release))
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    return path


def main():
    rng = random.Random(20240611)
    sounds = {
        # Doors, planks, the supply gate.
        "door_open": mix(tone(180, 0.35, 0.25, "saw", sweep_to=120), noise(0.35, 0.1, rng, smooth=0.8)),
        "door_close": mix(noise(0.2, 0.6, rng, smooth=0.85), tone(90, 0.2, 0.3)),
        "wood_crash": mix(noise(0.4, 0.7, rng, smooth=0.5), tone(140, 0.3, 0.3, "square", sweep_to=60)),
        "kick": mix(noise(0.15, 0.8, rng, smooth=0.9), tone(70, 0.15, 0.5)),
        "gate_open": mix(tone(110, 0.6, 0.2, "saw", sweep_to=160), noise(0.6, 0.15, rng, release=0.2, smooth=0.7)),
        "gate_close": mix(tone(160, 0.6, 0.2, "saw", sweep_to=100), noise(0.6, 0.15, rng, release=0.2, smooth=0.7)),
        "lever": mix(noise(0.08, 0.5, rng, smooth=0.6), tone(400, 0.08, 0.2, "square")),
        "auto_door": noise(0.4, 0.25, rng, attack=0.2, release=0.4, smooth=0.95),
        "door_chime": tone(880, 0.25, 0.35) + tone(660, 0.4, 0.35),
        # The till, goods and coins.
        "bell": mix(tone(1320, 0.6, 0.3, release=0.9), tone(1980, 0.6, 0.15, release=0.9)),
        "purchase": tone(1046, 0.08, 0.35, "square") + tone(1568, 0.15, 0.35, "square"),
        "pick": tone(660, 0.06, 0.3) + tone(990, 0.06, 0.3),
        "coin": tone(1568, 0.05, 0.35, "square") + tone(2093, 0.18, 0.35, "square"),
        "cola_buy": mix(noise(0.3, 0.3, rng, smooth=0.9), tone(300, 0.3, 0.3, sweep_to=200)) + noise(0.2, 0.4, rng),
        "error": tone(220, 0.12, 0.4, "square") + silence(0.04) + tone(180, 0.2, 0.4, "square"),
        "task_complete": tone(523, 0.1, 0.3) + tone(659, 0.1, 0.3) + tone(784, 0.25, 0.3),
        "achievement": tone(784, 0.1, 0.3, "square") + tone(1046, 0.3, 0.3, "square"),
        # The pistol, traps and bombs.
        "pistol_shot": mix(noise(0.18, 0.9, rng, attack=0.001, release=0.9, smooth=0.3), tone(120, 0.12, 0.5)),
        "pistol_reload": noise(0.05, 0.5, rng, smooth=0.4) + silence(0.2) + noise(0.07, 0.6, rng, smooth=0.4),
        "trap_snap": mix(noise(0.12, 0.8, rng, attack=0.001, smooth=0.2), tone(500, 0.1, 0.4, "square", sweep_to=150)),
        "explosion": noise(0.9, 0.9, rng, attack=0.002, release=0.95, smooth=0.85),
        # The delivery truck.
        "horn": mix(tone(311, 0.5, 0.3, "square", release=0.1), tone(392, 0.5, 0.2, "square", release=0.1)),
        "truck_drive": mix(tone(55, 1.0, 0.4, "saw", attack=0.2, release=0.3, sweep_to=80),
                           noise(1.0, 0.15, rng, attack=0.2, release=0.3, smooth=0.9)),
        # The hostile car's threat.
        "signal": tone(740, 0.15, 0.3, "square") + silence(0.1) + tone(740, 0.15, 0.3, "square"),
        "alarm": tone(600, 0.4, 0.3, "square", attack=0.02, release=0.05, sweep_to=900)
                 + tone(900, 0.4, 0.3, "square", attack=0.02, release=0.05, sweep_to=600),
        # Menus.
        "click": tone(1200, 0.03, 0.3, "square"),
    }
    for name, samples in sorted(sounds.items()):
        path = write(name, samples)
        print(f"{os.path.relpath(path)}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
