#!/usr/bin/python3
"""What a screen reader actually spoke: reads a speech-dispatcher debug log (log
level 5) and prints each message it was sent, whether it played to its end or was
stopped (usually by the next key), and how far it got.

    heard.py SPEECH-DISPATCHER-LOG

Orca sends each message as SSML with a mark before every word; the marks reached
before a stop tell which words had started.
"""
import re
import sys

STAMP = re.compile(r"^\[\w+ \w+ +\d+ (\d+:\d+:\d+) \d+ : *(\d+)\]")
MARK = re.compile(r'<mark name="(\d+):(\d+)"/>')


def messages(lines):
    found = []
    current = None
    for line in lines:
        stamp = STAMP.match(line)
        when = "%s.%03d" % (stamp.group(1), int(stamp.group(2)) // 1000) if stamp else ""
        if "DATA:|<speak>" in line:
            body = line.split("DATA:|", 1)[1].strip()
            current = {"when": when, "text": re.sub(r"<[^>]+>", "", body), "reached": None,
                       "whole": False, "stopped": False}
            found.append(current)
        elif current is None or current["whole"] or current["stopped"]:
            continue
        elif "INDEX MARK:" in line:
            mark = line.split("INDEX MARK:", 1)[1].strip()
            if mark == "__spd_end":
                current["whole"] = True
            elif ":" in mark:
                current["reached"] = mark
        elif "DATA:|CANCEL" in line or "DATA:|STOP" in line:
            current["stopped"] = True
    return found


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        for m in messages(log):
            if m["whole"]:
                heard, state = m["text"], "WHOLE"
            elif m["reached"]:
                end = int(m["reached"].split(":")[1])
                heard, state = m["text"][:end] + "…", "CUT"
            else:
                heard, state = "(nothing)", "CUT"
            print("%s  %-5s  %-45s  heard: %s" % (m["when"], state, m["text"][:45], heard))


if __name__ == "__main__":
    main()
