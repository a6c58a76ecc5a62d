#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/audio/ (mono, 22050 Hz WAV) and writes the
sound library (Library.json) and the content list (README.md) from the same table.

Everything is made from sine waves, filtered noise and envelopes with fixed seeds, so running
it again gives the same bytes. Usage: tools/make_sounds.py [output folder]
"""

import json
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix(*layers):
    length = max(len(layer) for layer in layers)
    out = [0.0] * length
    for layer in layers:
        for i, v in enumerate(layer):
            out[i] += v
    return out


def concat(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def delayed(seconds, signal):
    return silence(seconds) + signal


def gain(signal, g):
    return [v * g for v in signal]


def sweep(f0, f1, seconds, shape="exp", harmonics=(1.0,)):
    """A tone gliding from f0 to f1; harmonics are relative amplitudes of partials 1, 2, 3..."""
    n = frames(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if shape == "exp" else f0 + (f1 - f0) * t
        phase += TAU * f / RATE
        out.append(sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics)))
    return out


def tone(freq, seconds, harmonics=(1.0,), vibrato=0.0, vibrato_rate=6.0):
    n = frames(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1.0 + vibrato * math.sin(TAU * vibrato_rate * i / RATE))
        phase += TAU * f / RATE
        out.append(sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics)))
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def lowpass(signal, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of the position 0..1."""
    out = []
    y = 0.0
    n = len(signal)
    for i, x in enumerate(signal):
        c = cutoff(i / max(1, n - 1)) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [x - l for x, l in zip(signal, low)]


def bandpass(signal, low_cut, high_cut):
    return highpass(lowpass(signal, high_cut), low_cut)


def envelope(signal, attack=0.005, decay=None, release=0.02, curve=4.0):
    """Attack ramp, then exponential decay over the whole sound (decay=None: sustain), and a
    short release so every one-shot ends at zero without a click."""
    n = len(signal)
    a = max(1, frames(attack))
    r = max(1, frames(release))
    out = []
    for i, v in enumerate(signal):
        g = min(1.0, i / a)
        if decay is not None:
            g *= math.exp(-curve * (i / RATE) / decay)
        if i >= n - r:
            g *= (n - i) / r
        out.append(v * g)
    return out


def swell(signal, peak=0.5):
    """Rises to full at `peak` (fraction of the length) and falls to zero at the end."""
    n = len(signal)
    out = []
    for i, v in enumerate(signal):
        t = i / max(1, n - 1)
        g = t / peak if t < peak else (1.0 - t) / (1.0 - peak)
        out.append(v * math.sin(0.5 * math.pi * max(0.0, min(1.0, g))))
    return out


def note(freq, seconds, harmonics=(1.0, 0.3, 0.1), decay=0.25):
    return envelope(tone(freq, seconds, harmonics), attack=0.003, decay=decay)


def chime(freq, seconds=0.5):
    # Bell-like: inharmonic partials decaying at different speeds.
    partials = [(1.0, 1.0, 1.0), (2.76, 0.4, 0.6), (5.4, 0.2, 0.35), (8.9, 0.1, 0.2)]
    layers = [envelope(tone(freq * ratio, seconds), attack=0.002, decay=seconds * d)
              for ratio, _, d in partials]
    return mix(*[gain(layer, a) for layer, (_, a, _) in zip(layers, partials)])


def click(rng, seconds=0.03, brightness=6000.0):
    return envelope(highpass(noise(seconds, rng), brightness * 0.3), attack=0.0005, decay=seconds * 0.5)


def whoosh(rng, seconds, f0, f1):
    return swell(bandpass(noise(seconds, rng), 200.0, lambda t: f0 + (f1 - f0) * t), peak=0.6)


def crowd(rng, seconds, voices=14, base=180.0, glide=1.0):
    """Many detuned, wavering vowel-ish tones over murmur noise."""
    layers = []
    for _ in range(voices):
        f = base * rng.uniform(0.8, 1.6)
        layers.append(gain(sweep(f, f * glide, seconds, harmonics=(1.0, 0.5, 0.3, 0.15)), rng.uniform(0.4, 1.0)))
    murmur = bandpass(noise(seconds, rng), 300.0, 1800.0)
    return mix(gain(mix(*layers), 1.0 / voices), gain(murmur, 0.6))


def seamless(make, seconds, fade=0.25):
    """A loop: render `fade` seconds more than needed and cross-fade the tail into the head, so
    the last sample flows into the first."""
    signal = make(seconds + fade)
    n = frames(seconds)
    f = frames(fade)
    out = signal[:n]
    for i in range(f):
        w = i / f
        out[i] = out[i] * w + signal[n + i] * (1.0 - w)
    return out


def normalise(signal, peak):
    top = max(1e-9, max(abs(v) for v in signal))
    return [v * peak / top for v in signal]


# ---------------------------------------------------------------- the sounds

def coin_ping(step, base=392.0):
    # A rising ladder on a major scale: each pickup in a row sounds one step higher. The game
    # plays the coin at pitch 2.5, so the clip itself sits low (G4 becomes about B5).
    semitones = [0, 2, 4, 5, 7, 9][step]
    f = base * 2 ** (semitones / 12.0)
    return concat(note(f, 0.06, (1.0, 0.0, 0.25), decay=0.2), note(f * 1.335, 0.2, (1.0, 0.0, 0.25), decay=0.15))


def jingle(freqs, step, hold, rng=None):
    parts = [delayed(i * step, note(f, hold, (1.0, 0.35, 0.15), decay=hold * 0.6)) for i, f in enumerate(freqs)]
    return mix(*parts)


def applause(rng, seconds):
    out = [0.0] * frames(seconds)
    for _ in range(int(seconds * 90)):
        start = rng.randrange(len(out))
        clap = envelope(bandpass(noise(0.02, rng), 800.0, 5000.0), attack=0.0005, decay=0.012, release=0.002)
        g = rng.uniform(0.3, 1.0)
        for i, v in enumerate(clap):
            out[(start + i) % len(out)] += v * g
    return mix(out, gain(lowpass(noise(seconds, rng), 1200.0), 0.25))


def wind(rng, seconds, cutoff=500.0, wobble=0.35, rate=0.5):
    # rate is chosen to give whole cycles over loop lengths used below.
    base = lowpass(lowpass(noise(seconds, rng), cutoff), cutoff * 1.5)
    return [v * (1.0 - wobble + wobble * math.sin(TAU * rate * i / RATE)) for i, v in enumerate(base)]


def grind(rng, seconds):
    scrape = bandpass(noise(seconds, rng), 1500.0, 6000.0)
    ring = mix(tone(1320.0, seconds), gain(tone(2310.0, seconds), 0.6), gain(tone(3470.0, seconds), 0.3))
    rattle = [math.sin(TAU * 30.0 * i / RATE) ** 2 for i in range(frames(seconds))]
    return [s * (0.6 + 0.4 * r) + 0.12 * g for s, r, g in zip(scrape, rattle, ring)]


def fire(rng, seconds):
    roar = lowpass(noise(seconds, rng), 350.0)
    crackle = [0.0] * frames(seconds)
    for _ in range(int(seconds * 40)):
        start = rng.randrange(len(crackle))
        pop = envelope(highpass(noise(0.006, rng), 2500.0), attack=0.0003, decay=0.003, release=0.001)
        for i, v in enumerate(pop):
            crackle[(start + i) % len(crackle)] += v * rng.uniform(0.2, 0.9)
    return mix(gain(roar, 2.0), gain(crackle, 0.5))


def fever_sparkle(seconds):
    # A shimmering whole-cycle arpeggio over the flame (loops cleanly at 1.0 s).
    pattern = [1047.0, 1319.0, 1568.0, 2093.0]
    out = []
    step = seconds / 8
    for k in range(8):
        out.extend(gain(note(pattern[k % 4], step, (1.0, 0.2), decay=step * 0.8), 0.3))
    return out[:frames(seconds)]


def build(rng_for):
    """name -> (samples, bits, description). rng_for(name) gives each sound its own seed."""
    s = {}

    def add(name, description, make, peak=0.7, bits=16):
        s[name] = (normalise(make(rng_for(name)), peak), bits, description)

    C5, E5, G5, C6 = 523.25, 659.25, 783.99, 1046.5

    # Level flow.
    add("Gate_Enter", "whoosh through a gate with a bright blip",
        lambda r: mix(whoosh(r, 0.35, 500.0, 3000.0), delayed(0.08, gain(note(1568.0, 0.2), 0.5))))
    add("Crowd_Disappointed", "crowd 'aww', falling",
        lambda r: swell(crowd(r, 0.9, base=220.0, glide=0.6), peak=0.25), bits=8)
    add("Air_Fall", "falling whistle with rushing air",
        lambda r: mix(envelope(sweep(1400.0, 180.0, 0.9, harmonics=(1.0, 0.2)), decay=1.5),
                      gain(whoosh(r, 0.9, 2000.0, 300.0), 0.5)))
    add("Level_Start_Push", "rising push whoosh", lambda r: whoosh(r, 0.4, 300.0, 2500.0))
    add("Crowd_Excited", "crowd cheer, rising",
        lambda r: swell(crowd(r, 1.0, base=260.0, glide=1.3), peak=0.3), bits=8)
    add("Success_Piece_Loop", "loop: bright success jingle (C-E-G-C, 2 s)",
        lambda r: seamless(lambda secs: concat(jingle([C5, E5, G5, C6, G5, E5, G5, C6], 0.25, 0.4),
                                                silence(max(0.0, secs - 2.15))), 2.0, fade=0.05), peak=0.6)
    add("Crowd_Applause_Loop", "loop: applause (2 s)", lambda r: applause(r, 2.0), peak=0.6, bits=8)

    # Rider.
    add("Fx_Normal_Jump", "short rising hop", lambda r: envelope(sweep(300.0, 600.0, 0.15, harmonics=(1.0, 0.3)), decay=0.2))
    add("Fx_Good_Jump", "brighter rising hop",
        lambda r: envelope(sweep(400.0, 900.0, 0.2, harmonics=(1.0, 0.4, 0.2)), decay=0.25))
    add("Fx_Perfect_Jump", "rising hop with a sparkle",
        lambda r: mix(envelope(sweep(450.0, 1100.0, 0.2, harmonics=(1.0, 0.4, 0.2)), decay=0.25),
                      delayed(0.1, gain(chime(2093.0, 0.3), 0.6))))
    add("Fx_Ramp_Hit", "thud of landing on a rail",
        lambda r: mix(envelope(sweep(140.0, 60.0, 0.14), attack=0.001, decay=0.12), gain(click(r, 0.03, 3000.0), 0.5)))
    add("Fx_Flip_Counter", "quick swish of a flip", lambda r: whoosh(r, 0.2, 800.0, 4000.0))
    add("Fx_Loop_Aid", "short chime, pitched up per flip in a row", lambda r: chime(880.0, 0.3))
    add("Fx_Shrinker", "falling blip of a shorter stick",
        lambda r: envelope(sweep(800.0, 280.0, 0.25, harmonics=(1.0, 0.0, 0.3)), decay=0.4))
    add("Fx_Extender", "rising blip of a longer stick",
        lambda r: envelope(sweep(300.0, 850.0, 0.25, harmonics=(1.0, 0.0, 0.3)), decay=0.4))
    add("Fx_Coin_Collect", "coin ping, ladder step 0", lambda r: coin_ping(0))
    for k in range(1, 6):
        add("Fx_Coin_Collect_%d" % k, "coin ping, ladder step %d" % k, lambda r, k=k: coin_ping(k))
    add("Stick_Grind_Loop", "loop: metal scraping along a rail (1 s)",
        lambda r: seamless(lambda secs: grind(r, secs), 1.0), peak=0.5, bits=8)
    add("Fx_Flight_Loop", "loop: airy whistle of flight (2 s)",
        lambda r: seamless(lambda secs: mix(wind(r, secs, 900.0, 0.3, 0.5),
                                            gain(tone(660.0, secs, vibrato=0.01, vibrato_rate=0.5), 0.02)), 2.0),
        peak=0.5, bits=8)
    add("Fx_Fire_Loop", "loop: fever flames, roar and crackle with a shimmer (1 s)",
        lambda r: seamless(lambda secs: mix(fire(r, secs), gain(fever_sparkle(secs), 0.5)), 1.0), peak=0.5)
    add("Fx_Air_Loop", "loop: wind rushing past the rider (2 s)",
        lambda r: seamless(lambda secs: wind(r, secs, 600.0, 0.35, 0.5), 2.0), peak=0.5, bits=8)

    # Rider, one-shot table.
    add("Fx_Stick_Part_Collected", "pop and chime of a stick piece",
        lambda r: mix(gain(click(r, 0.02, 4000.0), 0.6), chime(1319.0, 0.25)))
    add("Fx_Trampoline_Bounce", "springy boing",
        lambda r: envelope(sweep(180.0, 420.0, 0.4, harmonics=(1.0, 0.3)), decay=0.5))
    add("Fx_Level_End_Start", "rising whoosh into a chord",
        lambda r: mix(whoosh(r, 0.5, 300.0, 3000.0), delayed(0.3, gain(mix(note(C5, 0.4), note(E5, 0.4), note(G5, 0.4)), 0.4))))
    add("Fx_Saw_Cut", "metallic slice", lambda r: mix(envelope(bandpass(noise(0.3, r), 2000.0, 8000.0), attack=0.001, decay=0.2),
                                                      gain(chime(1800.0, 0.3), 0.4)))
    add("Fx_Fever_Boost", "power-up sweep with a chord",
        lambda r: mix(envelope(sweep(200.0, 1600.0, 0.5, harmonics=(1.0, 0.5, 0.25)), decay=0.8),
                      delayed(0.35, gain(mix(note(C6, 0.35), note(1318.5, 0.35)), 0.5))))
    add("Fx_Magnet_Collect", "wobbly magnetic ping", lambda r: envelope(tone(1175.0, 0.3, (1.0, 0.3), vibrato=0.03, vibrato_rate=18.0), decay=0.3))
    add("Fx_Key_Collect", "jingling key", lambda r: mix(chime(1760.0, 0.4), delayed(0.07, gain(chime(2349.0, 0.33), 0.7))))
    add("Fx_Magnet_Activation", "rising magnetic hum",
        lambda r: swell(tone(110.0, 0.5, (1.0, 0.6, 0.4, 0.3), vibrato=0.05, vibrato_rate=8.0), peak=0.7))

    # Screens.
    # Also played at pitch 1.5 and 2 by the rider's pickups.
    add("UI_Coin_Up", "short high coin tick", lambda r: note(1175.0, 0.12, (1.0, 0.0, 0.2), decay=0.12))
    add("UI_LeaderBoard_Move_Up", "tick of a rank step", lambda r: note(1568.0, 0.06, (1.0, 0.3), decay=0.05))
    add("UI_LeaderBoard_Finished", "three-note rank result", lambda r: jingle([G5, C6, 1568.0], 0.1, 0.35))
    add("UI_Failed", "two-tone falling buzz",
        lambda r: concat(note(220.0, 0.15, (1.0, 0.5, 0.33, 0.25), decay=0.4), note(165.0, 0.2, (1.0, 0.5, 0.33, 0.25), decay=0.4)))
    add("UI_UpgradeButtonClick", "click with an upward chirp",
        lambda r: mix(click(r), delayed(0.02, envelope(sweep(700.0, 1400.0, 0.15), decay=0.2))))
    add("UI_Play_Button", "round, confident click", lambda r: mix(click(r, 0.03), gain(note(880.0, 0.1), 0.6)))
    add("UI_Button_Click", "button click", lambda r: mix(click(r, 0.03), gain(note(1175.0, 0.07), 0.5)))
    add("UI_Retry_Button", "lower button click", lambda r: mix(click(r, 0.03), gain(note(660.0, 0.1), 0.6)))
    add("UI_Close_Window", "falling swish of a closing window", lambda r: whoosh(r, 0.2, 3000.0, 600.0))
    add("UI_Select_Product", "selection blip", lambda r: note(1319.0, 0.1, (1.0, 0.2), decay=0.1))
    add("UI_Scroll_Snap", "soft snap", lambda r: gain(click(r, 0.04, 2500.0), 0.8))
    add("UI_Random_Selection_Step", "tick of a random-pick step", lambda r: note(2093.0, 0.05, (1.0,), decay=0.04))
    add("UI_Random_Unlock_Button", "click with a sparkle",
        lambda r: mix(click(r), delayed(0.03, gain(chime(2637.0, 0.22), 0.6))))
    add("UI_New_Product_Unlocked", "fanfare jingle", lambda r: jingle([C5, E5, G5, C6, E5 * 2], 0.09, 0.6))
    add("UI_Chest_Opening", "creak and chime of a chest",
        lambda r: mix(gain(envelope(bandpass(sweep(90.0, 140.0, 0.45, harmonics=(1.0, 0.8, 0.6, 0.5, 0.4)), 200.0, 2000.0),
                                    decay=0.8), 0.6), delayed(0.35, chime(1568.0, 0.5))))
    add("UI_Best_Line_Breached", "double chime of a new best", lambda r: mix(chime(1319.0, 0.35), delayed(0.12, chime(1760.0, 0.38))))
    add("Fx_Confetti_Pop", "pop and paper crackle",
        lambda r: mix(envelope(sweep(400.0, 120.0, 0.08), attack=0.0005, decay=0.06),
                      delayed(0.03, gain(envelope(highpass(noise(0.35, r), 3000.0), decay=0.3), 0.5))))
    add("UI_LevelEnd_Hit_01", "level-end hit, low", lambda r: mix(gain(click(r, 0.03, 2000.0), 0.6), chime(784.0, 0.3)))
    add("UI_LevelEnd_Hit_02", "level-end hit, middle", lambda r: mix(gain(click(r, 0.03, 2000.0), 0.6), chime(988.0, 0.3)))
    add("UI_LevelEnd_Hit_03", "level-end hit, high", lambda r: mix(gain(click(r, 0.03, 2000.0), 0.6), chime(1175.0, 0.3)))
    add("UI_Reward_Claim", "shower of coin pings",
        lambda r: mix(*[delayed(0.06 * i, gain(coin_ping(i % 6, base=988.0), 0.8 - 0.08 * i)) for i in range(7)]))

    # Environment.
    add("Env_City_Loop", "loop: distant city air and hum (2 s)",
        lambda r: seamless(lambda secs: mix(wind(r, secs, 400.0, 0.25, 0.5), gain(tone(55.0, secs, (1.0, 0.5)), 0.08)), 2.0),
        peak=0.4, bits=8)
    return s


# Library entries: name -> (volume, alternates type or None, alternate clip names). Every entry
# plays flat (non-positional) on the master group; the volumes balance the set by ear.
LIBRARY = [
    ("Gate_Enter", 0.8), ("Crowd_Disappointed", 0.7), ("Air_Fall", 0.7), ("Success_Piece_Loop", 0.5),
    ("Crowd_Applause_Loop", 0.5), ("Level_Start_Push", 0.8), ("Crowd_Excited", 0.7),
    ("Fx_Normal_Jump", 0.7), ("Fx_Good_Jump", 0.75), ("Fx_Perfect_Jump", 0.8), ("Fx_Ramp_Hit", 0.9),
    ("Stick_Grind_Loop", 0.5), ("Fx_Flight_Loop", 0.6), ("Fx_Fire_Loop", 0.5), ("Fx_Air_Loop", 0.6),
    ("Fx_Coin_Collect", 0.8), ("Fx_Flip_Counter", 0.7), ("Fx_Loop_Aid", 0.6), ("Fx_Shrinker", 0.8),
    ("Fx_Extender", 0.8),
    ("Fx_Stick_Part_Collected", 0.7), ("Fx_Trampoline_Bounce", 0.8), ("Fx_Level_End_Start", 0.8),
    ("Fx_Saw_Cut", 0.8), ("Fx_Fever_Boost", 0.8), ("Fx_Magnet_Collect", 0.7), ("Fx_Key_Collect", 0.8),
    ("Fx_Magnet_Activation", 0.7),
    ("UI_Coin_Up", 0.6), ("UI_LeaderBoard_Move_Up", 0.6), ("UI_LeaderBoard_Finished", 0.7), ("UI_Failed", 0.7),
    ("UI_UpgradeButtonClick", 0.7), ("UI_Play_Button", 0.7), ("UI_Button_Click", 0.7), ("UI_Retry_Button", 0.7),
    ("UI_Close_Window", 0.6), ("UI_Select_Product", 0.6), ("UI_Scroll_Snap", 0.5),
    ("UI_Random_Selection_Step", 0.6), ("UI_Random_Unlock_Button", 0.7), ("UI_New_Product_Unlocked", 0.8),
    ("UI_Chest_Opening", 0.8), ("UI_Best_Line_Breached", 0.8), ("Fx_Confetti_Pop", 0.7),
    ("UI_LevelEnd_Hit_01", 0.8), ("UI_LevelEnd_Hit_02", 0.8), ("UI_LevelEnd_Hit_03", 0.8),
    ("UI_Reward_Claim", 0.8),
    ("Env_City_Loop", 0.5),
]
ALTERNATES = {"Fx_Coin_Collect": ("Sequential", ["Fx_Coin_Collect_%d" % k for k in range(1, 6)])}

# Where each name is used, for the content list.
USES = {
    "Gate_Enter": "stick gate entered", "Crowd_Disappointed": "level failed (after 0.3 s)",
    "Air_Fall": "level failed", "Success_Piece_Loop": "level won, until the level is destroyed",
    "Crowd_Applause_Loop": "level won, until the level is destroyed", "Level_Start_Push": "level started",
    "Crowd_Excited": "landing celebration", "Fx_Normal_Jump": "normal jump off a rail",
    "Fx_Good_Jump": "good jump off a rail", "Fx_Perfect_Jump": "perfect jump off a rail",
    "Fx_Ramp_Hit": "landing on a rail, coins, stick changes", "Stick_Grind_Loop": "while grinding (pitch follows speed)",
    "Fx_Flight_Loop": "in the air after a grind (level and pitch follow speed and height)",
    "Fx_Fire_Loop": "perfect flames / fever (pitch follows speed)", "Fx_Air_Loop": "always running (level follows speed)",
    "Fx_Coin_Collect": "coin pickup; clip index = place in the coin ladder", "Fx_Flip_Counter": "flip",
    "Fx_Loop_Aid": "flip (pitch rises with flips in a row)", "Fx_Shrinker": "stick shortened",
    "Fx_Extender": "stick lengthened",
    "Fx_Stick_Part_Collected": "event Stick_Part_Collected", "Fx_Trampoline_Bounce": "event Bounced_From_Trampoline",
    "Fx_Level_End_Start": "event LevelEndStart", "Fx_Saw_Cut": "event Fx_Saw_Cut", "Fx_Fever_Boost": "event Fx_FeverBoost",
    "Fx_Magnet_Collect": "event Collect_Magnet_Collectible", "Fx_Key_Collect": "event Collect_ChestRoomKey",
    "Fx_Magnet_Activation": "event Magnet_Activation",
    "UI_Coin_Up": "coin ticks (pickups, level-end count, upgrades)", "UI_LeaderBoard_Move_Up": "world-rank count step",
    "UI_LeaderBoard_Finished": "event New_Rank_Carousel_Finished", "UI_Failed": "upgrade not affordable",
    "UI_UpgradeButtonClick": "upgrade bought", "UI_Play_Button": "event UIPlayButton",
    "UI_Button_Click": "event UINextButton", "UI_Retry_Button": "event UIRetryButton",
    "UI_Close_Window": "event UI_CloseWindow", "UI_Select_Product": "event UI_SelectStoreProduct",
    "UI_Scroll_Snap": "event UI_ScrollSnap", "UI_Random_Selection_Step": "event UI_RandomSelectionStepSingle",
    "UI_Random_Unlock_Button": "event UI_RandomUnlockButton", "UI_New_Product_Unlocked": "event UI_NewProductUnlocked",
    "UI_Chest_Opening": "event UI_Chest_Opening", "UI_Best_Line_Breached": "event UI_Best_Line_Breached",
    "Fx_Confetti_Pop": "event Fx_ConfettiPop", "UI_LevelEnd_Hit_01": "event UI_LevelEnd_Hit_01",
    "UI_LevelEnd_Hit_02": "event UI_LevelEnd_Hit_02", "UI_LevelEnd_Hit_03": "event UI_LevelEnd_Hit_03",
    "UI_Reward_Claim": "event Reward_Claim", "Env_City_Loop": "ambient loop of the City theme (theme type \"Loop\")",
}


def write_wav(path, samples, bits):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(RATE)
        if bits == 8:
            data = bytes(max(0, min(255, int(round(128 + 127 * v)))) for v in samples)
        else:
            data = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(32767 * v))))) for v in samples)
        w.writeframes(data)


def clip_path(name):
    return "audio/%s.wav" % name


def library_json():
    lines = []
    for name, volume in LIBRARY:
        entry = {"name": name, "clip": clip_path(name), "volume": volume, "output": "Master", "isPositional": False}
        if name in ALTERNATES:
            kind, clips = ALTERNATES[name]
            entry["alternates"] = {"type": kind, "clips": [clip_path(c) for c in clips]}
        lines.append("    " + json.dumps(entry))
    return "{\n  \"entries\": [\n" + ",\n".join(lines) + "\n  ]\n}\n"


def readme(sounds):
    out = [
        "# Game sounds",
        "",
        "Made by `tools/make_sounds.py` (synthesised: sine waves, filtered noise, envelopes; fixed seeds).",
        "Run it again after changing a sound; it rewrites the WAV files, `Library.json` and this list.",
        "Every file is mono, 22050 Hz, 16-bit PCM unless marked 8-bit. Loops cross-fade their end into",
        "their start so they repeat without a click.",
        "",
        "`Library.json` is the sound library: one entry per name the game plays (`name`, `clip`,",
        "`volume`, `output` mixer group, `isPositional`, and `alternates` with `type` and `clips`).",
        "All entries play flat on the \"Master\" group.",
        "",
        "| library name | file | length | sound | played for |",
        "|---|---|---|---|---|",
    ]
    for name, _ in LIBRARY:
        files = [name] + (ALTERNATES[name][1] if name in ALTERNATES else [])
        for i, f in enumerate(files):
            s, b, d = sounds[f]
            length = "%.2f s%s" % (len(s) / RATE, ", 8-bit" if b == 8 else "")
            out.append("| %s | `%s.wav` | %s | %s | %s |" % (
                name if i == 0 else "(alternate %d, %s)" % (i, ALTERNATES[name][0]),
                f, length, d, USES[name] if i == 0 else ""))
    out += [
        "",
        "Names played from the sound handlers' one-shot tables and theme table:",
        "",
        "| event or theme | library name |",
        "|---|---|",
    ]
    out += ["| %s | %s |" % (USES[n][len("event "):], n) for n, _ in LIBRARY if USES[n].startswith("event ")]
    out += ["| theme City, type \"Loop\" | Env_City_Loop |", ""]
    return "\n".join(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    os.makedirs(folder, exist_ok=True)
    sounds = build(lambda name: random.Random(zlib.crc32(name.encode())))
    for name, (samples, bits, _) in sounds.items():
        write_wav(os.path.join(folder, name + ".wav"), samples, bits)
    with open(os.path.join(folder, "Library.json"), "w") as f:
        f.write(library_json())
    with open(os.path.join(folder, "README.md"), "w") as f:
        f.write(readme(sounds))
    listed = {n for n, _ in LIBRARY} | {c for _, (_, cs) in ALTERNATES.items() for c in cs}
    unused = sorted(set(sounds) - listed)
    if unused:
        sys.exit("sounds not in the library: " + ", ".join(unused))


if __name__ == "__main__":
    main()
