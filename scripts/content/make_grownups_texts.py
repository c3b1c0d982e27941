#!/usr/bin/env python3
"""Writes the texts of the grown-ups panel into the four language tables (keeping every other
text), and adds their letters to each table's glyph list. Running it again writes the same bytes.

    scripts/content/make_grownups_texts.py [asset folder]   # default: assets/
"""
import json
import os
import sys

TEXTS = {
    "grownups_title": {"en": "For grown-ups", "de": "Für Erwachsene", "fr": "Pour les adultes",
                       "el": "Για μεγάλους"},
    "grownups_exhibition": {"en": "Exhibition mode", "de": "Ausstellungsmodus", "fr": "Mode exposition",
                            "el": "Λειτουργία έκθεσης"},
    "grownups_version": {"en": "Show the version", "de": "Version zeigen", "fr": "Afficher la version",
                         "el": "Εμφάνιση έκδοσης"},
    "grownups_first_level": {"en": "Start at the first level", "de": "Beim ersten Level beginnen",
                             "fr": "Commencer au premier niveau", "el": "Έναρξη από το πρώτο επίπεδο"},
    "grownups_every_level": {"en": "Open every level", "de": "Alle Level öffnen", "fr": "Ouvrir tous les niveaux",
                             "el": "Άνοιγμα όλων των επιπέδων"},
    "grownups_reset": {"en": "Forget all settings", "de": "Alle Einstellungen vergessen",
                       "fr": "Oublier tous les réglages", "el": "Διαγραφή όλων των ρυθμίσεων"},
    "grownups_web": {"en": "Our web page", "de": "Unsere Webseite", "fr": "Notre site web",
                     "el": "Η ιστοσελίδα μας"},
}


def write_texts(assets):
    for language in ("en", "de", "fr", "el"):
        path = os.path.join(assets, "localization", f"{language}.json")
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        items = table["items"]
        for key, values in TEXTS.items():
            if key in items["keys"]:
                items["values"][items["keys"].index(key)] = values[language]
            else:
                items["keys"].append(key)
                items["values"].append(values[language])
        table["glyphs"] = "".join(sorted(set("".join(items["values"])) | set(table.get("glyphs", ""))))
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(table, ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    write_texts(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
