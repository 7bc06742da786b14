#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's four sound files into Snd/.

  MOVE.WAV   the magnet trolley rolls one peg along the rail
  q2.wav     the magnet switches on and a ring snaps up to it
  q1.wav     a ring is set down on a peg
  music.mid  the victory tune

Everything is synthesised here from fixed seeds, so running the script again gives
the same bytes. Standard library only.

    python3 tools/make_sounds.py [output-folder]   (default: Snd/ beside tools/)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


# --- small signal toolkit ------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_at(target, source, start_s, gain=1.0):
    offset = int(round(start_s * RATE))
    for i, v in enumerate(source):
        if offset + i < len(target):
            target[offset + i] += gain * v


def lowpass(signal, cutoff):
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    y, out = 0.0, []
    for x in signal:
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(signal, centre, q):
    # RBJ biquad, constant 0 dB peak gain.
    w = TWO_PI * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in signal:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def decaying(signal, tau, attack=0.001):
    out = []
    for i, v in enumerate(signal):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / tau) if attack > 0 else math.exp(-t / tau)
        out.append(v * env)
    return out


def partial(freq, seconds, tau, attack=0.001, phase=0.0):
    n = int(round(seconds * RATE))
    return decaying([math.sin(TWO_PI * freq * i / RATE + phase) for i in range(n)], tau, attack)


def finish(signal, peak, fade_in=0.002, fade_out=0.012):
    """Fades both ends (no clicks) and scales the loudest sample to `peak` (< 1)."""
    n = len(signal)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    out = list(signal)
    for i in range(fi):
        out[i] *= i / fi
    for i in range(fo):
        out[n - 1 - i] *= i / fo
    top = max(abs(v) for v in out)
    return [v * peak / top for v in out]


def write_wav(path, signal):
    frames = b"".join(struct.pack("<h", int(round(v * 32767))) for v in signal)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# --- the cues ------------------------------------------------------------------------

def trolley_step():
    """About 230 ms: a soft latch click, the little motor whirring up and down as the
    trolley rolls one peg along, wheels ticking over the rail, a soft detent at the end."""
    rng = random.Random(1101)
    length = 0.23
    out = silence(length)
    n = len(out)

    # Motor: a buzzy low tone whose pitch follows the speed (up, then down).
    phase = 0.0
    motor = []
    for i in range(n):
        t = i / RATE
        speed = math.sin(math.pi * min(t / 0.2, 1.0))  # 0 -> 1 -> 0 over the move
        freq = 92.0 + 46.0 * speed
        phase += TWO_PI * freq / RATE
        tone = sum(math.sin(h * phase) / h for h in range(1, 8))
        motor.append(tone * speed ** 1.5)
    add_at(out, lowpass(lowpass(motor, 900.0), 1400.0), 0.0, 0.55)

    # Wheels on the rail: band-limited rumble, rippling as they pass the joints.
    rumble = bandpass(noise(length, rng), 750.0, 1.2)
    for i in range(n):
        t = i / RATE
        speed = math.sin(math.pi * min(t / 0.2, 1.0))
        rumble[i] *= speed * (0.65 + 0.35 * math.sin(TWO_PI * 34.0 * t))
    add_at(out, rumble, 0.0, 0.5)

    # Latch release at the start and the detent catching the trolley at the end.
    add_at(out, decaying(bandpass(noise(0.02, rng), 2600.0, 3.0), 0.004), 0.004, 0.9)
    detent = [a + b for a, b in zip(decaying(bandpass(noise(0.04, rng), 1500.0, 4.0), 0.006),
                                     partial(170.0, 0.04, 0.012, attack=0.0015))]
    add_at(out, detent, 0.19, 1.0)
    return finish(out, 0.5, fade_out=0.015)


def magnet_lift():
    """About 300 ms: the coil's hum swells as the current rises, the ring snaps on to the
    magnet with a small metallic clink, and the hum settles back."""
    rng = random.Random(2202)
    length = 0.3
    snap = 0.19
    out = silence(length)
    n = len(out)

    phase = 0.0
    hum = []
    for i in range(n):
        t = i / RATE
        if t < snap:
            env = (t / snap) ** 2  # the current builds up
        else:
            env = 1.0 - 0.75 * (t - snap) / (length - snap)
        freq = 100.0 + 4.0 * min(t / snap, 1.0)
        phase += TWO_PI * freq / RATE
        v = (math.sin(phase) + 0.6 * math.sin(2 * phase) + 0.35 * math.sin(3 * phase)
             + 0.2 * math.sin(4 * phase) + 0.12 * math.sin(6 * phase))
        hum.append(math.tanh(1.3 * v) * env)
    add_at(out, lowpass(hum, 2200.0), 0.0, 0.5)

    # The clink: a few inharmonic partials of a small steel ring, quickly damped
    # against the magnet face.
    clink = silence(0.11)
    for freq, amp, tau in ((1870.0, 1.0, 0.05), (2950.0, 0.6, 0.035),
                           (4310.0, 0.35, 0.025), (5630.0, 0.2, 0.018)):
        add_at(clink, partial(freq, 0.11, tau, phase=rng.uniform(0, TWO_PI)), 0.0, amp)
    add_at(clink, decaying(bandpass(noise(0.01, rng), 3500.0, 2.0), 0.002), 0.0, 0.5)
    add_at(out, clink, snap, 0.45)
    return finish(out, 0.6, fade_in=0.003, fade_out=0.02)


def ring_put_down():
    """About 200 ms: a gentle 'thock' of a wooden ring meeting the peg's base, with a
    faint metallic overtone from the peg."""
    rng = random.Random(3303)
    length = 0.2
    out = silence(length)

    # Body thump: a low tone falling in pitch as the contact spreads.
    phase, thump = 0.0, []
    for i in range(int(0.12 * RATE)):
        t = i / RATE
        freq = 110.0 + 70.0 * math.exp(-t / 0.02)
        phase += TWO_PI * freq / RATE
        thump.append(math.sin(phase) * min(1.0, t / 0.0015) * math.exp(-t / 0.035))
    add_at(out, thump, 0.0, 1.0)

    # Wooden resonances, excited by a short soft knock.
    knock = decaying(lowpass(noise(0.08, rng), 3000.0), 0.004, attack=0.0008)
    add_at(out, bandpass(knock, 520.0, 6.0), 0.0, 2.2)
    add_at(out, bandpass(knock, 1130.0, 8.0), 0.0, 1.4)
    add_at(out, partial(2450.0, 0.08, 0.03, attack=0.001), 0.002, 0.05)
    return finish(lowpass(out, 5000.0), 0.6, fade_in=0.0008, fade_out=0.03)


# --- the victory tune ----------------------------------------------------------------

TPQ = 480
E = TPQ // 2  # an eighth
BAR = 8 * E
ORIGIN = TPQ  # bar 1 follows a one-beat koto sweep

# D major pentatonic: D E F# A B.
NOTE = {"A2": 45, "B2": 47, "D3": 50, "E3": 52, "F#3": 54, "G2": 43, "G3": 55, "A3": 57,
        "B3": 59, "D4": 62, "E4": 64, "F#4": 66, "A4": 69, "B4": 71, "D5": 74, "E5": 76,
        "F#5": 78, "A5": 81, "B5": 83, "D2": 38, "E2": 40}

KOTO, SHAKUHACHI, FLUTE, WARM_PAD, ACOUSTIC_BASS, TAIKO = 107, 77, 73, 89, 32, 116
DRUMS = 9
LEVEL = 1.15
CHINESE_CYMBAL = 52


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name):
        self.events = []  # (tick, order, bytes); order puts note-offs before note-ons
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + vlq(len(data)) + data))

    def program(self, channel, program, volume, pan, reverb=50):
        # The balance is set by the volumes below; LEVEL lifts the whole mix so that it
        # peaks near -3 dBFS through SDL_mixer's FluidSynth with TimGM6mb.
        volume = min(127, round(volume * LEVEL))
        self.events.append((0, 0, bytes([0xC0 | channel, program])))
        for controller, value in ((7, volume), (10, pan), (91, reverb), (93, 0)):
            self.events.append((0, 0, bytes([0xB0 | channel, controller, value])))

    def note(self, channel, tick, length, key, velocity):
        key = NOTE.get(key, key)
        self.events.append((tick, 2, bytes([0x90 | channel, key, velocity])))
        self.events.append((tick + length, 1, bytes([0x80 | channel, key, 0])))

    def line(self, channel, tick, notes, velocity, legato=0.95):
        """Plays (key, eighths) pairs one after another, leaning a little on the
        downbeat and on beat three; returns the tick after them."""
        for key, eighths in notes:
            in_bar = (tick - ORIGIN) % BAR
            accent = 8 if in_bar == 0 else 4 if in_bar == BAR // 2 else 0
            if key is not None:
                self.note(channel, tick, int(eighths * E * legato), key, min(127, velocity + accent))
            tick += eighths * E
        return tick

    def chunk(self, end_tick):
        body, now = b"", 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += vlq(tick - now) + data
            now = tick
        body += vlq(max(0, end_tick - now)) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def victory_tune():
    bar, start = BAR, ORIGIN
    at = [start + i * bar for i in range(8)]  # downbeats of bars 1..8
    end = at[7] + bar + TPQ  # the last chord rings one beat past the bar

    conductor = Track("Kol'tsegrad - victory")
    conductor.meta(0, 0x58, bytes([4, 2, 24, 8]))  # 4/4
    conductor.meta(0, 0x59, bytes([2, 0]))  # D major
    for tick, bpm in ((0, 132), (at[6], 120), (at[6] + 4 * E, 108), (at[7], 96)):
        conductor.meta(tick, 0x51, (60_000_000 // bpm).to_bytes(3, "big"))

    # Melody. The koto calls (bars 1-2), the shakuhachi answers with the same rhythm
    # (bars 3-4), koto and flute take the call a fifth higher (5-6), then the phrase
    # winds down, la to do, on to the tonic.
    koto = Track("Koto")
    koto.program(0, KOTO, 100, 52)
    sweep = ["D4", "E4", "F#4", "A4", "B4", "D5"]
    for i, key in enumerate(sweep):
        koto.note(0, i * TPQ // len(sweep), TPQ, key, 60 + 6 * i)
    call = [("D5", 2), ("E5", 1), ("F#5", 1), ("A5", 3), ("F#5", 1),
            ("E5", 1), ("D5", 1), ("B4", 2), ("A4", 4)]
    koto.line(0, at[0], call, 92)
    high_call = [("A5", 2), ("B5", 1), ("A5", 1), ("F#5", 3), ("A5", 1),
                 ("B5", 1), ("A5", 1), ("F#5", 2), ("E5", 4)]
    cadence = [("D5", 2), ("E5", 1), ("F#5", 1), ("E5", 2), ("D5", 1), ("B4", 1)]
    koto.line(0, at[4], high_call, 100)
    koto.line(0, at[6], cadence, 96)
    koto.note(0, at[7], bar, "D5", 104)

    shakuhachi = Track("Shakuhachi")
    shakuhachi.program(1, SHAKUHACHI, 92, 76)
    answer = [("B4", 2), ("D5", 1), ("E5", 1), ("F#5", 3), ("E5", 1),
              ("D5", 1), ("B4", 1), ("D5", 2), ("E5", 4)]
    shakuhachi.line(1, at[2], answer, 88, legato=0.98)
    shakuhachi.line(1, at[6], [("A4", 4), ("F#4", 4)], 70, legato=0.98)
    shakuhachi.note(1, at[7], bar, "A4", 72)

    flute = Track("Flute")
    flute.program(2, FLUTE, 70, 84)
    flute.line(2, at[4], high_call + cadence, 70, legato=0.97)
    flute.note(2, at[7], bar, "D5", 72)

    # Accompaniment: a lower koto plucking each chord as root-fifth-octave-fifth, a
    # warm pad holding it, and a soft bass on the roots.
    chords = {  # broken-chord notes, pad voicing, bass root
        "D": (("D3", "A3", "D4", "A3"), ("A3", "D4", "F#4"), "D2"),
        "Bm": (("B2", "F#3", "B3", "F#3"), ("B3", "D4", "F#4"), "B2"),
        "A": (("A2", "E3", "A3", "E3"), ("A3", "E4", "B4"), "A2"),
        "G": (("G2", "D3", "G3", "D3"), ("G3", "B3", "D4"), "G2"),
    }
    plan = ["D", "D", "Bm", "A", "G", "D", "Bm", "A",
            "D", "D", "Bm", "A", "G", "A"]  # half bars, bars 1-7

    harp = Track("Koto accompaniment")
    harp.program(3, KOTO, 76, 40)
    pad = Track("Pad")
    pad.program(4, WARM_PAD, 44, 64, reverb=70)
    bass = Track("Bass")
    bass.program(5, ACOUSTIC_BASS, 80, 64, reverb=30)
    for half, name in enumerate(plan):
        tick = start + half * 4 * E
        broken, voicing, root = chords[name]
        harp.line(3, tick, [(key, 1) for key in broken], 50 + (6 if half >= 8 else 0))
        for key in voicing:
            pad.note(4, tick, 4 * E - 10, key, 42)
        bass.note(5, tick, 3 * E, root, 70)
    # The last chord: the lower koto rolls it up, pad and bass hold it.
    for i, key in enumerate(("D3", "A3", "D4", "F#4", "A4")):
        harp.note(3, at[7] + i * 40, bar, key, 58 + 4 * i)
    for key in ("A3", "D4", "F#4"):
        pad.note(4, at[7], bar, key, 46)
    bass.note(5, at[7], bar, "D2", 78)

    # Taiko marks the return of the call and the close; a soft cymbal on the last chord.
    drums = Track("Taiko")
    drums.program(6, TAIKO, 84, 64, reverb=40)
    for tick, velocity in ((at[4], 70), (at[5], 58), (at[6], 66), (at[6] + 6 * E, 54),
                           (at[6] + 7 * E, 64), (at[7], 90)):
        drums.note(6, tick, TPQ, 41, velocity)
    cymbal = Track("Cymbal")
    cymbal.program(DRUMS, 0, 60, 64, reverb=60)
    cymbal.note(DRUMS, at[7], bar, CHINESE_CYMBAL, 44)

    tracks = [conductor, koto, shakuhachi, flute, harp, pad, bass, drums, cymbal]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
    return header + b"".join(track.chunk(end) for track in tracks)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, os.pardir, "Snd")
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "MOVE.WAV"), trolley_step())
    write_wav(os.path.join(folder, "q2.wav"), magnet_lift())
    write_wav(os.path.join(folder, "q1.wav"), ring_put_down())
    with open(os.path.join(folder, "music.mid"), "wb") as f:
        f.write(victory_tune())


if __name__ == "__main__":
    main()
