#!/usr/bin/env python3
"""Writes the controller's feedback sounds: short tones of the project's own, each a few notes
of a sine with soft edges, as 8-bit mono wave files (22050 Hz) into the given folder.

    scripts/make-sounds.py controller/win32/sounds
"""
import math
import struct
import sys
from pathlib import Path

RATE = 22050

# name: (frequency in Hz, milliseconds) per note; 0 Hz is a pause.
SOUNDS = {
    "on": [(660, 70), (0, 20), (990, 110)],             # rising: the keys are taken
    "off": [(990, 70), (0, 20), (660, 110)],            # falling: the keys are given back
    "direction": [(880, 45), (0, 35), (880, 45)],       # two beeps: the move axes switched
    "end": [(220, 160)],                                # low: a limit was reached
    "save": [(523, 60), (659, 60), (784, 120)],         # a chord upward: saved
}


def samples(notes):
    out = bytearray()
    for frequency, ms in notes:
        count = RATE * ms // 1000
        fade = min(count // 4, RATE * 8 // 1000)  # 8 ms edges, no clicks
        for i in range(count):
            edge = min(1.0, i / fade, (count - 1 - i) / fade) if fade else 1.0
            value = math.sin(2 * math.pi * frequency * i / RATE) * 0.6 * edge if frequency else 0.0
            out.append(int(round(128 + 127 * value)))
    return bytes(out)


def wave(data):
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8) +
            b"data" + struct.pack("<I", len(data)) + data)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    folder.mkdir(parents=True, exist_ok=True)
    for name, notes in SOUNDS.items():
        (folder / f"{name}.wav").write_bytes(wave(samples(notes)))


if __name__ == "__main__":
    main()
