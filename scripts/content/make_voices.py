#!/usr/bin/env python3
"""Makes the talking characters' voices and speech clips, repeatably.

- Adds the talk keys (TALK below) to every language table under assets/localization and
  refreshes each table's glyph list; other keys stay as they are.
- Writes the Voices asset assets/voices/kids.json (VOICES below).
- Speaks every talk key's text of every language in every voice with espeak-ng (children's
  voices: high pitch, slow rate) and encodes it with sox to
  assets/speech/<language>/<voice>-<safe text>.ogg, named as the game looks clips up: "/",
  NUL, "?", "!" and space become "-", the text part is cut to 160 bytes on a character boundary.
  The game plays the clip of the current language, else the English one (speech/en).
Run it again after changing the lines; it rewrites the clips it owns and removes stale ones.
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
MAX_TEXT_BYTES = 160

# name, espeak-ng variant, pitch (0-99), rate (words per minute)
VOICES = [
    ("kid_sunny", "f2", 85, 135),
    ("kid_pip", "m3", 80, 130),
    ("kid_bea", "f4", 92, 125),
]

ESPEAK_LANGUAGE = {"en": "en-gb", "de": "de", "fr": "fr-fr", "el": "el"}

KEYS = ["talk_thisway", "talk_thatway", "talk_nothisway", "talk_nothatway", "talk_yes", "talk_agreed",
        "talk_alrightthisway", "talk_alrightthatway", "talk_alright", "talk_iwontdoit", "talk_youdoit",
        "talk_noyoudoit", "talk_noyou", "talk_you", "talk_hi", "talk_hello"]

TALK = {
    "en": ["This way!", "That way!", "No, this way!", "No, that way!", "Yes!", "Agreed!", "All right, this way!",
           "All right, that way!", "All right!", "I won't do it!", "You do it!", "No, you do it!", "No, you!",
           "You!", "Hi!", "Hello!"],
    "de": ["Hier lang!", "Da lang!", "Nein, hier lang!", "Nein, da lang!", "Ja!", "Einverstanden!",
           "Na gut, hier lang!", "Na gut, da lang!", "Na gut!", "Das mache ich nicht!", "Mach du es!",
           "Nein, mach du es!", "Nein, du!", "Du!", "Hi!", "Hallo!"],
    "fr": ["Par ici !", "Par là !", "Non, par ici !", "Non, par là !", "Oui !", "D'accord !", "Bon, par ici !",
           "Bon, par là !", "Bon, d'accord !", "Je ne le ferai pas !", "Fais-le, toi !", "Non, fais-le, toi !",
           "Non, toi !", "Toi !", "Salut !", "Bonjour !"],
    "el": ["Από εδώ!", "Από εκεί!", "Όχι, από εδώ!", "Όχι, από εκεί!", "Ναι!", "Σύμφωνοι!", "Εντάξει, από εδώ!",
           "Εντάξει, από εκεί!", "Εντάξει!", "Δεν θα το κάνω!", "Κάν' το εσύ!", "Όχι, κάν' το εσύ!", "Όχι, εσύ!",
           "Εσύ!", "Γεια!", "Γεια σου!"],
}


def safe_file_name(text):
    safe = "".join("-" if c in "/\0?! " else c for c in text)
    data = safe.encode("utf-8")
    if len(data) > MAX_TEXT_BYTES:
        data = data[:MAX_TEXT_BYTES].decode("utf-8", errors="ignore").encode("utf-8")
    return data.decode("utf-8")


def update_table(language, lines):
    path = ASSETS / "localization" / f"{language}.json"
    table = json.loads(path.read_text(encoding="utf-8"))
    keys, values = table["items"]["keys"], table["items"]["values"]
    for key, text in zip(KEYS, lines):
        if key in keys:
            values[keys.index(key)] = text
        else:
            keys.append(key)
            values.append(text)
    table["glyphs"] = "".join(sorted(set("".join(values)) | set(table.get("glyphs", ""))))
    path.write_text(json.dumps(table, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


def speak(text, language, variant, pitch, rate, out, tmp):
    wav = tmp / "line.wav"
    subprocess.run(["espeak-ng", "-v", f"{ESPEAK_LANGUAGE[language]}+{variant}", "-p", str(pitch), "-s", str(rate),
                    "-w", str(wav), "--", text], check=True)
    # 22.05 kHz mono, quiet ends trimmed, soft edges, normalised a little below full scale.
    subprocess.run(["sox", "-V1", "-R", str(wav), "-r", "22050", "-c", "1", "-C", "3", str(out),
                    "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "fade", "q", "0.03",
                    "reverse", "fade", "q", "0.01", "gain", "-n", "-3"], check=True)


def main():
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            sys.exit(f"needs {tool} (scripts/install-deps)")
    if any(len(lines) != len(KEYS) for lines in TALK.values()):
        sys.exit("every language needs one line per talk key")
    voices_dir = ASSETS / "voices"
    voices_dir.mkdir(exist_ok=True)
    voices = {"voices": [{"name": name, "language": "en"} for name, *_ in VOICES]}
    (voices_dir / "kids.json").write_text(json.dumps(voices, indent=2) + "\n", encoding="utf-8")
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        for language, lines in TALK.items():
            update_table(language, lines)
            folder = ASSETS / "speech" / language
            folder.mkdir(parents=True, exist_ok=True)
            wanted = set()
            for name, variant, pitch, rate in VOICES:
                for text in lines:
                    out = folder / f"{name}-{safe_file_name(text)}.ogg"
                    wanted.add(out.name)
                    speak(text, language, variant, pitch, rate, out, tmp)
            for stale in folder.glob("*.ogg"):
                if stale.name not in wanted:
                    stale.unlink()


if __name__ == "__main__":
    main()
