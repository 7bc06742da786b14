#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader actually spoke: reads a speech-dispatcher debug log (log
level 5) and prints each message it was sent, whether it played to its end, was
stopped while playing or was dropped before it began (usually by the next key),
the words it reached, how long it waited behind earlier speech and how long it
played.

    heard.py SPEECH-DISPATCHER-LOG

Orca sends each message as SSML with a mark before every word and a CANCEL on each
key press. Messages of one priority play one after another: a CANCEL stops the one
playing and drops those still waiting; "__spd_begin" starts the next one waiting;
"__spd_end" and "__spd_stopped" end the one playing.

A synthesiser ends each message with a pause (espeak-ng: about a third of a second);
a message stopped in that pause was heard whole. Where espeak-ng is installed, each
stopped message is synthesised again here, with the voice and rate speech-dispatcher
gave it, to find where its sound ends: stopped after that, it counts as "said".
"""
import re
import shutil
import struct
import subprocess
import sys

STAMP = re.compile(r"^\[\w+ \w+ +\d+ (\d+:\d+:\d+) \d+ : *(\d+)\]")


def seconds(stamp):
    h, m, s = (int(x) for x in stamp.group(1).split(":"))
    return h * 3600 + m * 60 + s + int(stamp.group(2)) / 1e6


def clock(now):
    """A time of day in seconds as the log writes it, to the millisecond."""
    ms = int(round(now * 1000))
    return "%02d:%02d:%02d.%03d" % (ms // 3600000 % 24, ms // 60000 % 60, ms // 1000 % 60,
                                    ms % 1000)


def messages(lines):
    """Each message sent, in order, with its fate: "whole", "cut" (stopped while
    playing) or "dropped" (never began)."""
    found = []
    waiting = []  # sent, not yet begun
    playing = None
    now = None
    for line in lines:
        stamp = STAMP.match(line)
        if stamp:
            # speech-dispatcher takes the seconds from time() and the microseconds from
            # gettimeofday(): just past a second boundary the seconds can still be the
            # last second's, and the stamp goes back by almost a second.
            stamped = seconds(stamp)
            if now is not None and stamped < now - 0.5:
                stamped += 1
            now = stamped
        if "DATA:|<speak>" in line:
            body = line.split("DATA:|", 1)[1].strip()
            m = {"when": clock(now) if stamp else "",
                 "sent": now, "text": re.sub(r"<[^>]+>", "", body), "reached": None,
                 "began": None, "ended": None, "fate": None}
            found.append(m)
            waiting.append(m)
        elif "DATA:|CANCEL" in line or "DATA:|STOP" in line:
            for m in waiting:
                m["fate"], m["ended"] = "dropped", now
            waiting = []
        elif "] speechd:     INDEX MARK:" in line:
            mark = line.split("INDEX MARK:", 1)[1].strip()
            if mark == "__spd_begin":
                if waiting:
                    playing = waiting.pop(0)
                    playing["began"] = now
            elif playing is None:
                continue
            elif mark in ("__spd_end", "__spd_stopped"):
                playing["fate"] = "whole" if mark == "__spd_end" else "cut"
                playing["ended"] = now
                playing = None
            elif ":" in mark:
                playing["reached"] = mark
    return found


def sound_length(text, language="ru", wpm=176):
    """Seconds from the start of `text` spoken by espeak-ng to the end of its last
    sound, or None without espeak-ng."""
    if not shutil.which("espeak-ng"):
        return None
    wav = subprocess.run(["espeak-ng", "-v", language, "-s", str(wpm), "--stdout", text],
                         capture_output=True, check=False).stdout
    data = wav[44:]
    samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
    loud = [i for i, v in enumerate(samples) if abs(v) > 300]
    return loud[-1] / 22050 if loud else 0.0


def judge(m):
    """Whole, said (stopped in the pause after its last word), cut or dropped."""
    fate = m["fate"] or "cut"
    if fate == "cut" and m["began"] is not None and m["ended"] is not None:
        length = sound_length(m["text"])
        if length is not None and m["ended"] - m["began"] >= length + 0.03:
            fate = "said"
    return fate


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        for m in messages(log):
            fate = judge(m)
            if fate in ("whole", "said"):
                heard = m["text"]
            elif m["reached"]:
                heard = m["text"][:int(m["reached"].split(":")[1])] + "…"
            else:
                heard = "(nothing)"
            timing = ""
            if m["began"] is not None:
                timing = "waited %4d ms, played %4d ms" % (
                    (m["began"] - m["sent"]) * 1000, ((m["ended"] or m["began"]) - m["began"]) * 1000)
            print("%s  %-7s  %-33s %-40s  heard: %s" % (m["when"], fate.upper(), timing,
                                                       m["text"][:40], heard))


if __name__ == "__main__":
    main()
