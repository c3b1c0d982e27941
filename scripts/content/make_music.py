#!/usr/bin/env python3
"""Makes the music level's content, repeatably:

- Tones: a children's voice (espeak-ng, voice f2, high pitch, held on one pitch) sings "laa"; sox
  tunes the vowel to each note of a C major scale from C2 (game name; 261.6 Hz as heard) up an
  octave and a third, with a soft fade, 0.9 s each, at sounds/tone_<pitch>.wav with a definition
  beside it.
- The scale assets/tunes/choir_scale.json (SoundScale) naming those tones.
- Two tunes (SingSequence) under assets/tunes/.
- The note picture sprites/note.png: a round dark-blue eighth note on a pale halo.
- The puff: a short rude "pfrrt" (brown noise through a wobbling band under 200 Hz, below every
  tone) at sounds/puff.wav with its definition; its particles use sprites/particle_dot.
- The templates of the floating note and the puff under assets/templates/.
- The level's name (key level_music) in every language table, with the tables' glyph lists.

    scripts/content/make_music.py [asset folder]   # default: assets/
"""
import json
import math
import os
import subprocess
import sys
import tempfile

from canvas import smoothstep
from png_file import write_png

# Game pitch name -> semitones above the scale's lowest C (heard as C4, 261.63 Hz: a child's range).
SCALE = [("C2", 0), ("D2", 2), ("E2", 4), ("F2", 5), ("G2", 7), ("A2", 9), ("B2", 11), ("C3", 12), ("D3", 14),
         ("E3", 16)]
LOW_C_HZ = 261.63
TONE_SECONDS = 0.9
# A huddle's kids sing one tone together, so it sounds two or three times over at once: at 0.8 the
# choir went far past full scale and covered a tap's touch sound.
TONE_VOLUME = 0.5
TUNES = {
    "twinkle": ["C2", "C2", "G2", "G2", "A2", "A2", "G2", "F2", "F2", "E2", "E2", "D2", "D2", "C2"],
    "steps": ["C2", "D2", "E2", "F2", "G2", "A2", "B2", "C3"],
}
VOICE, VOICE_PITCH = "en+f2", 90


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write_json(path, data, compact=False):
    with open(path, "w") as f:
        json.dump(data, f, indent=None if compact else 1)
        f.write("\n")


def base_vowel(folder):
    # One long "laa" on one pitch (a pitch range of 0 takes away the speech's falling tune):
    # espeak's voice sings it at BASE_HZ (measured by autocorrelation), and each note is shifted
    # from there.
    raw = os.path.join(folder, "laa.wav")
    run("espeak-ng", "-m", "-v", VOICE, "-p", str(VOICE_PITCH), "-s", "90", "-w", raw,
        '<speak><prosody range="0">laaaa</prosody></speak>')
    return raw


BASE_HZ = 269.0  # where espeak-ng's f2 voice at pitch 90 sings the vowel


def make_tones(assets):
    with tempfile.TemporaryDirectory() as tmp:
        raw = base_vowel(tmp)
        for name, semis in SCALE:
            hz = LOW_C_HZ * 2 ** (semis / 12)
            cents = round(1200 * math.log2(hz / BASE_HZ))
            out = os.path.join(assets, "sounds", f"tone_{name}.wav")
            run("sox", "-R", raw, "-r", "48000", "-c", "1", "-b", "16", out, "silence", "1", "0.01", "1%",
                "pitch", str(cents), "trim", "0", str(TONE_SECONDS), "fade", "q", "0.03", str(TONE_SECONDS), "0.25",
                "reverb", "20", "gain", "-n", "-6")
            write_json(os.path.join(assets, "sounds", f"tone_{name}.json"),
                       {"clips": [f"sounds/tone_{name}.wav"], "maxVolume": TONE_VOLUME, "fadeOutTime": 0.15,
                        "mixerGroup": {"mixer": "sounds/mixer.json", "group": "Effects"}}, compact=True)
    write_json(os.path.join(assets, "tunes", "choir_scale.json"),
               {"tones": [{"tonePitch": name, "sound": f"sounds/tone_{name}.json"} for name, _ in SCALE]})


def make_tunes(assets):
    os.makedirs(os.path.join(assets, "tunes"), exist_ok=True)
    for name, tones in TUNES.items():
        write_json(os.path.join(assets, "tunes", f"{name}.json"), {"tones": tones}, compact=True)


def make_puff(assets):
    out = os.path.join(assets, "sounds", "puff.wav")
    run("sox", "-R", "-n", "-r", "48000", "-c", "1", "-b", "16", out, "synth", "0.55", "brownnoise",
        "synth", "0.55", "sine", "amod", "28", "sinc", "50-200", "tremolo", "22", "80",
        "fade", "q", "0.02", "0.55", "0.3", "gain", "-n", "-4")
    write_json(os.path.join(assets, "sounds", "puff.json"),
               {"clips": ["sounds/puff.wav"], "maxVolume": 0.9, "minPitch": 0.85, "maxPitch": 1.15, "randomPitch": True,
                "mixerGroup": {"mixer": "sounds/mixer.json", "group": "Effects"}}, compact=True)


NOTE = 96  # pixels


def note_pixel(x, y):
    # A filled oval head low left, a stem up its right side and a flag curling off the top.
    halo = 1 - smoothstep(34, 46, math.hypot(x - 47.5, y - 47.5))
    hx, hy = 38, 66
    dx, dy = (x - hx) * math.cos(0.45) + (y - hy) * math.sin(0.45), -(x - hx) * math.sin(0.45) + (y - hy) * math.cos(0.45)
    head = math.hypot(dx / 15, dy / 10.5) - 1
    stem = max(abs(x - 51.5) - 3, max(18 - y, y - 64))
    flag = abs(math.hypot(x - 52, y - 40) - 20) - 3.5 if (x > 52 and 18 <= y <= 44) else 9
    ink = max(0.0, min(1.0, 0.5 - min(head * 10, stem, flag)))
    r, g, b = [round(255 * (0.18 * ink + 1.0 * (1 - ink))), round(255 * (0.25 * ink + 0.97 * (1 - ink))),
               round(255 * (0.62 * ink + 0.75 * (1 - ink)))]
    alpha = max(ink, 0.85 * halo)
    return [r, g, b, round(255 * alpha)]


def make_note(assets):
    rows = [sum((note_pixel(x, y) for x in range(NOTE)), []) for y in range(NOTE)]
    write_png(os.path.join(assets, "sprites", "note.png"), NOTE, NOTE, rows)
    write_json(os.path.join(assets, "sprites", "note.sprite.json"),
               {"texture": "sprites/note.png", "rect": [0, 0, NOTE, NOTE], "pivot": [0.5, 0.5], "pixelsPerUnit": 128})


def make_templates(assets):
    # The note floats over the singer's head; the puff's cloud drifts up behind the kid.
    write_json(os.path.join(assets, "templates", "note.json"), {"template": "note", "objects": [
        {"id": 1, "name": "Note", "children": [
            {"id": 2, "name": "Picture", "transform": {"position": [0.35, 1.25, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/note.sprite.json"}, "sortingLayer": 50},
                            {"type": "BillboardRotation"}]}]}]})
    write_json(os.path.join(assets, "templates", "puff.json"), {"template": "puff", "objects": [
        {"id": 1, "name": "Puff", "components": [
            {"type": "SoundSource", "soundDefinition": {"asset": "sounds/puff.json"}}],
         "children": [
             {"id": 2, "name": "Cloud", "transform": {"position": [0, 0.3, 0]},
              "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.35, "rateOverTime": 60,
                              "startLifetime": 1.1, "startSpeed": 0.8, "startSize": 0.45, "gravityModifier": -0.05,
                              "maxParticles": 40, "startColor": [0.62, 0.72, 0.38, 0.75],
                              "shape": {"position": [0, 0, 0], "scale": [0.4, 0.2, 0]},
                              "sprite": {"asset": "sprites/particle_dot.sprite.json"}}]}]}]})


LEVEL_NAME = {"en": "Music", "de": "Musik", "fr": "Musique", "el": "Μουσική"}


def add_level_name(assets):
    for language, name in LEVEL_NAME.items():
        path = os.path.join(assets, "localization", f"{language}.json")
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        items = table["items"]
        if "level_music" in items["keys"]:
            items["values"][items["keys"].index("level_music")] = name
        else:
            at = items["keys"].index("level_beach") + 1
            items["keys"].insert(at, "level_music")
            items["values"].insert(at, name)
        table["glyphs"] = "".join(sorted(set("".join(items["values"])) | set(table.get("glyphs", ""))))
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(table, ensure_ascii=False, indent=2) + "\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    make_tunes(assets)
    make_tones(assets)
    make_puff(assets)
    make_note(assets)
    make_templates(assets)
    add_level_name(assets)


if __name__ == "__main__":
    main()
