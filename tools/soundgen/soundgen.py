#!/usr/bin/env python3
"""Makes every sound of the game from nothing but code, so they can be remade and tuned.

Usage: python3 tools/soundgen/soundgen.py [OUTDIR]    (default: the repository's assets/sounds)

Writes one 16-bit mono WAV per sound (effects at 44100 Hz, the music loop at 22050 Hz to keep
the repository small) and a README.md with the table of files. Only the standard library is
used, and every random choice comes from a generator seeded by the sound's name, so running the
script twice writes byte-identical files.

The house style: soft attacks, short exponential decays, few and gentle harmonics, nothing above
-1 dBFS, and a short fade at both ends of every clip so nothing clicks when a clip starts or ends.
"""

import math
import os
import random
import struct
import sys
import wave
import zlib

SR = 44100
MUSIC_SR = 22050
TWO_PI = 2.0 * math.pi

# Effects are normalised to a peak of this level unless a sound asks for less; -1 dBFS is the
# hard ceiling, the margin keeps rounding and resampling in the mixer well clear of it.
DEFAULT_PEAK_DB = -3.0
MAX_PEAK_DB = -1.0
MUSIC_RMS_DB = -18.0
# Partials above this are left out: they add little but glare on small phone speakers.
PARTIAL_CEILING_HZ = 9000.0


# ---------------------------------------------------------------------------------------------
# Small signal helpers. A signal is a plain list of floats at some sample rate.


def samples(dur, sr=SR):
    return int(round(dur * sr))


def zeros(dur, sr=SR):
    return [0.0] * samples(dur, sr)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_gain(db):
    return 10.0 ** (db / 20.0)


def add(dst, src, at=0.0, gain=1.0, sr=SR):
    """Mixes src into dst starting at `at` seconds; whatever runs past the end is dropped."""
    start = samples(at, sr)
    end = min(len(dst), start + len(src))
    for i in range(max(0, start), end):
        dst[i] += gain * src[i - start]
    return dst


def add_wrapped(dst, src, at, gain, sr):
    """Mixes src into a loop buffer: a tail that runs past the end comes back at the start."""
    n = len(dst)
    start = samples(at, sr)
    for i, v in enumerate(src):
        dst[(start + i) % n] += gain * v


def envelope(t, attack, decay, hold=0.0):
    """Raised-cosine attack, optional hold, then an exponential decay with time constant `decay`."""
    if t < attack:
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    t -= attack + hold
    if t <= 0.0:
        return 1.0
    return math.exp(-t / decay)


def tone(freq, dur, partials=((1.0, 1.0, 1.0),), attack=0.004, decay=0.15, hold=0.0, glide_to=None,
         glide_time=None, vibrato_hz=0.0, vibrato_cents=0.0, sr=SR):
    """A sum of sine partials (ratio, amplitude, decay multiplier) under one envelope shape.

    `glide_to` slides the pitch exponentially from `freq` to that frequency over `glide_time`.
    """
    n = samples(dur, sr)
    out = [0.0] * n
    glide_time = glide_time or dur
    top = max(freq, glide_to or freq)
    for ratio, amp, decay_mul in partials:
        if top * ratio > min(PARTIAL_CEILING_HZ, 0.45 * sr):
            continue
        tau = decay * decay_mul
        phase = 0.0
        for i in range(n):
            t = i / sr
            f = freq
            if glide_to:
                f *= (glide_to / freq) ** min(1.0, t / glide_time)
            if vibrato_cents:
                f *= 2.0 ** (vibrato_cents / 1200.0 * math.sin(TWO_PI * vibrato_hz * t))
            phase += TWO_PI * f * ratio / sr
            out[i] += amp * envelope(t, attack, tau, hold) * math.sin(phase)
    return out


# Timbres as partial tables: (frequency ratio, amplitude, decay multiplier).
SOFT_BELL = ((1.0, 1.0, 1.0), (2.0, 0.22, 0.55), (3.01, 0.07, 0.35), (4.17, 0.03, 0.25))
GLASS = ((1.0, 1.0, 1.0), (2.32, 0.35, 0.6), (4.25, 0.15, 0.4), (6.63, 0.06, 0.3))
WOOD = ((1.0, 1.0, 1.0), (2.57, 0.35, 0.55), (4.9, 0.12, 0.35))
METAL = ((1.0, 1.0, 1.0), (1.47, 0.6, 0.8), (2.09, 0.4, 0.6), (2.74, 0.25, 0.5))
MELLOW = ((1.0, 1.0, 1.0), (2.0, 0.18, 0.7), (3.0, 0.05, 0.5))
BRASSY = tuple((float(k), 0.8 / k, 1.0 - 0.08 * k) for k in range(1, 7))


def noise(dur, rng, sr=SR):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(dur, sr))]


def svf(x, fc, q=0.707, mode="band", sr=SR):
    """Zero-delay state-variable filter. `fc` is a frequency or a function of time in seconds.

    The band output is scaled to unity gain at the centre so that Q only changes the width.
    """
    out = [0.0] * len(x)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    a1 = a2 = a3 = 0.0

    def coefs(f):
        g = math.tan(math.pi * min(max(f, 10.0), 0.45 * sr) / sr)
        b1 = 1.0 / (1.0 + g * (g + k))
        return b1, g * b1, g * g * b1

    if not callable(fc):
        a1, a2, a3 = coefs(fc)
    for i, v0 in enumerate(x):
        if callable(fc) and i % 16 == 0:
            a1, a2, a3 = coefs(fc(i / sr))
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "high":
            out[i] = v0 - k * v1 - v2
        else:
            out[i] = k * v1
    return out


def shaped(x, attack, decay, hold=0.0, sr=SR):
    """Puts an envelope on a signal (noise bursts, mostly)."""
    return [v * envelope(i / sr, attack, decay, hold) for i, v in enumerate(x)]


def swell(x, rise, fall, sr=SR):
    """A smooth hump: rises over `rise` seconds and falls over `fall` (for whooshes)."""
    out = []
    for i, v in enumerate(x):
        t = i / sr
        if t < rise:
            g = math.sin(0.5 * math.pi * t / rise) ** 2
        elif t < rise + fall:
            g = math.cos(0.5 * math.pi * (t - rise) / fall) ** 2
        else:
            g = 0.0
        out.append(v * g)
    return out


def pluck(freq, dur, rng, t60=0.6, brightness=0.5, sr=SR):
    """Karplus-Strong string with an allpass for exact tuning and a softened excitation.

    The output goes through a low-pass a few octaves above the note, which keeps the pluck's
    attack round instead of splashy.
    """
    period = sr / freq
    n_int = max(2, int(period - 0.5))
    frac = period - 0.5 - n_int
    c = (1.0 - frac) / (1.0 + frac)
    rho = 10.0 ** (-3.0 / (freq * t60))
    # Softer excitation for a rounder, less wiry attack: noise through two one-pole low-passes.
    line = []
    lp1 = lp2 = 0.0
    for _ in range(n_int):
        lp1 += brightness * (rng.uniform(-1.0, 1.0) - lp1)
        lp2 += brightness * (lp1 - lp2)
        line.append(lp2)
    mean = sum(line) / n_int
    # A sine window makes the two ends of the period meet at zero: no jump once per period, which
    # would otherwise buzz like a sawtooth until the loop filter smooths it away.
    line = [(v - mean) * math.sin(math.pi * (k + 0.5) / n_int) for k, v in enumerate(line)]
    out = [0.0] * samples(dur, sr)
    prev = ap_x = ap_y = 0.0
    ptr = 0
    for i in range(len(out)):
        cur = line[ptr]
        avg = rho * 0.5 * (cur + prev)
        prev = cur
        ap = c * avg + ap_x - c * ap_y
        ap_x, ap_y = avg, ap
        line[ptr] = ap
        out[i] = cur
        ptr = (ptr + 1) % n_int
    # A 1.5 ms rise takes the click off the front of the noise burst.
    rise = samples(0.0015, sr)
    for i in range(min(rise, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / rise)
    return svf(out, min(freq * 8.0, 5000.0), mode="low", sr=sr)


def reverb(x, rt60=0.5, wet=0.15, damping=0.3, sr=SR, tail=0.0):
    """A small Schroeder reverb: four damped combs in parallel, then two allpasses."""
    x = x + [0.0] * samples(tail, sr)
    comb_ms = (29.7, 37.1, 41.1, 43.7)
    wet_sum = [0.0] * len(x)
    for ms in comb_ms:
        d = samples(ms / 1000.0, sr)
        g = 10.0 ** (-3.0 * (ms / 1000.0) / rt60)
        buf = [0.0] * d
        lp = 0.0
        ptr = 0
        for i, v in enumerate(x):
            y = buf[ptr]
            lp += (1.0 - damping) * (y - lp)
            buf[ptr] = v + g * lp
            wet_sum[i] += y
            ptr = (ptr + 1) % d
    for ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = samples(ms / 1000.0, sr)
        buf = [0.0] * d
        ptr = 0
        for i, v in enumerate(wet_sum):
            b = buf[ptr]
            y = -g * v + b
            buf[ptr] = v + g * y
            wet_sum[i] = y
            ptr = (ptr + 1) % d
    return [(1.0 - wet) * a + wet * 0.25 * b for a, b in zip(x, wet_sum)]


def finish(x, peak_db=DEFAULT_PEAK_DB, fade_in=0.003, sr=SR):
    """Removes DC, fades both ends and sets the peak level: the last step of every effect.

    The fade-out takes the last 15% of the clip (at most 100 ms) so that a ringing tail eases out.
    """
    # A last gentle low-pass: nothing of ours needs the top octave, and it only adds hiss.
    x = svf(x, 10000.0, mode="low", sr=sr)
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    n = len(x)
    fi = max(1, samples(fade_in, sr))
    fo = max(1, min(samples(0.1, sr), int(0.15 * n)))
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    peak = max(abs(v) for v in x)
    gain = db_gain(min(peak_db, MAX_PEAK_DB)) / peak if peak > 0 else 1.0
    return [v * gain for v in x]


def write_wav(path, x, sr):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, s)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))


# ---------------------------------------------------------------------------------------------
# Building blocks shared by several effects.


def wood_click(freq, decay=0.018, level=1.0, rng=None):
    """A short woody knock: a few inharmonic modes plus a tiny filtered noise transient."""
    dur = decay * 7.0
    x = tone(freq, dur, WOOD, attack=0.0006, decay=decay)
    if rng is not None:
        tick = shaped(svf(noise(0.01, rng), freq * 3.0, q=1.2), 0.0003, 0.0015)
        add(x, tick, gain=0.4)
    return [v * level for v in x]


def metal_click(freq, decay=0.02, level=1.0):
    return [v * level for v in tone(freq, decay * 7.0, METAL, attack=0.0005, decay=decay)]


def whoosh(dur, rng, f_from, f_to, rise, q=1.4):
    """Air moving past: band-passed noise whose centre sweeps from f_from to f_to."""
    sweep = lambda t: f_from * (f_to / f_from) ** min(1.0, t / dur)
    return swell(svf(noise(dur, rng), sweep, q=q), rise, dur - rise)


def thump(f_from, f_to, decay, dur=None):
    """A soft low body hit: a sine falling in pitch."""
    dur = dur or decay * 6.0
    return tone(f_from, dur, ((1.0, 1.0, 1.0), (2.0, 0.1, 0.5)), attack=0.002, decay=decay,
                glide_to=f_to, glide_time=decay * 1.5)


def bell(note, decay=0.25, timbre=SOFT_BELL, attack=0.002, dur=None):
    return tone(midi_hz(note), dur or decay * 5.0, timbre, attack=attack, decay=decay)


def sparkles(x, rng, count, start, end, notes, level, decay=0.09):
    """Scatters tiny high bell notes over a time span (confetti, rewards, chests)."""
    for _ in range(count):
        at = rng.uniform(start, end)
        add(x, bell(rng.choice(notes), decay=decay, timbre=GLASS), at, level * rng.uniform(0.5, 1.0))


PENTA_HIGH = (84, 86, 88, 91, 93, 96, 98, 100)  # C major pentatonic, C6 to E7


# ---------------------------------------------------------------------------------------------
# The effects. Each takes its own seeded generator and returns (samples, peak dB).


def s_button(rng):
    x = zeros(0.09)
    add(x, tone(1150.0, 0.09, ((1.0, 1.0, 1.0), (2.0, 0.12, 0.5)), attack=0.001, decay=0.018,
                glide_to=720.0, glide_time=0.03))
    add(x, shaped(svf(noise(0.01, rng), 3000.0, q=1.0), 0.0003, 0.0012), gain=0.15)
    return x, -5.0


def s_screw(rng):
    # Unscrewing: three ratchet clicks climbing in pitch, then the screw pops free.
    x = zeros(0.36)
    for k, (at, f) in enumerate(((0.0, 820.0), (0.05, 930.0), (0.1, 1050.0))):
        add(x, wood_click(f, 0.014, 0.65 + 0.12 * k, rng), at)
    add(x, tone(480.0, 0.2, MELLOW, attack=0.004, decay=0.045, glide_to=1050.0, glide_time=0.07), 0.15, 0.7)
    add(x, whoosh(0.16, rng, 1500.0, 4000.0, 0.04), 0.14, 0.18)
    return x, -3.0


def s_use_extra_box(rng):
    x = zeros(0.6)
    add(x, whoosh(0.3, rng, 400.0, 2000.0, 0.18, q=1.2), 0.0, 0.5)
    add(x, pluck(midi_hz(72), 0.4, rng, t60=0.5, brightness=0.45), 0.17, 0.7)
    add(x, pluck(midi_hz(79), 0.35, rng, t60=0.45, brightness=0.45), 0.26, 0.7)
    return x, -3.0


def s_box_close(rng):
    # A lid coming down: a low woody thunk with a soft body thump under it.
    x = zeros(0.3)
    add(x, wood_click(230.0, 0.045, 0.8, rng))
    add(x, thump(130.0, 85.0, 0.06), 0.0, 0.8)
    add(x, shaped(svf(noise(0.08, rng), 600.0, mode="low"), 0.002, 0.015), gain=0.4)
    return x, -3.0


def s_audio_close_box(rng):
    # The box's close animation: a latch clack, then the lid settling.
    x = zeros(0.26)
    add(x, wood_click(640.0, 0.016, 0.7, rng))
    add(x, wood_click(210.0, 0.04, 0.9, rng), 0.05)
    add(x, thump(120.0, 80.0, 0.05), 0.05, 0.6)
    return x, -3.0


def s_box_complete(rng):
    x = zeros(0.7)
    for k, note in enumerate((79, 84, 88)):
        add(x, bell(note, decay=0.22), 0.07 * k, 0.55 + 0.15 * k)
    sparkles(x, rng, 4, 0.16, 0.3, (96, 100, 103), 0.12)
    return reverb(x, rt60=0.5, wet=0.18)[: len(x)], -3.0


def s_win(rng):
    # A bright rising arpeggio of plucks doubled by bells, ending in a ringing chord and sparkles.
    x = zeros(0.8)
    notes = (72, 76, 79, 84, 88)
    for k, note in enumerate(notes):
        at = 0.075 * k
        add(x, pluck(midi_hz(note), 0.8 - at, rng, t60=0.7, brightness=0.6), at, 0.6)
        add(x, bell(note + 12, decay=0.18 if k < 4 else 0.3), at, 0.22)
    for note in (79, 84):
        add(x, bell(note, decay=0.28, timbre=MELLOW, attack=0.01), 0.3, 0.25)
    sparkles(x, rng, 6, 0.32, 0.6, PENTA_HIGH, 0.1)
    return reverb(x, rt60=0.5, wet=0.2)[: len(x)], -2.5


def s_lose(rng):
    # A soft descending motif on a mellow mallet, the last note sagging a little.
    x = zeros(0.8)
    add(x, tone(midi_hz(69), 0.5, MELLOW, attack=0.008, decay=0.14), 0.0, 0.8)
    add(x, tone(midi_hz(65), 0.5, MELLOW, attack=0.008, decay=0.14), 0.17, 0.75)
    add(x, tone(midi_hz(62), 0.46, MELLOW, attack=0.01, decay=0.16, glide_to=midi_hz(61),
                glide_time=0.35, vibrato_hz=5.0, vibrato_cents=8.0), 0.34, 0.8)
    return reverb(x, rt60=0.45, wet=0.15)[: len(x)], -6.0


def s_level_hard(rng):
    # A call to attention without alarm: two soft drum hits and a minor chord swelling in.
    x = zeros(0.8)
    add(x, thump(95.0, 55.0, 0.12), 0.0, 0.9)
    add(x, thump(95.0, 55.0, 0.12), 0.16, 0.9)
    for note in (62, 65, 69):
        add(x, tone(midi_hz(note), 0.6, BRASSY, attack=0.09, decay=0.2, hold=0.08,
                    vibrato_hz=5.5, vibrato_cents=6.0), 0.16, 0.18)
    return svf(x, 2500.0, mode="low"), -5.0


def s_claim_reward(rng):
    x = zeros(0.6)
    for k, note in enumerate((88, 91, 96)):
        add(x, bell(note, decay=0.16, timbre=GLASS), 0.06 * k, 0.5 + 0.1 * k)
    add(x, shaped(svf(noise(0.5, rng), 7000.0, q=0.8), 0.03, 0.1), 0.06, 0.06)
    sparkles(x, rng, 5, 0.12, 0.35, PENTA_HIGH, 0.12)
    return reverb(x, rt60=0.45, wet=0.18)[: len(x)], -3.5


def s_lucky_wheel_vip(rng):
    # A magical upward glissando of plucks on a pentatonic scale, with a chord that rings on.
    x = zeros(0.8)
    scale = (72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96)
    for k, note in enumerate(scale):
        at = 0.04 * k
        add(x, pluck(midi_hz(note), 0.8 - at, rng, t60=0.45, brightness=0.55), at, 0.45)
    for note in (84, 88, 91):
        add(x, bell(note, decay=0.22, timbre=SOFT_BELL, attack=0.02), 0.42, 0.18)
    sparkles(x, rng, 5, 0.4, 0.65, PENTA_HIGH, 0.08)
    return reverb(x, rt60=0.5, wet=0.2)[: len(x)], -3.0


def s_lucky_wheel_normal(rng):
    # The wheel's pointer ticking over the pegs, slowing down.
    x = zeros(0.8)
    at = 0.0
    gap = 0.045
    while at < 0.7:
        add(x, wood_click(1500.0 + rng.uniform(-60.0, 60.0), 0.008, 0.7, rng), at)
        at += gap
        gap *= 1.16
    return x, -4.0


def s_item_fly(rng):
    # Played in quick series, so short and quiet.
    x = zeros(0.22)
    add(x, whoosh(0.2, rng, 800.0, 3000.0, 0.08), 0.0, 0.6)
    add(x, tone(900.0, 0.12, MELLOW, attack=0.01, decay=0.03, glide_to=1400.0, glide_time=0.08), 0.06, 0.5)
    return x, -7.0


def s_rank_up(rng):
    # A little fanfare on a soft brass-like tone: fourths climbing to a major chord.
    x = zeros(0.8)
    for k, note in enumerate((67, 72, 76)):
        add(x, tone(midi_hz(note), 0.3, BRASSY, attack=0.012, decay=0.07), 0.1 * k, 0.5)
    for note in (72, 76, 79, 84):
        add(x, tone(midi_hz(note), 0.5, BRASSY, attack=0.015, decay=0.14, hold=0.05,
                    vibrato_hz=5.5, vibrato_cents=5.0), 0.3, 0.3)
    x = svf(x, 3200.0, mode="low")
    add(x, bell(96, decay=0.2, timbre=GLASS), 0.3, 0.15)
    return reverb(x, rt60=0.5, wet=0.18)[: len(x)], -3.0


def s_magnet(rng):
    # A humming pull rising in pitch, then the metal catching.
    x = zeros(0.7)
    add(x, tone(220.0, 0.5, ((1.0, 1.0, 1.0), (2.0, 0.3, 1.0), (3.0, 0.1, 1.0)), attack=0.05, decay=0.25,
                hold=0.15, glide_to=440.0, glide_time=0.42, vibrato_hz=14.0, vibrato_cents=30.0), 0.0, 0.7)
    add(x, metal_click(2400.0, 0.03), 0.44, 0.35)
    add(x, bell(88, decay=0.12, timbre=GLASS), 0.45, 0.2)
    return svf(x, 3500.0, mode="low"), -9.0


def s_open_chest(rng):
    # The latch, the lid lifting on a rising breath of air, then treasure glitter.
    x = zeros(0.8)
    add(x, wood_click(380.0, 0.025, 0.8, rng))
    add(x, whoosh(0.3, rng, 500.0, 2500.0, 0.2, q=1.0), 0.04, 0.45)
    for k, note in enumerate((84, 88, 91, 96)):
        add(x, bell(note, decay=0.2, timbre=SOFT_BELL), 0.22 + 0.05 * k, 0.35)
    sparkles(x, rng, 7, 0.25, 0.55, PENTA_HIGH, 0.12)
    return reverb(x, rt60=0.5, wet=0.2)[: len(x)], -3.0


def s_chest_jump(rng):
    # A bouncy hop: a soft thud and a "boing" that rises and settles.
    x = zeros(0.32)
    add(x, thump(150.0, 90.0, 0.04), 0.0, 0.6)
    add(x, tone(230.0, 0.3, MELLOW, attack=0.006, decay=0.08, glide_to=560.0, glide_time=0.1,
                vibrato_hz=18.0, vibrato_cents=25.0), 0.01, 0.8)
    return x, -3.5


def s_confetti(rng):
    # A happy pop, the paper rustling out, and bright plinks falling through it.
    x = zeros(0.7)
    add(x, shaped(svf(noise(0.05, rng), 1800.0, mode="low"), 0.001, 0.008), 0.0, 0.9)
    add(x, tone(650.0, 0.08, MELLOW, attack=0.001, decay=0.02, glide_to=220.0, glide_time=0.03), 0.0, 0.8)
    add(x, shaped(svf(noise(0.6, rng), 6000.0, q=0.7), 0.02, 0.12), 0.01, 0.12)
    sparkles(x, rng, 12, 0.03, 0.45, PENTA_HIGH, 0.22, decay=0.08)
    return reverb(x, rt60=0.4, wet=0.15)[: len(x)], -3.0


def s_ice_break(rng):
    # Crackles in a band that avoids the harshest region, a crunch under them, a glassy ring.
    x = zeros(0.4)
    add(x, shaped(svf(noise(0.06, rng), 1100.0, q=0.9), 0.001, 0.012), 0.0, 0.7)
    for _ in range(7):
        burst = shaped(svf(noise(0.012, rng), rng.uniform(2500.0, 4500.0), q=2.0), 0.0004, 0.002)
        add(x, burst, rng.uniform(0.0, 0.1), rng.uniform(0.4, 0.8))
    for f in (1900.0, 2650.0):
        add(x, tone(f, 0.35, GLASS, attack=0.001, decay=0.06), 0.01, 0.22)
    return svf(x, 6000.0, mode="low"), -4.5


def s_explode(rng):
    # A round boom: low-passed noise closing down, a deep thump and a few embers.
    x = zeros(0.8)
    cut = lambda t: 2200.0 * (180.0 / 2200.0) ** min(1.0, t / 0.4)
    add(x, shaped(svf(noise(0.8, rng), cut, mode="low", q=0.8), 0.004, 0.16), 0.0, 0.8)
    add(x, thump(75.0, 38.0, 0.2, dur=0.8), 0.0, 1.0)
    for _ in range(5):
        add(x, shaped(svf(noise(0.02, rng), rng.uniform(800.0, 1600.0), q=1.5), 0.001, 0.005),
            rng.uniform(0.06, 0.35), 0.25)
    return x, -2.5


def s_drill(rng):
    # A small motor spinning up: a buzzy low tone, throbbing, with band-passed hiss.
    x = zeros(0.7)
    partials = tuple((float(k), 0.7 / k, 1.0) for k in range(1, 9))
    motor = tone(110.0, 0.7, partials, attack=0.05, decay=0.08, hold=0.4, glide_to=170.0, glide_time=0.3)
    motor = [v * (0.75 + 0.25 * math.sin(TWO_PI * 32.0 * i / SR)) for i, v in enumerate(motor)]
    add(x, svf(motor, 1400.0, mode="low"), 0.0, 0.7)
    add(x, shaped(svf(noise(0.7, rng), 2500.0, q=2.0), 0.05, 0.08, hold=0.4), 0.0, 0.12)
    return x, -7.0


def s_hammer(rng):
    x = zeros(0.35)
    add(x, wood_click(300.0, 0.035, 0.9, rng))
    add(x, thump(115.0, 70.0, 0.06), 0.0, 0.9)
    add(x, shaped(svf(noise(0.05, rng), 900.0, mode="low"), 0.001, 0.01), 0.0, 0.35)
    return x, -3.0


def s_coin(rng):
    x = zeros(0.5)
    add(x, bell(83, decay=0.08, timbre=GLASS), 0.0, 0.6)
    add(x, bell(88, decay=0.15, timbre=GLASS), 0.07, 0.8)
    return x, -4.0


def s_shutter(rng):
    # A small slat sliding across and clicking into place.
    x = zeros(0.25)
    slide = shaped(svf(noise(0.13, rng), lambda t: 1300.0 - 4000.0 * t, q=2.0), 0.02, 0.05, hold=0.05)
    add(x, slide, 0.0, 0.5)
    add(x, wood_click(820.0, 0.014, 0.8, rng), 0.12)
    return x, -5.0


def s_bomb_tick(rng):
    x = zeros(0.08)
    add(x, wood_click(1700.0, 0.007, 0.8, rng))
    add(x, tone(880.0, 0.08, MELLOW, attack=0.001, decay=0.015), 0.0, 0.4)
    return x, -6.0


def s_lock_open(rng):
    # Two metal clicks of the bolt, then a small bright chime.
    x = zeros(0.4)
    add(x, metal_click(2100.0, 0.015), 0.0, 0.6)
    add(x, metal_click(1600.0, 0.02), 0.08, 0.8)
    add(x, bell(91, decay=0.14, timbre=SOFT_BELL), 0.13, 0.45)
    return x, -4.5


def s_rope_break(rng):
    # The rope letting go: a low plucked twang and a soft snap.
    x = zeros(0.45)
    add(x, shaped(svf(noise(0.02, rng), 1800.0, q=1.0), 0.0005, 0.003), 0.0, 0.5)
    add(x, pluck(147.0, 0.45, rng, t60=0.35, brightness=0.5), 0.002, 0.9)
    add(x, whoosh(0.25, rng, 1200.0, 500.0, 0.05, q=1.0), 0.02, 0.25)
    return svf(x, 5000.0, mode="low"), -4.0


def s_chain_snap(rng):
    # Links jingling loose after a clank.
    x = zeros(0.4)
    add(x, metal_click(720.0, 0.04), 0.0, 0.7)
    for _ in range(6):
        add(x, metal_click(rng.uniform(2200.0, 3600.0), 0.02), rng.uniform(0.02, 0.2), rng.uniform(0.2, 0.4))
    return svf(x, 7000.0, mode="low"), -5.0


def s_swap_wire(rng):
    # Two tones crossing over each other, like the colours trading places.
    x = zeros(0.25)
    for f_from, f_to in ((620.0, 930.0), (930.0, 620.0)):
        add(x, tone(f_from, 0.2, MELLOW, attack=0.01, decay=0.05, hold=0.05, glide_to=f_to,
                    glide_time=0.12), 0.0, 0.5)
    add(x, whoosh(0.15, rng, 1500.0, 3000.0, 0.06), 0.02, 0.12)
    return x, -7.0


# ---------------------------------------------------------------------------------------------
# The music loop: 8 bars at 80 bpm (24 s) of I - vi - IV - V, twice, under a light melody.
# Everything is mixed into a circular buffer (tails wrap to the start) and the reverb runs in its
# steady state, so the last sample flows into the first exactly as inside the loop.

BPM = 80.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT
CHORDS = (  # (bass note, pad voicing), one per bar
    (48, (55, 59, 62, 64)),  # C maj9 (no root in the pad)
    (45, (55, 59, 60, 64)),  # A m9
    (41, (57, 60, 64, 67)),  # F maj9
    (43, (55, 59, 62, 65)),  # G7
) * 2
MELODY = (  # (bar, beat, note, beats)
    (0, 0.0, 76, 1.5), (0, 1.5, 74, 0.5), (0, 2.0, 72, 1.0), (0, 3.0, 67, 1.0),
    (1, 0.0, 69, 1.5), (1, 1.5, 72, 0.5), (1, 2.0, 76, 2.0),
    (2, 0.0, 72, 1.0), (2, 1.0, 76, 1.0), (2, 2.0, 81, 1.5), (2, 3.5, 79, 0.5),
    (3, 0.0, 74, 2.0), (3, 2.0, 71, 1.0),
    (4, 0.0, 76, 1.0), (4, 1.0, 79, 1.0), (4, 2.0, 84, 1.5), (4, 3.5, 83, 0.5),
    (5, 0.0, 81, 1.5), (5, 1.5, 79, 0.5), (5, 2.0, 76, 2.0),
    (6, 0.0, 77, 1.0), (6, 1.0, 76, 1.0), (6, 2.0, 72, 1.0), (6, 3.0, 69, 1.0),
    (7, 0.0, 71, 1.5), (7, 1.5, 72, 0.5), (7, 2.0, 74, 2.0),
)
PAD_PARTIALS = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.1), (4.0, 0.04))


def pad_note(freq, dur, sr):
    """Two slightly detuned voices with a slow rise and fall, overlapping the next chord."""
    n = samples(dur, sr)
    out = [0.0] * n
    rise, fall = 0.9, 1.4
    for detune in (-0.0025, 0.0025):
        for ratio, amp in PAD_PARTIALS:
            step = TWO_PI * freq * ratio * (1.0 + detune) / sr
            phase = 0.0
            for i in range(n):
                out[i] += amp * math.sin(phase)
                phase += step
    for i in range(n):
        t = i / sr
        if t < rise:
            g = math.sin(0.5 * math.pi * t / rise) ** 2
        elif t > dur - fall:
            g = math.cos(0.5 * math.pi * (t - (dur - fall)) / fall) ** 2
        else:
            g = 1.0
        out[i] *= g
    return out


def make_music_loop(rng):
    sr = MUSIC_SR
    length = len(CHORDS) * BAR
    loop = [0.0] * samples(length, sr)
    for bar, (bass, voicing) in enumerate(CHORDS):
        start = bar * BAR
        # Pad notes start a little early and end late, so chords cross-fade into each other.
        for note in voicing:
            add_wrapped(loop, pad_note(midi_hz(note), BAR + 1.6, sr), start - 0.3, 0.035, sr)
        for beat in (0.0, 2.5):
            add_wrapped(loop, tone(midi_hz(bass), 2.0, ((1.0, 1.0, 1.0), (2.0, 0.25, 0.6)), attack=0.02,
                                   decay=0.55, sr=sr), start + beat * BEAT, 0.16, sr)
        # A quiet plucked arpeggio of the chord in eighths keeps it moving.
        pattern = (0, 2, 1, 3, 2, 1, 3, 2)
        for k, idx in enumerate(pattern):
            f = midi_hz(voicing[idx] + 12)
            add_wrapped(loop, pluck(f, 1.2, rng, t60=0.8, brightness=0.35, sr=sr), start + k * BEAT / 2,
                        0.06 if k % 2 == 0 else 0.04, sr)
    for bar, beat, note, beats in MELODY:
        dur = beats * BEAT + 1.2
        add_wrapped(loop, tone(midi_hz(note), dur, SOFT_BELL, attack=0.012, decay=0.45 + 0.15 * beats,
                               sr=sr), bar * BAR + beat * BEAT, 0.28, sr)
    # Gentle breathing of the level: two whole cycles per loop, so it ends where it began.
    n = len(loop)
    loop = [v * (0.92 + 0.08 * math.cos(TWO_PI * 2.0 * i / n)) for i, v in enumerate(loop)]
    # Reverb in steady state: run it over the loop twice and keep the second pass.
    wet = reverb(loop + loop, rt60=2.2, wet=0.3, damping=0.45, sr=sr)[n:]
    # Remove DC, then set the level by RMS; the peak is checked against the ceiling.
    mean = sum(wet) / n
    wet = [v - mean for v in wet]
    rms = math.sqrt(sum(v * v for v in wet) / n)
    gain = db_gain(MUSIC_RMS_DB) / rms
    wet = [v * gain for v in wet]
    peak = max(abs(v) for v in wet)
    if peak > db_gain(MAX_PEAK_DB):
        raise SystemExit("music loop peaks above %.1f dBFS; lower the melody or the pad" % MAX_PEAK_DB)
    return wet


# ---------------------------------------------------------------------------------------------
# The table of sounds: file stem (the clip or sound-source field it fills), maker, what it is,
# who plays it. The README of the output folder is written from this table.


def by_type(kind, when):
    return "`SoundController::PlayAudio(SoundType::%s)`: %s" % (kind, when)


EFFECTS = (
    ("button", s_button, "soft woody pop",
     by_type("BUTTON", "every `UIButton` / `UIToggleButton` click")),
    ("useExtraBox", s_use_extra_box, "whoosh and two rising plucks",
     by_type("EXTRA_BOX", "the extra-box booster")),
    ("boxClose", s_box_close, "low woody lid thunk",
     by_type("BOX_CLOSE", "editor-wired sound triggers")),
    ("boxComplete", s_box_complete, "three rising bell notes",
     by_type("BOX_COMPLETE", "a full colour box closing")),
    ("soundWin", s_win, "bright arpeggio, chord and sparkles",
     by_type("WIN", "the win popup")),
    ("soundLevelHard", s_level_hard, "two soft drum hits, minor chord swell",
     by_type("LEVEL_HARD", "a hard level starting")),
    ("soundClaimReward", s_claim_reward, "glassy rising notes with shimmer",
     by_type("CLAIM_REWARD", "claiming a reward")),
    ("soundLuckyWheelVip", s_lucky_wheel_vip, "upward pentatonic glissando",
     by_type("SPIN_LUCKY_WHEEL_VIP", "the reward popup showing, the VIP wheel")),
    ("soundItemFly", s_item_fly, "short quiet whoosh and blip",
     by_type("ITEM_FLY", "fly effects reaching their target")),
    ("soundRankUp", s_rank_up, "small soft-brass fanfare",
     by_type("RANK_UP", "the battle pass (0.5 s delay)")),
    ("soundMagnet", s_magnet, "rising hum and a metal catch",
     by_type("MAGNET", "the magnet booster")),
    ("soundOpenChest", s_open_chest, "latch, lid whoosh, glitter",
     by_type("OPEN_CHEST", "opening the reward chest")),
    ("soundLuckyWheelNormal", s_lucky_wheel_normal, "pointer ticks slowing down",
     by_type("SPIN_LUCKY_WHEEL_NORMAL", "the lucky wheel (1 s delay)")),
    ("soundChestJump", s_chest_jump, "thud and bouncy boing",
     by_type("CHEST_JUMP", "editor-wired sound triggers")),
    ("confetti", s_confetti, "happy pop and falling plinks",
     "the `SoundController` confetti source (`PlayConfetti`)"),
    ("soundScrew", s_screw, "three woody ratchet clicks, a pop",
     "a screw unscrewing (`Screw::audio`)"),
    ("soundIceBreak", s_ice_break, "crackle and glassy ring",
     "an iced screw thawing one step (`Screw::iceAudio`)"),
    ("audioExplode", s_explode, "round low boom",
     "a bomb reaching zero (`BombAnimEvent::audioExplode`)"),
    ("audioCloseBox", s_audio_close_box, "latch clack, lid settling",
     "the box close animation (`BoxAnimEvent::audioCloseBox`)"),
    ("audioDrill", s_drill, "small motor spinning up",
     "the drill booster animation (`DrillAnimEvent::audioDrill`)"),
    ("audioHammer", s_hammer, "wooden knock with a thump",
     "the hammer booster animation (`HammerAnimEvent::audioHammer`)"),
    ("audioCoin", s_coin, "two-note coin ding",
     "coins being credited and flying (`CoinController::audioCoin`)"),
    ("soundLose", s_lose, "soft descending motif",
     "the lose popup, wired by the popup (there is no `SoundType` for it)"),
    ("shutterToggle", s_shutter, "slat slide and click",
     "a shutter opening or closing, from its animation"),
    ("bombTick", s_bomb_tick, "small tick",
     "a bomb counting down, from its animation"),
    ("lockOpen", s_lock_open, "two bolt clicks and a chime",
     "a lock opening when its key arrives, from its animation"),
    ("ropeBreak", s_rope_break, "low twang and snap",
     "a rope coming loose"),
    ("chainSnap", s_chain_snap, "clank and jingling links",
     "a chain letting go"),
    ("swapWire", s_swap_wire, "two crossing tones",
     "a swap wire trading colours, from its animation"),
)
MUSIC = ("musicLoop", "calm 24 s loop: pad, bass, plucked arpeggio, bell melody (22050 Hz)",
         "the `SoundController` music source (`PlayMusicLoop` / `StopMusicLoop`)")


def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def write_readme(path, rows):
    lines = [
        "# Sounds",
        "",
        "Made by `tools/soundgen/soundgen.py`; do not edit these files by hand, change the generator and",
        "run `python3 tools/soundgen/soundgen.py` (it rewrites this folder, byte for byte the same when",
        "nothing changed). 16-bit mono WAV; effects at 44100 Hz, the music loop at 22050 Hz.",
        "Each file is named after the clip or sound-source field it fills.",
        "",
        "| file | what it is | who plays it |",
        "|---|---|---|",
    ]
    lines += ["| `%s.wav` | %s | %s |" % row for row in rows]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print("usage: soundgen.py [OUTDIR]   (default: assets/sounds)", file=sys.stderr)
        return 2
    # The default is the repository's sound folder wherever the script is run from.
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds")
    outdir = argv[1] if len(argv) == 2 else os.path.normpath(default)
    os.makedirs(outdir, exist_ok=True)
    rows = []
    for name, make, what, who in EFFECTS:
        x, peak_db = make(random.Random(seed_of(name)))
        write_wav(os.path.join(outdir, name + ".wav"), finish(x, peak_db), SR)
        rows.append((name, what, who))
        print("wrote %s.wav (%.0f ms)" % (name, 1000.0 * len(x) / SR))
    name, what, who = MUSIC
    write_wav(os.path.join(outdir, name + ".wav"), make_music_loop(random.Random(seed_of(name))), MUSIC_SR)
    rows.append((name, what, who))
    print("wrote %s.wav" % name)
    write_readme(os.path.join(outdir, "README.md"), rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
