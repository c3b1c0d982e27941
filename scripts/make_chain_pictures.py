#!/usr/bin/env python3
"""Makes one picture of every scene of the chain, as the scripted play of the whole chain shows it,
and writes them into README.md between its chain-pictures markers.

    scripts/make_chain_pictures.py [KESTRUNE]   (default build/asan/app/kestrune)

A first run finds the frame each game scene starts and finishes at (the scripted input and the
scene flow log them); a second, identical run captures each scene at the point AT gives (a share
of the way from its start to its finish). Both runs capture, so they run alike; each starts from
empty preference folders. Standard library only."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INPUT = "assets/input/chain_play.json"
FRAMES = 24000
OUT = "docs/pictures/chain"
STARTS = re.compile(r"^Input script: scene '(.*)' \(scenes\[(\d+)\]\) starts after frame (\d+)$", re.M)
FINISHES = re.compile(r"^Scene '(.*)' finishes after frame (\d+): ", re.M)
LEVEL = re.compile(r"^address: localId: \d+, sceneId: \d+, name: (\w+)$", re.M)
BEGIN, END = "<!-- chain pictures: made by scripts/make_chain_pictures.py -->", "<!-- end of chain pictures -->"

# Where in each scene its picture is taken (a share of the way to its finish), where the middle
# does not show what the scene is about; and what each picture shows.
AT = {"Greeting": 0.1, "Naptime": 0.8, "Dialogue": 0.3, "Shaft": 0.5, "Wall": 0.3}
SHOWS = {
    "Meadow": "a kid walking to the picnic blanket, six kids watching",
    "Crowd": "a crowd of kids walking in to their places",
    "Sounds": "kids on the playground that answer a tap with a sound",
    "Greeting": "two kids greeting with their tappable bubbles",
    "Naptime": "kids lying down to nap on the nursery floor",
    "Field": "kids among the flowers; a tap sends the first picker walking there",
    "Dialogue": "four kids pointing the way, one saying which way in its bubble",
    "Beach": "a kid walking to the picnic blanket on the sand",
    "Ragdoll": "the floppy kid the child flings from screen to screen",
    "Shaft": "kids tumbling down the shaft onto its floor",
    "Flock": "twelve kids chasing the beach ball",
    "Stir": "bubbles swirling round the stirring stick",
    "Channels": "water swelling in the channels round the island",
    "Canals": "kids in swim rings riding the canals round the island",
    "Dig": "the mole dragged along the closed canal",
    "Wall": "kids stuck in the wall's holes, one pulled out",
    "Holes": "the child's diver and a swimmer diving into a hole",
    "FallingHoles": "kids round the meadow's hole, falling in",
    "Pond": "kids carried along the pond's brooks",
    "Swimmers": "kids swimming in the pond",
    "Music": "the choir singing, a tapped kid with a note over its head",
    "Claps": "a row of six kids, a wave of claps running along it",
}


def run(program, captures, env, log):
    args = [program, "--headless", "--frames", str(FRAMES), "--input", INPUT] + captures
    with open(log, "w") as out:
        status = subprocess.call(args, cwd=ROOT, stdout=out, stderr=subprocess.STDOUT, env=env)
    text = open(log).read()
    if status != 0 or re.search(r"^error: ", text, re.M):
        sys.exit(f"the run failed (exit {status}) or logged an error: see {log}")
    return text


def scenes_of(log):
    # (index, level, scene, start, finish) of every scene, in play order: a scene belongs to the
    # level the chain loaded last before it starts, the levels following the level list.
    levels = LEVEL.findall(log)
    out, level, start = [], 0, None
    for line in log.splitlines():
        if line.startswith("Load Scene: "):
            level += 1
        elif m := STARTS.match(line):
            start = (m.group(1), int(m.group(3)))
        elif (m := FINISHES.match(line)) and start:
            out.append((len(out) + 1, levels[min(level, len(levels) - 1)], start[0], start[1], int(m.group(2))))
            start = None
    if len(out) != len(STARTS.findall(log)):
        sys.exit("a scene of the chain did not finish by play in the first run")
    return out


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/asan/app/kestrune"))
    work = tempfile.mkdtemp(prefix="chain_pictures_")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_STATE_HOME=os.path.join(work, "state"))
    forget = lambda: [subprocess.call(["rm", "-rf", os.path.join(work, d)]) for d in ("config", "state")]
    forget()
    first = run(program, ["--capture", f"1:{work}/first.png"], env, f"{work}/first.log")
    scenes = scenes_of(first)
    os.makedirs(os.path.join(ROOT, OUT), exist_ok=True)
    for old in os.listdir(os.path.join(ROOT, OUT)):
        os.remove(os.path.join(ROOT, OUT, old))
    captures, lines = ["--capture", f"1:{work}/first.png"], []
    for index, level, name, start, finish in scenes:
        frame = start + int((finish - start) * AT.get(name, 0.6))
        path = f"{OUT}/{index:02d}_{level.lower()}_{name.lower()}.png"
        captures += ["--capture", f"{frame}:{path}"]
        lines.append(f"| {index} | {level} | {name} | ![{name}: {SHOWS.get(name, name)}]({path}) |")
    forget()
    second = run(program, captures, env, f"{work}/second.log")
    if STARTS.findall(second) != STARTS.findall(first):
        sys.exit("the second run started its scenes at other frames than the first")
    readme_path = os.path.join(ROOT, "README.md")
    readme = open(readme_path).read()
    if BEGIN not in readme or END not in readme:
        sys.exit(f"README.md has no block between '{BEGIN}' and '{END}'")
    table = "\n".join(["| # | Level | Scene | Picture |", "|---|---|---|---|"] + lines)
    head, rest = readme.split(BEGIN, 1)
    readme = head + BEGIN + "\n" + table + "\n" + END + rest.split(END, 1)[1]
    open(readme_path, "w").write(readme)
    subprocess.call(["rm", "-rf", work])
    print(f"{len(scenes)} pictures in {OUT}")


if __name__ == "__main__":
    main()
