#!/usr/bin/env python3
"""Measures the game's generated sounds the way a person checks a mix.

    python3 scripts/sound-report.py [SOUND_DIR] [--png NAME OUT.png ...] [--csv] [--check]

SOUND_DIR defaults to build/debug/generated/sounds. For every WAV below it, prints the length,
peak and RMS level in dBFS, an effect's perceived loudness (its loudest 50 ms, K-weighted, the
figure the synthesiser levels effects by), the first and last sample levels (a one-shot that
starts or stops far from silence clicks), and the loop seam: the jump from the last sample back
to the first sample (for a track with an intro, to the sample before the loop start its sampler
chunk gives, where the intro leads in from), compared with the largest step found anywhere inside the sound (a jump much larger
than any inside step is a click when the sound loops), and where a track's loop starts. Flags
what is outside the house levels: loudness per family, the share of the engine classes and the
blasts above 150 Hz, the whistle's length, a game track without an intro to loop past.

--check exits with 1 when any sound has notes (the build's tests run it).

--png NAME OUT.png renders NAME (a path below SOUND_DIR, without .wav) as a waveform above a
spectrogram (log frequency, 30 Hz at the bottom to 16 kHz at the top; faint lines at 100 Hz,
1 kHz and 10 kHz; faint ticks every second). May be given several times.

Standard library only.
"""

import array
import cmath
import math
import os
import struct
import sys
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.join(HERE, "..", "build", "debug", "generated", "sounds")

EFFECT_PEAK = (-24.0, -0.9)    # effects are levelled by loudness; the limiter keeps peaks below -1
# Perceived loudness of an effect: the loudest 50 ms of the K-weighted sound, in dB below full
# scale. One-shot effects sit together; the whistle sits under the blasts it announces and the
# engine, heard all the time, under both.
EFFECT_LOUDNESS = (-13.5, -10.5)
UI_LOUDNESS = (-15.5, -12.5)       # interface sounds sit a little under the battle
# The three engine classes (biplanes, monoplane fighters, heavy fighter-bombers).
ENGINES = ("Effects/EngineLoop", "Effects/EngineFighter", "Effects/EngineHeavy")
QUIET_EFFECTS = {"Effects/BombWhistle": (-17.5, -14.5), **{e: (-21.0, -18.0) for e in ENGINES}}
# Small speakers play little under 150 Hz: the engine and the blasts must carry above it.
AUDIBLE_ON_SMALL_SPEAKERS = {**{e: 0.4 for e in ENGINES}, "Effects/ExplosionSmall": 0.2,
                             "Effects/ExplosionMedium": 0.2, "Effects/ExplosionLarge": 0.2,
                             "Effects/TankShell": 0.2, "Effects/Flak": 0.2, "Effects/Mine": 0.2}
BOMB_FALL = 1.8  # seconds: the whistle is over by the time a bomb from the ceiling lands
MUSIC_RMS = (-20.0, -16.0)     # music sits around -18 dBFS RMS
MUSIC_LENGTH = (60.0, 120.0)
JINGLE_LENGTH = (3.0, 10.0)    # the level-end jingles play once
GAME_INTRO = (2.0, 20.0)       # seconds of intro before a game track's loop start
MUSIC_RMS_JINGLE = (-22.0, -16.0)


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -120.0


def loop_start(path):
    """The first loop's start, in frames, from the file's sampler ("smpl") chunk; 0 without."""
    with open(path, "rb") as f:
        head = f.read(12)
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            return 0
        while True:
            chunk = f.read(8)
            if len(chunk) < 8:
                return 0
            tag, size = chunk[:4], struct.unpack("<I", chunk[4:])[0]
            if tag == b"smpl":
                body = f.read(size)
                if size < 60 or struct.unpack("<I", body[28:32])[0] == 0:
                    return 0
                return struct.unpack("<I", body[44:48])[0]
            f.seek(size + (size & 1), 1)


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("not 16-bit")
        channels = w.getnchannels()
        rate = w.getframerate()
        frames = w.getnframes()
        data = array.array("h")
        data.frombytes(w.readframes(frames))
    if sys.byteorder != "little":
        data.byteswap()
    chans = [data[c::channels] for c in range(channels)]
    return rate, chans


def measure(chans, loop_from=0):
    peak = 0
    power = 0.0
    count = 0
    inner_step = 0
    for ch in chans:
        peak = max(peak, max(ch), -min(ch))
        power += sum(s * s for s in ch)
        count += len(ch)
        prev = ch[0]
        for s in ch:
            d = s - prev
            if d > inner_step:
                inner_step = d
            elif -d > inner_step:
                inner_step = -d
            prev = s
    # Past an intro the replay should reach the loop start as the intro does: from the sample
    # before it.
    seam = max(abs(ch[-1] - ch[max(loop_from - 1, 0)]) for ch in chans)
    first = max(abs(ch[0]) for ch in chans)
    last = max(abs(ch[-1]) for ch in chans)
    full = 32768.0
    return {
        "peak": db(peak / full),
        "rms": db(math.sqrt(power / max(count, 1)) / full),
        "first": db(first / full),
        "last": db(last / full),
        "seam": seam,
        "inner": inner_step,
    }


def biquad(x, b, a):
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, s in enumerate(x):
        y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, s, y1, y
        out[i] = y
    return out


def k_weight(x, rate):
    """The ear's weighting of loudness: a 4 dB lift above about 1.5 kHz and a high-pass under
    40 Hz (the two stages of the broadcast loudness meter, computed for this sample rate)."""
    A = 10 ** (4.0 / 40)
    w = 2 * math.pi * 1500.0 / rate
    cw, alpha = math.cos(w), math.sin(w) / 2 * math.sqrt(2)
    sq = 2 * math.sqrt(A) * alpha
    x = biquad(x, (A * ((A + 1) + (A - 1) * cw + sq), -2 * A * ((A - 1) + (A + 1) * cw),
                   A * ((A + 1) + (A - 1) * cw - sq)),
               ((A + 1) - (A - 1) * cw + sq, 2 * ((A - 1) - (A + 1) * cw),
                (A + 1) - (A - 1) * cw - sq))
    w = 2 * math.pi * 38.0 / rate
    cw, alpha = math.cos(w), math.sin(w) / (2 * 0.5)
    return biquad(x, ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2), (1 + alpha, -2 * cw, 1 - alpha))


def loudness(chans, rate, window=0.05):
    """The loudest `window` seconds of the K-weighted sound, in dB below full scale."""
    weighted = [k_weight([s / 32768.0 for s in ch], rate) for ch in chans]
    n = len(weighted[0])
    size = max(1, min(n, int(window * rate)))
    power = [sum(ch[i] * ch[i] for ch in weighted) / len(weighted) for i in range(n)]
    acc = sum(power[:size])
    best = acc
    for i in range(size, n):
        acc += power[i] - power[i - size]
        best = max(best, acc)
    return db(math.sqrt(max(best, 0.0) / size))


def fft(values):
    """In-place iterative radix-2 FFT of a list of complex numbers (length a power of two)."""
    n = len(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            values[i], values[j] = values[j], values[i]
    size = 2
    while size <= n:
        step = cmath.exp(-2j * math.pi / size)
        half = size // 2
        twiddles = [step ** k for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                a = values[start + k]
                b = values[start + k + half] * twiddles[k]
                values[start + k] = a + b
                values[start + k + half] = a - b
        size *= 2
    return values


def energy_share(chans, rate, lo, hi, size=8192):
    """The share of the sound's energy between lo and hi Hz (frames of `size` samples)."""
    mono = [sum(c[i] for c in chans) / (32768.0 * len(chans)) for i in range(len(chans[0]))]
    inside = total = 0.0
    for start in range(0, max(1, len(mono) - size // 2), size):
        frame = [complex(v, 0) for v in mono[start:start + size]]
        frame += [0j] * (size - len(frame))
        for k, v in enumerate(fft(frame)[1:size // 2], start=1):
            e = abs(v) ** 2
            total += e
            if lo <= k * rate / size < hi:
                inside += e
    return inside / total if total else 0.0


def colour(level):
    """Dark blue -> purple -> orange -> pale yellow for 0..1."""
    stops = [(0.0, (8, 8, 24)), (0.35, (70, 20, 110)), (0.65, (210, 70, 40)),
             (0.85, (250, 170, 40)), (1.0, (255, 250, 200))]
    level = min(max(level, 0.0), 1.0)
    for (x0, c0), (x1, c1) in zip(stops, stops[1:]):
        if level <= x1:
            t = (level - x0) / (x1 - x0)
            return tuple(int(c0[i] + (c1[i] - c0[i]) * t) for i in range(3))
    return stops[-1][1]


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * width * 3:(y + 1) * width * 3])

    def chunk(tag, body):
        out = struct.pack(">I", len(body)) + tag + body
        return out + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 6))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render_png(path, rate, chans, out_path, width=1000, wave_h=180, spec_h=320):
    mono = [sum(c[i] for c in chans) / (32768.0 * len(chans)) for i in range(len(chans[0]))]
    n = len(mono)
    height = wave_h + spec_h + 4
    px = bytearray(width * height * 3)

    def put(x, y, rgb):
        if 0 <= x < width and 0 <= y < height:
            o = (y * width + x) * 3
            px[o:o + 3] = bytes(rgb)

    # Waveform: min/max envelope per column, RMS in a lighter shade.
    mid = wave_h // 2
    for x in range(width):
        a = x * n // width
        b = max(a + 1, (x + 1) * n // width)
        seg = mono[a:b]
        lo, hi = min(seg), max(seg)
        rms = math.sqrt(sum(s * s for s in seg) / len(seg))
        for y in range(wave_h):
            put(x, y, (20, 24, 30))
        for y in range(int(mid - hi * mid), int(mid - lo * mid) + 1):
            put(x, y, (90, 160, 220))
        for y in range(int(mid - rms * mid), int(mid + rms * mid) + 1):
            put(x, y, (180, 220, 250))
        put(x, mid, (60, 70, 80))
    for level in (-3.0, -6.0):
        g = 10 ** (level / 20)
        for x in range(0, width, 4):
            put(x, int(mid - g * mid), (200, 80, 80))
            put(x, int(mid + g * mid), (200, 80, 80))

    # Spectrogram on a log-frequency axis.
    size = 2048 if n > rate * 2 else 512
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (size - 1)) for i in range(size)]
    fmin, fmax = 30.0, 16000.0
    rows = []
    for y in range(spec_h):
        f = fmin * (fmax / fmin) ** (1.0 - y / (spec_h - 1))
        rows.append(f * size / rate)
    columns = []
    for x in range(width):
        centre = int((x + 0.5) * n / width)
        start = centre - size // 2
        frame = [complex((mono[start + i] if 0 <= start + i < n else 0.0) * window[i], 0)
                 for i in range(size)]
        spectrum = fft(frame)
        mags = [abs(spectrum[k]) for k in range(size // 2)]
        columns.append(mags)
    bands = [(20, 60, "sub"), (60, 250, "low"), (250, 1000, "low-mid"), (1000, 4000, "mid"),
             (4000, 16000, "high")]
    energy = [0.0] * len(bands)
    for mags in columns:
        for k, m in enumerate(mags):
            f = k * rate / size
            for b, (lo, hi, _) in enumerate(bands):
                if lo <= f < hi:
                    energy[b] += m * m
    total = sum(energy) or 1.0
    print("  spectrum balance: " + ", ".join(
        f"{name} {db(math.sqrt(e / total)):.1f} dB" for (_, _, name), e in zip(bands, energy)))
    top = max(max(c) for c in columns) or 1.0
    y0 = wave_h + 4
    for x, mags in enumerate(columns):
        for y, bin_pos in enumerate(rows):
            k = int(bin_pos)
            frac = bin_pos - k
            if k + 1 >= len(mags):
                m = 0.0
            else:
                m = mags[k] * (1 - frac) + mags[k + 1] * frac
            level = (db(m / top) + 80.0) / 80.0
            put(x, y0 + y, colour(level))
    for mark in (100.0, 1000.0, 10000.0):
        y = int((1.0 - math.log(mark / fmin) / math.log(fmax / fmin)) * (spec_h - 1))
        for x in range(0, width, 3):
            put(x, y0 + y, (120, 200, 120))
    seconds = n / rate
    for s in range(1, int(seconds) + 1):
        x = int(s / seconds * width)
        for y in range(wave_h + 4, wave_h + 10):
            put(x, y, (230, 230, 230))
    write_png(out_path, width, height, px)


def main(argv):
    root = DEFAULT_DIR
    pngs = []
    csv = False
    check = False
    i = 1
    while i < len(argv):
        if argv[i] == "--png" and i + 2 < len(argv):
            pngs.append((argv[i + 1], argv[i + 2]))
            i += 3
        elif argv[i] == "--check":
            check = True
            i += 1
        elif argv[i] == "--csv":
            csv = True
            i += 1
        elif argv[i] in ("-h", "--help"):
            print(__doc__)
            return 0
        else:
            root = argv[i]
            i += 1
    root = os.path.normpath(root)
    if not os.path.isdir(root):
        print(f"sound-report: no folder {root}; build the `sounds` target first", file=sys.stderr)
        return 1

    names = []
    for folder, _, files in os.walk(root):
        for f in files:
            if f.endswith(".wav"):
                names.append(os.path.relpath(os.path.join(folder, f), root)[:-4])
    names.sort()

    problems = 0
    if csv:
        print("name,channels,length_s,peak_dbfs,rms_dbfs,loudness_db,first_dbfs,last_dbfs,seam,inner_step,"
              "loop_from_s")
    else:
        print(f"{'sound':34} {'ch':>2} {'length':>8} {'peak':>7} {'rms':>7} {'loud':>7} "
              f"{'first':>7} {'last':>7} {'seam':>6} {'inner':>6} {'from':>6}  notes")
    for name in names:
        path = os.path.join(root, name + ".wav")
        rate, chans = read_wav(path)
        loop_from = loop_start(path)
        if loop_from >= len(chans[0]):
            loop_from = 0
        m = measure(chans, loop_from)
        m["from"] = loop_from / rate
        length = len(chans[0]) / rate
        music = name.startswith("Music/")
        # Music is levelled by RMS over the whole track; measuring its loudest window is slow.
        m["loud"] = m["rms"] if music else loudness(chans, rate)
        notes = []
        if rate != 44100:
            notes.append(f"rate {rate}")
        if music:
            jingle = name.startswith("Music/Jingles/")
            low, high = MUSIC_RMS_JINGLE if jingle else MUSIC_RMS
            if not low <= m["rms"] <= high:
                notes.append("music RMS off")
            low, high = JINGLE_LENGTH if jingle else MUSIC_LENGTH
            if not low <= length <= high:
                notes.append("length off")
            # A game track loops past its intro; it is not heard again on the second time round.
            if name.startswith("Music/Game/") and not GAME_INTRO[0] <= m["from"] <= GAME_INTRO[1]:
                notes.append("no intro to loop past")
        else:
            if not EFFECT_PEAK[0] <= m["peak"] <= EFFECT_PEAK[1]:
                notes.append("peak off")
            low, high = QUIET_EFFECTS.get(
                name, UI_LOUDNESS if name.startswith("UI/") else EFFECT_LOUDNESS)
            if not low <= m["loud"] <= high:
                notes.append(f"loudness off ({low:g}..{high:g})")
            if name in AUDIBLE_ON_SMALL_SPEAKERS:
                share = energy_share(chans, rate, 150, 20000)
                if share < AUDIBLE_ON_SMALL_SPEAKERS[name]:
                    notes.append(f"{share:.0%} above 150 Hz")
            if name == "Effects/BombWhistle" and length > BOMB_FALL:
                notes.append("longer than a bomb's fall")
        if m["peak"] > -0.1:
            notes.append("clips")
        # A loop closes cleanly when its seam is no bigger a step than the sound makes inside.
        if m["seam"] > max(m["inner"], 64):
            notes.append("seam click")
        if not music and name.find("Loop") < 0 and name not in ENGINES:
            if m["first"] > -40 or m["last"] > -40:
                notes.append("edge click")
        problems += bool(notes)
        if csv:
            print(f"{name},{len(chans)},{length:.3f},{m['peak']:.2f},{m['rms']:.2f},{m['loud']:.2f},"
                  f"{m['first']:.1f},{m['last']:.1f},{m['seam']},{m['inner']},{m['from']:.2f}")
        else:
            print(f"{name:34} {len(chans):>2} {length:>7.2f}s {m['peak']:>7.2f} {m['rms']:>7.2f} {m['loud']:>7.2f} "
                  f"{m['first']:>7.1f} {m['last']:>7.1f} {m['seam']:>6} {m['inner']:>6} {m['from']:>5.1f}s  "
                  f"{', '.join(notes)}")
    if not csv:
        print(f"{len(names)} sounds, {problems} with notes")

    if check and problems:
        print(f"sound-report: {problems} sound(s) outside the house levels", file=sys.stderr)
        return 1

    for name, out in pngs:
        path = os.path.join(root, name + ".wav")
        if not os.path.exists(path):
            print(f"sound-report: no sound {name}", file=sys.stderr)
            return 1
        rate, chans = read_wav(path)
        render_png(path, rate, chans, out)
        print(f"wrote {out} ({name})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
