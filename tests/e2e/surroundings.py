#!/usr/bin/env python3
"""The real program against hostile sound files and surroundings, on a private X
server with a window manager. A normal start, measured first in the same run, is the
floor. Every row must give its one line (or none where stated), bring the window up
within twice the normal time plus a second, stay within 20 MiB of the normal start's
memory, and end within a second of SIGTERM; a refused setting must end with exit
code 1 and its one line, within a second."""

import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM = os.path.abspath(sys.argv[1])
SOURCE = os.getcwd()  # the project's folder, with the shipped Snd/
TITLE = "Кольцеград"
MIB = 1024 * 1024


def wav(channels, rate, bits, data):
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8,
                      channels * bits // 8, bits)
    body = b"WAVEfmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", data)
    return b"RIFF" + struct.pack("<I", len(body) + data) + body


def midi():
    track = b"\x00\x90\x3c\x64\x83\x60\x80\x3c\x00\x00\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" +
            struct.pack(">I", len(track)) + track)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def long_wav(path):
    """A WAV of 63.9 MiB at 8 kHz, 8-bit: some 140 minutes of sound (sparse)."""
    size = int(63.9 * MIB)
    with open(path, "wb") as f:
        f.write(wav(1, 8000, 8, size - 44))
        f.truncate(size)


class SilentServer:
    """A sound server that takes connections and never answers (a hung PulseAudio)."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.bind(path)
        self.sock.listen(8)
        self.held = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                self.held.append(self.sock.accept()[0])
            except OSError:
                return


def start_display(work):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    display = ":" + number.decode().strip()
    wm = subprocess.Popen(["icewm"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return display, [wm, xvfb]


def window_up(pid, display):
    found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name",
                            "^" + TITLE + "$"], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, text=True).stdout.split()
    for window in found:
        info = subprocess.run(["xwininfo", "-id", window], env=dict(os.environ, DISPLAY=display),
                              capture_output=True, text=True).stdout
        if "IsViewable" in info:
            return True
    return False


def rss(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


class Row:
    def __init__(self, name, files=None, env=None, lines=0, mentions="", refused=False,
                 closed_stderr=False):
        self.name = name
        self.files = files or (lambda snd, work: None)
        self.env = env or (lambda work: {})
        self.lines = lines
        self.mentions = mentions
        self.refused = refused
        self.closed_stderr = closed_stderr


def run(row, display, work):
    """Returns (failures, measures) for one row."""
    folder = tempfile.mkdtemp(dir=work)
    snd = os.path.join(folder, "Snd")
    shutil.copytree(os.path.join(SOURCE, "Snd"), snd)
    row.files(snd, folder)
    runtime = os.path.join(work, "runtime")  # where Qt expects it, or it says so
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    env.update(row.env(folder))
    err_path = os.path.join(folder, "stderr")
    failures = []
    with open(err_path, "wb") as err:
        started = time.monotonic()
        game = subprocess.Popen([PROGRAM], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL if row.closed_stderr else err,
                                preexec_fn=(lambda: os.close(2)) if row.closed_stderr else None)
    measures = {}
    if row.refused:
        try:
            code = game.wait(timeout=1.0 + row.bound_s)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
            code = None
        measures["exit"] = time.monotonic() - started
        if code != 1:
            failures.append(f"exit code {code}, not 1 within a second")
    else:
        up = None
        while time.monotonic() - started < row.bound_s and game.poll() is None:
            if window_up(game.pid, display):
                up = time.monotonic() - started
                break
            time.sleep(0.05)
        if up is None:
            failures.append(f"no window within {row.bound_s:.1f} s (exit code {game.poll()})")
        else:
            measures["window"] = up
            time.sleep(1.5)  # the sound device and the cues settle
            if game.poll() is None:
                measures["rss"] = rss(game.pid)
            else:
                failures.append(f"ended by itself with code {game.returncode}")
        if game.poll() is None:
            asked = time.monotonic()
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(timeout=1.0 + row.exit_slack_s)
                measures["sigterm"] = time.monotonic() - asked
                if measures["sigterm"] > 1.0 + row.exit_slack_s:
                    failures.append(f"SIGTERM took {measures['sigterm']:.2f} s")
            except subprocess.TimeoutExpired:
                failures.append("still running a second after SIGTERM")
                game.kill()
                game.wait()
    with open(err_path, "rb") as err:
        text = err.read().decode("utf-8", "replace")
    measures["stderr"] = text
    if not row.closed_stderr:
        count = text.count("\n")
        if count != row.lines:
            failures.append(f"{count} lines on stderr, not {row.lines}: {text!r}")
        elif row.mentions and row.mentions not in text:
            failures.append(f"the line does not name {row.mentions!r}: {text!r}")
    shutil.rmtree(folder, ignore_errors=True)
    return failures, measures


def main():
    work = tempfile.mkdtemp(prefix="koltsegrad-surroundings-")
    display, helpers = start_display(work)
    server = SilentServer(os.path.join(work, "pulse"))
    os.mkfifo(os.path.join(work, "audio-fifo"))
    sanitized = "ASAN_OPTIONS" in os.environ or "LSAN_OPTIONS" in os.environ
    rows = [
        Row("MidiSavedAsCue", files=lambda s, w: write(os.path.join(s, "MOVE.WAV"), midi()),
            lines=1, mentions="MOVE.WAV"),
        Row("MusicCopiedOverCue",
            files=lambda s, w: shutil.copy(os.path.join(s, "music.mid"), os.path.join(s, "q2.wav")),
            lines=1, mentions="q2.wav"),
        Row("OneHertzCue",
            files=lambda s, w: write(os.path.join(s, "q1.wav"), wav(1, 1, 8, 2000) + bytes(2000)),
            lines=1, mentions="q1.wav"),
        Row("LongCueAtEightKilohertz", files=lambda s, w: long_wav(os.path.join(s, "MOVE.WAV")),
            lines=1, mentions="MOVE.WAV"),
        Row("StderrClosed", files=lambda s, w: write(os.path.join(s, "MOVE.WAV"), midi()),
            closed_stderr=True),
        Row("SilentSoundServer",
            env=lambda w: {"SDL_AUDIODRIVER": "pulseaudio",
                           "PULSE_SERVER": "unix:" + os.path.join(work, "pulse")}),
        Row("DiskAudioIntoAFifo",
            env=lambda w: {"SDL_AUDIODRIVER": "disk",
                           "SDL_DISKAUDIOFILE": os.path.join(work, "audio-fifo")}),
    ]
    for scale in ["100", "50", "0", "nan", "1e308", "-1", "inf"]:
        rows.append(Row("Scale" + scale, env=lambda w, s=scale: {"QT_SCALE_FACTOR": s},
                        lines=1, mentions="QT_SCALE_FACTOR=\"" + scale + "\"", refused=True))

    failed = False
    try:
        normal = Row("NormalStart")
        normal.bound_s = 60.0
        normal.exit_slack_s = 4.0 if sanitized else 0.0
        problems, floor = run(normal, display, work)
        if problems or "rss" not in floor:
            print("FAIL: a normal start:", "; ".join(problems))
            return 1
        print(f"floor: window after {floor['window']:.2f} s, {floor['rss'] / MIB:.1f} MiB, "
              f"SIGTERM {floor['sigterm']:.2f} s")
        for row in rows:
            row.bound_s = 2 * floor["window"] + 1.0 if not row.refused else 0.0
            row.exit_slack_s = normal.exit_slack_s
            problems, measures = run(row, display, work)
            if "rss" in measures and measures["rss"] > floor["rss"] + 20 * MIB:
                problems.append(f"{measures['rss'] / MIB:.1f} MiB, more than 20 MiB over "
                                f"{floor['rss'] / MIB:.1f}")
            summary = ", ".join(f"{k} {v:.2f} s" for k, v in measures.items()
                                if k in ("window", "sigterm", "exit"))
            if "rss" in measures:
                summary += f", {measures['rss'] / MIB:.1f} MiB"
            if problems:
                failed = True
                print(f"FAIL: {row.name}: " + "; ".join(problems))
            else:
                print(f"ok: {row.name}: {summary}; {measures['stderr'].strip()!r}")
    finally:
        for helper in helpers:
            helper.terminate()
        server.sock.close()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
