#!/usr/bin/env python3
"""Runs every SYNOPSIS line of every manual page in docs/man against its
built tool: each form a line allows (without its optional parts, with each
one, with all) must be taken by the tool, not refused as a wrong use. The
usage a tool prints itself on a wrong use is run the same way. A page or a
usage that offers what its tool refuses, or a placeholder with no value
below, fails here.

Usage: synopsis_test.py MAN_DIR SAMPLES_DIR TOOL=PATH...
"""
import os
import re
import subprocess
import sys
import tempfile

# A value for each placeholder of each tool; "{tmp}" is a fresh folder of the run.
VALUES = {
    ("hy3tool", "FILE"): "{samples}/12.hy3",
    ("hy3tool", "START"): "1",
    ("hy3tool", "IN.csv"): "{samples}/12.csv",
    ("hy3tool", "OUT.hy3"): "{tmp}/out.hy3",
    ("hy3tool", "CSV"): "{samples}/12.csv",
    ("hy3tool", "OUT"): "{tmp}/out.hy3",
    ("hy3tool", "FEED"): "{samples}/gtfs",
    ("hy3tool", "ROUTE_ID"): "M51",
    ("hy3tool", "OUTDIR"): "{tmp}/route",
    ("hy3tool", "TRIP_ID"): "51-0-1",
    ("hy3tool", "N"): "51",
    ("hy3tool", "FIRST"): "本町一丁目",
    ("hy3tool", "LAST"): "S05",
    ("tptool", "FILE"): "{samples}/12tp.csv",
    ("tptool", "YOMI"): "{samples}/yomi.txt",
    ("tptool", "TEXT"): "次は、市役所前です。",
    ("tptool", "FILE.wav"): "{tmp}/say.wav",
    ("tptool", "LIST"): "{samples}/yomi.txt",
}


def synopsis(page):
    lines, inside = [], False
    with open(page, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# "):
                inside = line.strip() == "# SYNOPSIS"
            elif inside and line.strip():
                lines.append(line.strip())
    return lines


def tokens(line):
    # "*hy3tool check*" is two literal words.
    line = re.sub(r"\*([^*]+)\*", lambda m: " ".join(f"*{w}*" for w in m.group(1).split()), line)
    return line.replace("[", " [ ").replace("]", " ] ").split()


def forms(words):
    """Every form of a token list: optional groups left out, each group (each
    of its "a | b" choices) alone, and all groups with their first choice."""
    groups, plain, depth, current = [], [], 0, None
    for w in words:
        if w == "[":
            depth += 1
            if depth == 1:
                current = [[]]
                plain.append(("group", len(groups)))
                continue
        elif w == "]":
            depth -= 1
            if depth == 0:
                groups.append(current)
                continue
        if depth:
            if w == "|" and depth == 1:
                current.append([])
            else:
                current[-1].append(w)
        else:
            plain.append(("word", w))
    choices = [{}]
    for g, group in enumerate(groups):
        choices += [{g: c} for c in range(len(group))]
    choices.append({g: 0 for g in range(len(groups))})
    seen, result = set(), []
    for chosen in choices:
        form = []
        for kind, value in plain:
            if kind == "word":
                form.append(value)
            elif value in chosen:
                form.extend(groups[value][chosen[value]])
        if tuple(form) not in seen:
            seen.add(tuple(form))
            result.append(form)
    return result


def argument(tool, word, values):
    bold = re.fullmatch(r"\*(.+)\*", word)
    if bold:
        return bold.group(1).split("|")[0]
    placeholder = re.fullmatch(r"_(.+?)_(\.\.\.)?", word)
    if placeholder:
        key = (tool, placeholder.group(1))
        if key not in VALUES:
            raise KeyError(f"no value for {word} of {tool}: add one to VALUES")
        return VALUES[key].format(**values)
    return word.split("|")[0]  # a literal choice such as 0|1


def usage_lines(tool, path):
    """The forms a tool prints itself when it is used wrongly (no arguments),
    in the pages' notation: placeholders in capitals become _NAME_."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("DISPLAY", None)
    done = subprocess.run([path], env=env, capture_output=True, timeout=120)
    lines, inside = [], False
    for raw in done.stderr.decode(errors="replace").splitlines():
        text = raw.strip()
        if raw.startswith("usage:"):
            inside, text = True, text[len("usage:"):].strip()
        elif not inside or not raw[:1].isspace():
            inside = False
            continue
        if text.startswith(tool + " ") or text == tool or not lines:
            lines.append(text)
        else:
            lines[-1] += " " + text  # a form that goes on below
    marked = []
    for line in lines:
        words = []
        for w in tokens(line):
            m = re.fullmatch(r"([A-Z][A-Z0-9_.]*?)(\.\.\.)?", w)
            words.append(f"_{m.group(1)}_{m.group(2) or ''}" if m else w)
        marked.append(" ".join(words))
    return marked


def main():
    man_dir, samples = sys.argv[1], sys.argv[2]
    tools = dict(a.split("=", 1) for a in sys.argv[3:])
    failures, runs = [], 0

    def run_line(tool, name, line):
        nonlocal runs
        # "a | b" at the top: each side is a line of its own.
        alternatives, current, depth = [], [], 0
        for w in tokens(line):
            depth += (w == "[") - (w == "]")
            if w == "|" and depth == 0:
                alternatives.append(current)
                current = []
            else:
                current.append(w)
        alternatives.append(current)
        for words in alternatives:
            if words and words[0] in (f"*{tool}*", tool):
                words = words[1:]
            for form in forms(words):
                if not form:
                    continue  # the program's windows, not a use to check here
                with tempfile.TemporaryDirectory() as tmp:
                    try:
                        args = [argument(tool, w, {"samples": samples, "tmp": tmp}) for w in form]
                    except KeyError as e:
                        failures.append(f"{name}: {line}: {e.args[0]}")
                        continue
                    env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                               QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
                    env.pop("DISPLAY", None)
                    done = subprocess.run([tools[tool]] + args, env=env, capture_output=True, timeout=120)
                    runs += 1
                    shown = " ".join([tool] + args)
                    if done.returncode != 0:
                        failures.append(f"{name}: '{line}' as '{shown}' ended with {done.returncode}: "
                                        + done.stderr.decode(errors="replace").strip())
                    else:
                        print(f"ok: {shown}")

    for name in sorted(os.listdir(man_dir)):
        if not name.endswith(".1.scd"):
            continue
        tool = name[: -len(".1.scd")]
        if tool not in tools:
            failures.append(f"{name}: no built tool {tool} given")
            continue
        for line in synopsis(os.path.join(man_dir, name)):
            run_line(tool, name, line)
        # The tool's own usage must offer no more than it takes, as its page.
        if tool != "T52-000":  # without arguments the simulator opens its windows
            for line in usage_lines(tool, tools[tool]):
                run_line(tool, f"{tool}'s usage", line)
    for f in failures:
        print("FAIL: " + f, file=sys.stderr)
    if not runs:
        print("FAIL: no synopsis line was run", file=sys.stderr)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
