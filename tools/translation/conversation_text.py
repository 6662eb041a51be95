#!/usr/bin/env python3
"""Translation helper for Fibchat's conversations: export English levels as plain text, and build
a language's assets from a translated text file with the English graph, so graphs stay identical.

  conversation_text.py export ASSETS FIRST LAST > levels.txt     levels FIRST..LAST (play order), English
  conversation_text.py import ASSETS LANGUAGE levels.txt          writes ASSETS/DialogueData/LANGUAGE/*.json
  conversation_text.py check  ASSETS LANGUAGE [FIRST LAST]        lengths and tags of the written assets
  conversation_text.py export-language ASSETS LANGUAGE FIRST LAST > levels.txt
                                                        a language's written levels, same format

Text format (one block per level; every line is "key: text"):
  == LevelName
  otherName: contact's name
  objective: the objective line
  0: the contact's message of node 0
  0a: the first reply of node 0, ending with its tag
  0b: the second reply
  5: an end message, with (Win) or (Lost) kept exactly as in English
Blank lines and lines starting with '#' are ignored. Keys must match the English export exactly.
"""
import json, os, re, sys, unicodedata

TAGS = {
    "English": ("(Truth)", "(Lie)"),
    "Russian": ("(Правда)", "(Ложь)"),
    "Spanish": ("(Verdad)", "(Mentira)"),
    "Portuguese": ("(Verdade)", "(Mentira)"),
    "Korean": ("(진실)", "(거짓말)"),
    "Japanese": ("(真実)", "(うそ)"),
    "German": ("(Wahrheit)", "(Lüge)"),
    "French": ("(Vérité)", "(Mensonge)"),
    "Arabic": ("(الحقيقة)", "(كذبة)"),
    "Chinese": ("（实话）", "（撒谎）"),
}

def order(assets):
    return json.load(open(os.path.join(assets, "levels.json")))["levels"]

def english(assets, name):
    return json.load(open(os.path.join(assets, "DialogueData", "English", name + ".json")))

def export(assets, first, last, language="English"):
    for name in order(assets)[first - 1:last]:
        level = json.load(open(os.path.join(assets, "DialogueData", language, name + ".json"), encoding="utf-8"))
        print(f"== {name}")
        print(f"otherName: {level['otherName']}")
        print(f"objective: {level['objective']}")
        for i, d in enumerate(level["dialogues"]):
            print(f"{i}: {d['message']}")
            for k, o in enumerate(d.get("options") or []):
                print(f"{i}{'ab'[k]}: {o['message']}")
        print()

def parse(path):
    blocks, name = {}, None
    for raw in open(path, encoding="utf-8"):
        line = raw.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("== "):
            name = line[3:].strip(); blocks[name] = {}; continue
        key, sep, text = line.partition(": ")
        if not sep or name is None:
            sys.exit(f"{path}: cannot read line: {line!r}")
        blocks[name][key.strip()] = text.strip()
    return blocks

def tag_kind(text, tags):
    t, l = tags
    kinds = [k for k, tag in (("truth", t), ("lie", l)) if tag in text]
    return kinds

def width(s):
    return sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in s)

def do_import(assets, language, path):
    tags = TAGS[language]
    out_dir = os.path.join(assets, "DialogueData", language)
    os.makedirs(out_dir, exist_ok=True)
    errors = 0
    for name, texts in parse(path).items():
        level = english(assets, name)
        problems = []
        def take(key):
            if key not in texts:
                problems.append(f"missing {key}"); return None
            return texts[key]
        level["otherName"] = take("otherName") or level["otherName"]
        level["objective"] = take("objective") or level["objective"]
        for i, d in enumerate(level["dialogues"]):
            msg = take(str(i))
            if msg is not None:
                if not d.get("options"):
                    for end in ("(Win)", "(Lost)"):
                        if (end in d["message"]) != (end in msg):
                            problems.append(f"{i}: keep {end} exactly as in English")
                d["message"] = msg
            for k, o in enumerate(d.get("options") or []):
                key = f"{i}{'ab'[k]}"
                text = take(key)
                if text is None:
                    continue
                want = "truth" if "(Truth)" in o["message"] else "lie"
                got = tag_kind(text, tags)
                if got != [want]:
                    problems.append(f"{key}: needs exactly the {want} tag {tags[0] if want == 'truth' else tags[1]}")
                o["message"] = text
        extra = set(texts) - {"otherName", "objective"} - {str(i) for i in range(len(level["dialogues"]))} - {
            f"{i}{'ab'[k]}" for i, d in enumerate(level["dialogues"]) for k in range(len(d.get("options") or []))}
        if extra:
            problems.append(f"keys not in English: {sorted(extra)}")
        if problems:
            errors += 1
            print(f"{name}: NOT written: " + "; ".join(problems))
            continue
        with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(level, f, ensure_ascii=False, indent=2)
            f.write("\n")
        print(f"{name}: written")
    sys.exit(1 if errors else 0)

def check(assets, language, first=1, last=74):
    tags = TAGS[language]
    bad = 0
    for num, name in enumerate(order(assets), 1):
        if not first <= num <= last:
            continue
        path = os.path.join(assets, "DialogueData", language, name + ".json")
        if not os.path.exists(path):
            print(f"{num:2} {name}: missing"); bad += 1; continue
        level = json.load(open(path, encoding="utf-8"))
        problems = []
        for i, d in enumerate(level["dialogues"]):
            if width(d["message"]) > 106:
                problems.append(f"node {i}: message wider than 100 (CJK characters count double)")
            for o in d.get("options") or []:
                text = o["message"].replace(tags[0], "").replace(tags[1], "").strip()
                if width(text) > 40:
                    problems.append(f"node {i}: reply wider than about 38: {text!r}")
        if problems:
            bad += 1
        print(f"{num:2} {name}: " + ("ok" if not problems else "; ".join(problems)))
    sys.exit(1 if bad else 0)

if __name__ == "__main__":
    cmd = sys.argv[1]
    if cmd == "export":
        export(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif cmd == "export-language":
        export(sys.argv[2], int(sys.argv[4]), int(sys.argv[5]), sys.argv[3])
    elif cmd == "import":
        do_import(sys.argv[2], sys.argv[3], sys.argv[4])
    elif cmd == "check":
        check(sys.argv[2], sys.argv[3], *(int(a) for a in sys.argv[4:6]))
