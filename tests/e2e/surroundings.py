#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program against hostile sound files and surroundings, on a private X
server with a window manager. A normal start, measured first in the same run, is the
floor. Every row must give its one line (or none where stated), bring the window up
within twice the normal time plus a second, stay within 20 MiB of the normal start's
memory, and end within a second of SIGTERM; a refused setting must end with exit
code 1 and its one line, within a second."""

import fcntl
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


class PrivatePulse:
    """A PulseAudio server of the test's own, with a null sink, that can be killed and
    started again on the same socket, as a desktop's sound server restarts."""

    def __init__(self, work):
        self.dir = os.path.join(work, "pulse-private")
        os.makedirs(self.dir, mode=0o700, exist_ok=True)
        self.socket = os.path.join(self.dir, "native")
        self.proc = None

    def start(self):
        env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir)
        env.pop("DISPLAY", None)
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", "module-null-sink",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.pactl("info") is not None:
                return True
            time.sleep(0.1)
        return False

    def stop(self):
        if self.proc:
            self.proc.kill()
            self.proc.wait()
            self.proc = None

    def pactl(self, *args):
        done = subprocess.run(["pactl", "-s", "unix:" + self.socket, *args],
                              capture_output=True, text=True, timeout=5)
        return done.stdout if done.returncode == 0 else None

    def streams(self):
        out = self.pactl("list", "short", "sink-inputs")
        return len(out.splitlines()) if out else 0


def key(display, name):
    """A key to whatever has the keyboard."""
    subprocess.run(["xdotool", "key", name], env=dict(os.environ, DISPLAY=display))


def restart_sound_server(pulse):
    """The game's row while its sound server is killed and started again: the next
    cues after it is back reach it."""
    def during(game, display, folder):
        key(display, "space")  # past the splash
        time.sleep(0.5)
        for name in ("Right", "Left"):
            key(display, name)
            time.sleep(0.3)
        if pulse.streams() < 1:
            return ["no stream on the sound server before its restart"]
        pulse.stop()
        for name in ("Right", "Left", "Right", "Left"):  # silent meanwhile
            key(display, name)
            time.sleep(0.7)
        if not pulse.start():
            return ["the private sound server did not start again"]
        back = time.monotonic()
        moves = ("Right", "Left")
        for step in range(10):
            time.sleep(1.0)
            key(display, moves[step % 2])
            time.sleep(0.2)
            if pulse.streams() >= 1:
                print(f"  the next cues reached the restarted server after "
                      f"{time.monotonic() - back:.1f} s")
                return []
        return ["no stream on the restarted sound server 12 s after it came back"]
    return during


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


def full_pipe():
    """A pipe nobody reads, already full: (read end, write end)."""
    read_end, write_end = os.pipe()
    flags = fcntl.fcntl(write_end, fcntl.F_GETFL)
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        while True:
            os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags)
    return read_end, write_end


class Lease:
    """A write lease on a file, as another program may hold one: whoever opens the
    file waits until the lease is broken (45 s by default), unless it opens without
    waiting."""

    def __init__(self, path):
        # Whoever opens the file asks the holder to let go, by a signal that would
        # otherwise end this script.
        signal.signal(signal.SIGIO, signal.SIG_IGN)
        self.fd = os.open(path, os.O_RDWR)
        fcntl.fcntl(self.fd, getattr(fcntl, "F_SETLEASE", 1024), fcntl.F_WRLCK)

    def close(self):
        os.close(self.fd)


class Row:
    def __init__(self, name, files=None, env=None, lines=0, mentions="", refused=False,
                 closed_stderr=False, full_stderr=False, during=None):
        self.name = name
        self.files = files or (lambda snd, work: None)
        self.env = env or (lambda work: {})
        self.lines = lines
        self.mentions = mentions
        self.refused = refused
        self.closed_stderr = closed_stderr
        self.full_stderr = full_stderr
        # Called with the game and its display once its window is up; returns problems.
        self.during = during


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
    pipe = full_pipe() if row.full_stderr else None
    with open(err_path, "wb") as err:
        started = time.monotonic()
        stderr = err
        if row.closed_stderr:
            stderr = subprocess.DEVNULL
        elif pipe:
            stderr = pipe[1]
        game = subprocess.Popen([PROGRAM], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=stderr,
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
            if row.during and game.poll() is None:
                failures += row.during(game, display, folder)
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
    if pipe:
        os.close(pipe[0])
        os.close(pipe[1])
    if not row.closed_stderr and not row.full_stderr:
        count = text.count("\n")
        if count != row.lines:
            failures.append(f"{count} lines on stderr, not {row.lines}: {text!r}")
        elif row.mentions and row.mentions not in text:
            failures.append(f"the line does not name {row.mentions!r}: {text!r}")
    shutil.rmtree(folder, ignore_errors=True)
    return failures, measures


def leased_soundfont(work):
    """SDL_SOUNDFONTS naming a copy of the installed soundfont that another program
    holds a write lease on, for as long as the row runs."""
    def env(folder):
        font = os.path.join(folder, "leased.sf2")
        shutil.copy("/usr/share/sounds/sf2/TimGM6mb.sf2", font)
        leases.append(Lease(font))
        return {"SDL_SOUNDFONTS": font}
    return env


leases = []
failed_setup = []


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
        # A missing cue's line goes to a pipe that is full and never read.
        Row("StderrAFullPipe", files=lambda s, w: os.remove(os.path.join(s, "MOVE.WAV")),
            full_stderr=True),
        # The audio driver's name is SDL's error's too: quoted, on one line.
        Row("AudioDriverWithControlCharacters",
            env=lambda w: {"SDL_AUDIODRIVER": "no\x1b[2Jsuch\ndriver"},
            lines=1, mentions='SDL_AUDIODRIVER="no\\x1b[2Jsuch\\x0adriver"'),
        Row("LeasedSoundFont", env=leased_soundfont(work)),
    ]
    pulse = PrivatePulse(work)
    if shutil.which("pulseaudio") and pulse.start():
        rows.append(Row("SoundServerRestarted",
                        env=lambda w: {"SDL_AUDIODRIVER": "pulseaudio",
                                       "PULSE_SERVER": "unix:" + pulse.socket},
                        lines=1, mentions="audio device was lost",
                        during=restart_sound_server(pulse)))
    else:
        print("FAIL: no private PulseAudio server (install pulseaudio and pulseaudio-utils)")
        failed_setup.append("pulseaudio")
    for name, value in [("100", "100"), ("50", "50"), ("inf", "inf")]:
        rows.append(Row("ScreenScale" + name,
                        env=lambda w, v=value: {"QT_SCREEN_SCALE_FACTORS": v},
                        lines=1, mentions='QT_SCREEN_SCALE_FACTORS="' + value + '"',
                        refused=True))
    rows.append(Row("ScaleTimesScreenScale",
                    env=lambda w: {"QT_SCALE_FACTOR": "8", "QT_SCREEN_SCALE_FACTORS": "8"},
                    lines=1, mentions='QT_SCREEN_SCALE_FACTORS="8"', refused=True))
    rows.append(Row("FontDpi10000", env=lambda w: {"QT_FONT_DPI": "10000"},
                    lines=1, mentions='QT_FONT_DPI="10000"', refused=True))
    for scale in ["100", "50", "0", "nan", "1e308", "-1", "inf"]:
        rows.append(Row("Scale" + scale, env=lambda w, s=scale: {"QT_SCALE_FACTOR": s},
                        lines=1, mentions="QT_SCALE_FACTOR=\"" + scale + "\"", refused=True))

    failed = bool(failed_setup)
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
        for lease in leases:
            lease.close()
        pulse.stop()
        for helper in helpers:
            helper.terminate()
        server.sock.close()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
