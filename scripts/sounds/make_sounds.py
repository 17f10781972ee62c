#!/usr/bin/env python3
"""Synthesises the program's two alert sounds into resources/sounds/<id>.wav (run once; the WAVs are committed)."""
import math
import struct
import wave
from pathlib import Path

RATE = 44100
OUT = Path(__file__).resolve().parents[2] / "resources" / "sounds"


def tone(frequency, seconds, volume=0.45):
    """A bell-like note: a sine with one overtone and an exponential fade."""
    count = int(RATE * seconds)
    samples = []
    for i in range(count):
        t = i / RATE
        attack = min(1.0, i / (RATE * 0.004))
        envelope = attack * math.exp(-5.0 * t / seconds)
        value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
        samples.append(volume * envelope * value / 1.3)
    return samples


def write(sound_id, notes):
    samples = [s for frequency, seconds in notes for s in tone(frequency, seconds)]
    with wave.open(str(OUT / f"{sound_id}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(32767 * s)) for s in samples))


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    write(168, [(660.0, 0.16), (440.0, 0.28)])               # preferences reset: falling
    write(169, [(523.25, 0.12), (659.25, 0.12), (783.99, 0.3)])  # new version: rising chime
