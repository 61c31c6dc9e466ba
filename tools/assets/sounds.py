"""Sound effects and the two music loops, synthesised sample by sample and
encoded to MP3 with lame. Each sound is a pure function of its own seed, so a
run writes the same files every time.

Effects are 44.1 kHz (the crashes in stereo, panned to the lane of the
brick); the loops are 22.05 kHz mono, a whole number of bars long, with the
tails of their last notes folded back onto the start so they loop cleanly."""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

FX_RATE = 44100
MUSIC_RATE = 22050
TAU = 2 * math.pi


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


class Track:
    """A mono (or stereo) buffer that voices are mixed into."""

    def __init__(self, seconds, rate, loop=False, channels=1):
        self.rate = rate
        self.length = int(round(seconds * rate))
        self.loop = loop
        self.channels = channels
        self.data = [[0.0] * self.length for _ in range(channels)]

    def add(self, start, samples, gain=1.0, pan=0.0):
        first = int(round(start * self.rate))
        if self.channels == 1:
            gains = (gain,)
        else:
            gains = (gain * min(1.0, 1 - pan), gain * min(1.0, 1 + pan))
        for ch, g in enumerate(gains):
            out = self.data[ch]
            n = self.length
            for i, s in enumerate(samples):
                j = first + i
                if j >= n:
                    if not self.loop:
                        break
                    j %= n
                out[j] += s * g

    def normalised(self, peak):
        top = max(max(abs(v) for v in ch) for ch in self.data) or 1.0
        k = peak / top
        # A gentle saturation instead of a hard limit keeps peaks round.
        return [[peak * math.tanh(1.2 * v * k / peak) / math.tanh(1.2) for v in ch]
                for ch in self.data]


# ---------------------------------------------------------------- voices


def envelope(n, rate, attack, decay_to, release, sustain=1.0):
    """Per-sample gains: linear attack, then an exponential fall toward
    `sustain`, and a linear release over the last `release` seconds."""
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    out = []
    tau = max(1e-4, decay_to) * rate
    for i in range(n):
        if i < a:
            e = i / a
        else:
            e = sustain + (1 - sustain) * math.exp(-(i - a) / tau)
        if i > n - r:
            e *= max(0.0, (n - i) / r)
        out.append(e)
    return out


def tone(seconds, rate, freq, wave_shape="sine", freq_end=None, curve="exp", attack=0.005,
         decay=0.3, sustain=0.0, release=0.02, vibrato=0.0, vibrato_hz=5.5, harmonics=None):
    n = int(seconds * rate)
    env = envelope(n, rate, attack, decay, release, sustain)
    out = []
    phase = 0.0
    f_end = freq if freq_end is None else freq_end
    for i in range(n):
        t = i / n
        if curve == "exp":
            f = freq * (f_end / freq) ** t
        else:
            f = freq + (f_end - freq) * t
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vibrato_hz * i / rate)
        phase += f / rate
        x = phase % 1.0
        if wave_shape == "sine":
            v = math.sin(TAU * x)
        elif wave_shape == "triangle":
            v = 4 * abs(x - 0.5) - 1
        elif wave_shape == "square":
            v = math.tanh(4 * math.sin(TAU * x))
        elif wave_shape == "saw":
            v = 2 * x - 1
        elif wave_shape == "bell":
            v = (math.sin(TAU * x) + 0.5 * math.sin(TAU * 2.76 * x) * math.exp(-6 * t)
                 + 0.25 * math.sin(TAU * 5.4 * x) * math.exp(-10 * t))
        elif wave_shape == "organ":
            v = sum(a * math.sin(TAU * k * x) for k, a in harmonics)
        else:
            raise ValueError(wave_shape)
        out.append(v * env[i])
    return out


def noise(seconds, rate, seed, attack=0.002, decay=0.1, sustain=0.0, release=0.01, cutoff=None,
          cutoff_end=None):
    """White noise through a one-pole low-pass whose cutoff may glide."""
    rng = random.Random(seed)
    n = int(seconds * rate)
    env = envelope(n, rate, attack, decay, release, sustain)
    out = []
    y = 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        if cutoff:
            c = cutoff if cutoff_end is None else cutoff * (cutoff_end / cutoff) ** (i / n)
            k = 1 - math.exp(-TAU * c / rate)
            y += k * (x - y)
            x = y * (1.6 if c < 3000 else 1.0)
        out.append(x * env[i])
    return out


def kick(rate):
    n = int(0.32 * rate)
    out, phase = [], 0.0
    for i in range(n):
        t = i / rate
        f = 48 + 110 * math.exp(-t * 28)
        phase += f / rate
        out.append(math.sin(TAU * phase) * math.exp(-t * 9))
    return out


# ---------------------------------------------------------------- effects


def fx(seconds, channels=1):
    return Track(seconds, FX_RATE, channels=channels)


def btn():
    t = fx(0.16)
    t.add(0, tone(0.14, FX_RATE, 1050, "triangle", freq_end=1500, decay=0.04))
    t.add(0, noise(0.006, FX_RATE, 1, decay=0.002), 0.4)
    return t


def btn_paused():
    t = fx(0.3)
    t.add(0, tone(0.1, FX_RATE, 880, "triangle", decay=0.05))
    t.add(0.09, tone(0.18, FX_RATE, 587, "triangle", decay=0.08))
    return t


def btn_play():
    t = fx(0.75)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        t.add(k * 0.06, tone(0.3 if k < 3 else 0.6, FX_RATE, note_hz(name), "triangle", decay=0.12),
              0.8)
    t.add(0.1, noise(0.4, FX_RATE, 2, attack=0.1, decay=0.2, cutoff=1200, cutoff_end=7000), 0.18)
    return t


def btn_store():
    t = fx(0.9)
    t.add(0, noise(0.03, FX_RATE, 3, decay=0.008), 0.5)
    t.add(0.02, tone(0.7, FX_RATE, note_hz("G6"), "bell", decay=0.2), 0.5)
    t.add(0.12, tone(0.75, FX_RATE, note_hz("C7"), "bell", decay=0.25), 0.55)
    return t


def btn_upagrade_tap():
    t = fx(0.7)
    t.add(0, tone(0.2, FX_RATE, 330, "square", freq_end=1320, decay=0.2, release=0.05), 0.35)
    t.add(0.16, tone(0.5, FX_RATE, note_hz("E6"), "bell", decay=0.15), 0.5)
    t.add(0.22, tone(0.45, FX_RATE, note_hz("B6"), "bell", decay=0.15), 0.4)
    return t


def button_setting(opening):
    t = fx(0.35)
    lo, hi = 500, 6000
    start, end = (lo, hi) if opening else (hi, lo)
    t.add(0, noise(0.32, FX_RATE, 4 if opening else 5, attack=0.08, decay=0.12, cutoff=start,
                   cutoff_end=end), 0.9)
    t.add(0.02, tone(0.22, FX_RATE, 500 if opening else 900, "sine",
                     freq_end=900 if opening else 500, decay=0.1), 0.25)
    return t


def coin():
    t = fx(0.45)
    t.add(0, tone(0.07, FX_RATE, note_hz("B5"), "square", decay=1.0, sustain=1.0, release=0.005),
          0.45)
    t.add(0.065, tone(0.38, FX_RATE, note_hz("E6"), "square", decay=0.12), 0.45)
    return t


def brick():
    t = fx(0.5)
    t.add(0, tone(0.3, FX_RATE, 160, "sine", freq_end=45, decay=0.1), 0.9)
    t.add(0, noise(0.4, FX_RATE, 6, decay=0.09, cutoff=2500, cutoff_end=400), 0.8)
    rng = random.Random(7)
    for _ in range(7):
        t.add(rng.uniform(0.02, 0.25), noise(0.02, FX_RATE, rng.randrange(1000), decay=0.005,
                                             cutoff=5000), rng.uniform(0.2, 0.45))
    return t


def bullet():
    t = fx(0.2)
    t.add(0, tone(0.18, FX_RATE, 1700, "square", freq_end=260, decay=0.07), 0.5)
    t.add(0, noise(0.04, FX_RATE, 8, decay=0.01, cutoff=6000), 0.2)
    return t


def crash(pan):
    t = fx(1.1, channels=2)
    t.add(0, kick(FX_RATE), 1.0, pan)
    t.add(0, noise(1.0, FX_RATE, 9, decay=0.22, cutoff=3500, cutoff_end=300), 0.9, pan)
    for f, gain in ((523, 0.25), (1397, 0.18), (2150, 0.12)):
        t.add(0.01, tone(0.9, FX_RATE, f, "bell", freq_end=f * 0.93, decay=0.25), gain, pan)
    return t


def booster_magnet():
    t = fx(0.8)
    t.add(0, tone(0.75, FX_RATE, 260, "square", freq_end=880, decay=0.5, sustain=0.6, release=0.15,
                  vibrato=0.06, vibrato_hz=14), 0.4)
    t.add(0.05, tone(0.7, FX_RATE, 520, "sine", freq_end=1760, decay=0.4, sustain=0.5,
                     release=0.15), 0.3)
    return t


def booster_slowmo():
    t = fx(0.95)
    t.add(0, tone(0.9, FX_RATE, 880, "saw", freq_end=110, decay=0.6, sustain=0.7, release=0.2,
                  vibrato=0.03, vibrato_hz=3), 0.35)
    t.add(0, tone(0.9, FX_RATE, 440, "sine", freq_end=55, decay=0.6, sustain=0.7, release=0.2), 0.4)
    return t


def booster_bullet():
    t = fx(0.6)
    for k, start in enumerate((0, 0.11)):
        t.add(start, noise(0.03, FX_RATE, 10 + k, decay=0.01, cutoff=4000), 0.7)
        t.add(start, tone(0.06, FX_RATE, 1800 - 400 * k, "bell", decay=0.02), 0.25)
    t.add(0.24, tone(0.25, FX_RATE, 1500, "square", freq_end=300, decay=0.09), 0.45)
    return t


def booster_shield():
    t = fx(1.0)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        t.add(k * 0.04, tone(0.9, FX_RATE, note_hz(name) * 0.94, "triangle",
                             freq_end=note_hz(name), decay=0.5, sustain=0.3, release=0.3,
                             vibrato=0.01, vibrato_hz=9), 0.3)
    t.add(0, noise(0.8, FX_RATE, 12, attack=0.2, decay=0.3, cutoff=3000, cutoff_end=9000), 0.12)
    return t


def game_over():
    t = fx(2.2)
    for k, (name, length) in enumerate((("G4", 0.32), ("F#4", 0.32), ("F4", 0.32), ("E4", 1.1))):
        t.add(k * 0.34, tone(length, FX_RATE, note_hz(name), "square", decay=0.8, sustain=0.6,
                             release=0.15, vibrato=0.012 if k == 3 else 0.0, vibrato_hz=5), 0.35)
        t.add(k * 0.34, tone(length, FX_RATE, note_hz(name) / 2, "triangle", decay=0.8,
                             sustain=0.6, release=0.15), 0.35)
    return t


def high_distance():
    t = fx(1.4)
    for k, name in enumerate(("C5", "E5", "G5")):
        t.add(k * 0.1, tone(0.16, FX_RATE, note_hz(name), "square", decay=0.2, sustain=0.5), 0.3)
    for name in ("C5", "E5", "G5", "C6"):
        t.add(0.32, tone(1.0, FX_RATE, note_hz(name), "square", decay=0.5, sustain=0.3,
                         release=0.3, vibrato=0.006), 0.2)
    return t


def collect():
    t = fx(1.8)
    rng = random.Random(13)
    scale = ("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7")
    for k in range(12):
        t.add(k * 0.07, tone(0.8, FX_RATE, note_hz(rng.choice(scale)), "bell", decay=0.3),
              0.22 + 0.01 * (k % 4))
    t.add(0, noise(1.2, FX_RATE, 14, attack=0.3, decay=0.4, cutoff=4000, cutoff_end=10000), 0.1)
    return t


# ---------------------------------------------------------------- music


def _pad(track, start, length, names, gain):
    for name in names:
        f = note_hz(name)
        track.add(start, tone(length, MUSIC_RATE, f, "organ", attack=0.25, decay=1.0, sustain=0.7,
                              release=0.4, vibrato=0.003, vibrato_hz=4.5,
                              harmonics=((1, 1.0), (2, 0.3), (3, 0.12))), gain)


def menu_loop():
    """bg.mp3: 120 BPM, 8 bars of a calm Am - F - C - G over a pad."""
    beat = 60 / 120
    bar = 4 * beat
    t = Track(8 * bar, MUSIC_RATE, loop=True)
    chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")] * 2
    basses = ["A2", "F2", "C3", "G2"] * 2
    for i, chord in enumerate(chords):
        start = i * bar
        _pad(t, start, bar + 0.3, chord, 0.16)
        t.add(start, tone(bar * 0.9, MUSIC_RATE, note_hz(basses[i]), "triangle", decay=0.8,
                          sustain=0.5, release=0.2), 0.35)
        arpeggio = [chord[0], chord[1], chord[2], chord[1]] * 2
        for k, name in enumerate(arpeggio):
            f = note_hz(name) * 2
            t.add(start + k * beat / 2, tone(0.35, MUSIC_RATE, f, "triangle", decay=0.12), 0.18)
        t.add(start + 3 * beat + beat / 2, noise(0.05, MUSIC_RATE, 100 + i, decay=0.015,
                                                 cutoff=7000), 0.08)
    return t


def game_loop():
    """bg_game.mp3: 140 BPM, 8 bars of a driving Em - C - G - D with drums."""
    beat = 60 / 140
    bar = 4 * beat
    t = Track(8 * bar, MUSIC_RATE, loop=True)
    chords = [("E4", "G4", "B4"), ("C4", "E4", "G4"), ("G4", "B4", "D5"), ("D4", "F#4", "A4")] * 2
    basses = ["E2", "C2", "G2", "D2"] * 2
    k_sound = kick(MUSIC_RATE)
    for i, chord in enumerate(chords):
        start = i * bar
        for b in range(4):
            t.add(start + b * beat, k_sound, 0.55)
        for b in (1, 3):
            t.add(start + b * beat, noise(0.18, MUSIC_RATE, 200 + i * 4 + b, decay=0.05,
                                          cutoff=5000), 0.3)
        for h in range(8):
            t.add(start + h * beat / 2 + beat / 4, noise(0.04, MUSIC_RATE, 300 + i * 8 + h,
                                                         decay=0.01, cutoff=9000), 0.1)
        for e in range(8):
            octave_up = 2 if e % 2 else 1
            t.add(start + e * beat / 2, tone(beat / 2 * 0.9, MUSIC_RATE,
                                             note_hz(basses[i]) * octave_up, "square", decay=0.08,
                                             sustain=0.3, release=0.03), 0.22)
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for e, idx in enumerate(pattern * 2):
            f = note_hz(chord[idx]) * (2 if (e // 8) % 2 else 1)
            t.add(start + e * beat / 4, tone(beat / 4 * 0.9, MUSIC_RATE, f, "square", decay=0.05),
                  0.07)
        _pad(t, start, bar + 0.2, chord, 0.07)
    return t


# ---------------------------------------------------------------- files

EFFECTS = {
    "btn.mp3": btn,
    "btn_paused.mp3": btn_paused,
    "btn_play.mp3": btn_play,
    "btn_store.mp3": btn_store,
    "btn_upagrade_tap.mp3": btn_upagrade_tap,
    "button_setting_in.mp3": lambda: button_setting(False),
    "button_setting_out.mp3": lambda: button_setting(True),
    "coin.mp3": coin,
    "brick.mp3": brick,
    "bullet.mp3": bullet,
    "game_over_left.mp3": lambda: crash(-0.65),
    "game_over_center.mp3": lambda: crash(0.0),
    "game_over_right.mp3": lambda: crash(0.65),
    "booster_magnet.mp3": booster_magnet,
    "booster_slowmo.mp3": booster_slowmo,
    "booster_bullet.mp3": booster_bullet,
    "booster_shield.mp3": booster_shield,
    "game_over.mp3": game_over,
    "high_distance.mp3": high_distance,
    "collect.mp3": collect,
}
MUSIC = {"bg.mp3": menu_loop, "bg_game.mp3": game_loop}

# Peaks, as a share of full scale. The game plays everything at gain 1.0
# with volumes of 0 or 1, so the mix's headroom is here (and in the mixer's
# master level): the music under a few overlapping effects stays below full
# scale, and the effects peak within 3 dB of the music, heard over it
# without drowning it.
MUSIC_PEAK = 0.30
EFFECT_PEAK = 0.42


def _write_wav(path, track, peak):
    channels = track.normalised(peak)
    frames = bytearray()
    for i in range(track.length):
        for ch in channels:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, ch[i])) * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(track.channels)
        w.setsampwidth(2)
        w.setframerate(track.rate)
        w.writeframes(bytes(frames))


def encode(name, out_dir):
    """Synthesises one sound and writes it as OUT_DIR/name (MP3); returns
    (name, seconds, channels)."""
    make = EFFECTS.get(name) or MUSIC[name]
    track = make()
    music = name in MUSIC
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        _write_wav(wav, track, MUSIC_PEAK if music else EFFECT_PEAK)
        mode = "j" if track.channels == 2 else "m"
        bitrate = "64" if music else ("96" if track.channels == 2 else "80")
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-m", mode, "-b", bitrate,
                        "--cbr", wav, os.path.join(out_dir, name)], check=True)
    return name, track.length / track.rate, track.channels


def names():
    return list(EFFECTS) + list(MUSIC)
