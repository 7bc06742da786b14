#!/usr/bin/python3
"""Plays a three-ring game through the accessibility bus alone, as a screen reader
would: it finds the controls by role and name, presses them with accessible
actions, reads the board's description and listens to the events the game sends.

Run inside tests/a11y/session.sh (a private X server, D-Bus session and
accessibility bus):  play_by_ear.py PROGRAM
Every wait is bounded; the game is killed when the script ends.
"""
import os
import subprocess
import sys
import time
import warnings

import gi

warnings.simplefilter("ignore", DeprecationWarning)  # libatspi renames its calls now and then

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT = float(os.environ.get("KOLTSEGRAD_A11Y_WAIT", "20"))  # seconds, for anything
program = os.path.abspath(sys.argv[1])
failures = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def fatal(what):
    print("FAIL: " + what, flush=True)
    raise SystemExit(1)


# --- events ------------------------------------------------------------------

events = []


def on_event(event):
    try:
        source = event.source
        events.append((event.type, role(source), source.get_name() or "", event.detail1))
    except GLib.Error:
        pass  # the object went away meanwhile


listener = Atspi.EventListener.new(on_event)
for kind in ("object:state-changed:showing", "object:state-changed:checked",
             "object:state-changed:sensitive", "object:property-change:accessible-description",
             "object:state-changed:focused"):
    listener.register(kind)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.05)
        result = predicate()
        if result:
            return result
    fatal("timed out waiting for " + what)


# --- the tree ----------------------------------------------------------------

# libatspi 2.56 names the push-button role "button"; older ones "push button".
ROLE_NAMES = {"button": "push button"}


def role(obj):
    name = obj.get_role_name()
    return ROLE_NAMES.get(name, name)



def states(obj):
    return obj.get_state_set()


def has(obj, state):
    return states(obj).contains(state)


def walk(obj, depth=0):
    yield obj
    if depth > 12:
        return
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role_name, name=None, showing=True):
    for obj in walk(root):
        try:
            if role(obj) != role_name:
                continue
            if name is not None and obj.get_name() != name:
                continue
            if showing and not has(obj, Atspi.StateType.SHOWING):
                continue
            return obj
        except GLib.Error:
            continue
    return None


def window(role_name, name):
    """A showing top-level window of the game."""
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and role(w) == role_name and w.get_name() == name \
                and has(w, Atspi.StateType.SHOWING):
            return w
    return None


def press(obj, name="press"):
    """Runs an accessible action by name; returns how long the call took."""
    for i in range(obj.get_n_actions()):
        if obj.get_action_name(i).lower() == name:
            start = time.monotonic()
            obj.do_action(i)
            return time.monotonic() - start
    fatal("%s has no action '%s'" % (obj.get_name(), name))


# --- start -------------------------------------------------------------------

env = dict(os.environ, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy")
game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL)


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        a = desktop.get_child_at_index(i)
        if a is not None and a.get_process_id() == game.pid:
            return a
    return None


try:
    app = wait_for(find_app, "the game on the accessibility bus")
    check(app.get_name() == "Кольцеград", "the application is named Кольцеград")

    # The splash: its corner button shows after five seconds and can take the focus.
    corner = wait_for(lambda: find(app, "push button", "Продолжить"), "the splash's corner button")
    check(has(corner, Atspi.StateType.FOCUSABLE), "the splash's corner button is focusable")
    press(corner)

    main = wait_for(lambda: window("frame", "Кольцеград") if find(
        app, "image", "Игровое поле") else None, "the main window")
    board = find(main, "image", "Игровое поле")
    wait_for(lambda: has(board, Atspi.StateType.FOCUSED), "the board to take the focus")
    check(has(board, Atspi.StateType.FOCUSABLE), "the board is focusable and has the focus")
    names = {o.get_name() for o in walk(main)}
    check("-" not in names, "the hidden reset button is not in the tree")
    left = find(main, "push button", "Шаг влево")
    right = find(main, "push button", "Шаг вправо")
    # The magnet buttons are a radio pair: checkable, one of them checked.
    on = find(main, "radio button", "Включить электромагнит")
    off = find(main, "radio button", "Выключить электромагнит")
    if on is None or off is None:
        fatal("the magnet buttons are not radio buttons")
    check(has(off, Atspi.StateType.CHECKED) and not has(on, Atspi.StateType.CHECKED),
          "the magnet-off button is down at the start")
    check(board.get_description().startswith("Левый стержень: кольца 1, 2, 3."),
          "the board reads: " + board.get_description())

    peg = 1

    def act(button, said, focused=True):
        """Presses a tool button; the game then speaks `said` and the focused board
        tells that it changed (the solving drop opens the victory window, which takes
        the focus)."""
        events.clear()
        took = press(button)
        heard = wait_for(lambda: [e for e in events if e[0] == "object:state-changed:showing"
                                  and e[1] == "notification" and e[3] == 1],
                         "a notification after '%s'" % button.get_name())
        check(heard[-1][2] == said, "%s: heard '%s'" % (button.get_name(), heard[-1][2]))
        wait_for(lambda: any(e[0] == "object:property-change:accessible-description"
                             and e[2] == "Игровое поле" for e in events),
                 "the board's description change")
        if focused:
            check(has(board, Atspi.StateType.FOCUSED), "the changed board has the focus")
        return took

    def go(to, carrying):
        global peg
        while peg != to:
            step = right if to > peg else left
            peg += 1 if step is right else -1
            where = ["над левым стержнем", "над средним стержнем", "над правым стержнем"]
            said = "Магнит " + where[peg - 1]
            if carrying:
                said += ", несёт кольцо %d" % carrying
            act(step, said)

    onto = ["на левый стержень", "на средний стержень", "на правый стержень"]
    # The moves of the three-peg ring puzzle with three rings: (ring, from, to).
    moves = [(3, 1, 3), (2, 1, 2), (3, 3, 2), (1, 1, 3), (3, 2, 1), (2, 2, 3), (3, 1, 3)]
    for number, (ring, start, to) in enumerate(moves):
        go(start, 0)
        act(on, "Магнит поднял кольцо %d" % ring)
        check(has(on, Atspi.StateType.CHECKED), "the magnet-on button reports itself down")
        if number == 1:
            # A refused drop: ring 2 over ring 3 on the right peg.
            go(3, ring)
            events.clear()
            took = press(off)
            check(took < 1.0, "the refused drop's action returned at once (%.3f s)" % took)
            alert = wait_for(lambda: window("alert", "Кольцеград"), "the refusal box")
            check(any(o.get_name() == "Класть большее кольцо на меньшее нельзя"
                      for o in walk(alert)), "the refusal box reads its text")
            press(find(alert, "push button", "OK"))
            wait_for(lambda: not window("alert", "Кольцеград"), "the refusal box to close")
            check(any(e[1] == "notification" and e[2].startswith("Нельзя: кольцо 2 больше кольца 3")
                      for e in events), "the refusal was spoken")
        go(to, ring)
        solved = number == len(moves) - 1
        said = "Кольцо %d опущено %s" % (ring, onto[to - 1]) + (". Задача решена !" if solved else "")
        act(off, said, focused=not solved)

    check(board.get_description().startswith(
        "Левый стержень: пусто. Средний стержень: пусто. Правый стержень: кольца 1, 2, 3."),
        "the board reads: " + board.get_description())

    # The victory window blocks the main window: its controls are not sensitive and
    # their actions do nothing.
    victory = wait_for(lambda: window("dialog", "Вы выиграли !"), "the victory window")
    yes = find(victory, "push button", "Да")
    check(has(yes, Atspi.StateType.IS_DEFAULT), "the victory window's 'Да' is the default button")
    check(not has(left, Atspi.StateType.SENSITIVE), "a blocked step button is not sensitive")
    before = board.get_description()
    press(left)
    pump(0.5)
    check(board.get_description() == before, "a blocked window's action did nothing")

    # "Нет": the same ring count again, chosen in the level window.
    press(find(victory, "push button", "Нет"))
    level = wait_for(lambda: window("dialog", "Выбор уровня сложности"), "the level window")
    check(any(o.get_name() == "Введите число колечек от 1 до 10" for o in walk(level)),
          "the level window's prompt is in the dialog")
    spin = find(level, "spin button")
    check(spin is not None and spin.get_current_value() == 3,
          "the arrows are a spin button with the value 3")
    events.clear()
    press(spin, "increase")
    wait_for(lambda: spin.get_current_value() == 4, "the spin button's value 4")
    ok = find(level, "push button", "OK")
    check(has(ok, Atspi.StateType.IS_DEFAULT), "'OK' is the default button")
    press(ok)
    wait_for(lambda: not window("dialog", "Выбор уровня сложности"), "the level window to close")
    wait_for(lambda: board.get_description().startswith("Левый стержень: кольца 1, 2, 3, 4."),
             "a new board with four rings")
    check(has(left, Atspi.StateType.SENSITIVE) or not has(left, Atspi.StateType.ENABLED),
          "the main window is usable again")
    check(has(right, Atspi.StateType.SENSITIVE), "the step right button is sensitive again")

    # The about box is a dialog.
    about_item = find(main, "menu item", "О программе", showing=False)
    press(about_item, about_item.get_action_name(0).lower())
    about = wait_for(lambda: window("dialog", "О программе"), "the about box as a dialog")
    press(find(about, "push button", "Играть"))
    wait_for(lambda: not window("dialog", "О программе"), "the about box to close")

    # Leave: "Выход", then the default button "Да".
    exit_item = find(main, "menu item", "Выход", showing=False)
    press(exit_item, exit_item.get_action_name(0).lower())
    exiter = wait_for(lambda: window("dialog", "Выход из программы"), "the exit window")
    leave = find(exiter, "push button", "Да")
    check(has(leave, Atspi.StateType.IS_DEFAULT), "the exit window's 'Да' is the default button")
    press(leave)
    try:
        code = game.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        fatal("the game did not end")
    check(code == 0, "exit code %d" % code)
finally:
    if game.poll() is None:
        game.kill()
        game.wait()

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all checks passed")
