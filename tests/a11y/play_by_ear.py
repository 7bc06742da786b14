#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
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
             "object:state-changed:focused", "object:state-changed:enabled",
             "object:text-caret-moved"):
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
        try:
            if w is not None and role(w) == role_name and w.get_name() == name \
                    and has(w, Atspi.StateType.SHOWING):
                return w
        except GLib.Error:
            continue  # a window that went away while it was being asked about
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

    # The splash tells how to go on.
    splash = wait_for(lambda: window("frame", "Кольцеград"), "the splash")
    check("Нажмите любую клавишу" in (splash.get_description() or ""),
          "the splash says how to go on: " + (splash.get_description() or ""))
    # Its corner button shows after five seconds and can take the focus.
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
    check(board.get_description().startswith("Левый стержень, кольца 1, 2, 3."),
          "the board reads: " + board.get_description())

    peg = 1

    longest = [0, ""]

    def notifications():
        return [e for e in events if e[0] == "object:state-changed:showing"
                and e[1] == "notification" and e[3] == 1]

    def act(button, said, focused=True):
        """Presses a tool button; the game then speaks `said` (nothing for the solving
        drop, whose victory window speaks for itself) and the focused board tells that
        it changed."""
        events.clear()
        took = press(button)
        if said is None:
            pump(0.5)
            check(not notifications(), "the solving drop leaves the news to the victory window")
            return took
        heard = wait_for(notifications, "a notification after '%s'" % button.get_name())
        check(heard[-1][2] == said, "%s: heard '%s'" % (button.get_name(), heard[-1][2]))
        check(":" not in said and len(said) <= 10, "'%s' is short" % said)
        if len(said) > longest[0]:
            longest[:] = [len(said), said]
        wait_for(lambda: any(e[0] == "object:property-change:accessible-description"
                             and e[2] == "Игровое поле" for e in events),
                 "the board's description change")
        if focused:
            check(has(board, Atspi.StateType.FOCUSED), "the changed board has the focus")
        return took

    def go(to):
        global peg
        while peg != to:
            step = right if to > peg else left
            peg += 1 if step is right else -1
            act(step, ["Левый", "Средний", "Правый"][peg - 1])

    # The moves of the three-peg ring puzzle with three rings: (ring, from, to).
    moves = [(3, 1, 3), (2, 1, 2), (3, 3, 2), (1, 1, 3), (3, 2, 1), (2, 2, 3), (3, 1, 3)]
    for number, (ring, start, to) in enumerate(moves):
        go(start)
        act(on, "Поднято %d" % ring)
        check(has(on, Atspi.StateType.CHECKED), "the magnet-on button reports itself down")
        if number == 1:
            # A refused drop: ring 2 over ring 3 on the right peg.
            go(3)
            events.clear()
            took = press(off)
            check(took < 1.0, "the refused drop's action returned at once (%.3f s)" % took)
            alert = wait_for(lambda: window("alert", "Кольцеград"), "the refusal box")
            check(any(o.get_name() == "Класть большее кольцо на меньшее нельзя"
                      for o in walk(alert)), "the refusal box reads its text")
            press(find(alert, "push button", "OK"))
            wait_for(lambda: not window("alert", "Кольцеград"), "the refusal box to close")
            pump(0.5)
            check(not notifications(), "the refusal is left to the box that says it")
        go(to)
        solved = number == len(moves) - 1
        if solved:
            events.clear()
        act(off, None if solved else "Опущено %d" % ring, focused=not solved)
    print("longest move text: %d characters, '%s'" % tuple(longest))

    check(board.get_description().startswith(
        "Левый стержень, пусто. Средний стержень, пусто. Правый стержень, кольца 1, 2, 3."),
        "the board reads: " + board.get_description())

    # The victory window blocks the main window: its controls are not sensitive and
    # their actions do nothing.
    victory = wait_for(lambda: window("dialog", "Вы выиграли !"), "the victory window")
    pump(0.5)
    # Blocking play tells only the controls a screen reader can land on: a flood of
    # events would make it drop what follows.
    changes = [e for e in events if e[0] in ("object:state-changed:sensitive",
                                             "object:state-changed:enabled")]
    check(len(changes) <= 10, "blocking play sent %d state changes" % len(changes))
    check("Enter да, Escape нет" in (victory.get_description() or ""),
          "the victory window tells its keys")
    question = next((o for o in walk(victory) if o.get_role_name() == "label"
                     and (o.get_name() or "").startswith("Хотите")), None)
    check(question is not None and any(
        r.get_relation_type() == Atspi.RelationType.LABEL_FOR
        for r in question.get_relation_set()),
        "the question labels the answer, so that it is not read again with the window")
    new_item = find(main, "menu item", "Новая", showing=False)
    check(not has(new_item, Atspi.StateType.SENSITIVE) and new_item.get_n_actions() == 0,
          "a blocked window's menu item is not sensitive and offers no action")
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
    # The field is an entry field, as its keys make it; the arrows are two buttons.
    field = wait_for(lambda: find(level, "text", "Число колечек"), "the ring-count entry field")
    check(Atspi.Text.get_text(field, 0, -1).strip() == "3", "the entry field holds 3")
    check(find(level, "spin button") is None, "nothing is announced as a spin button")
    more = find(level, "push button", "Больше колечек")
    check(more is not None and find(level, "push button", "Меньше колечек") is not None,
          "the arrows are two buttons a screen reader can find")
    events.clear()
    press(more)
    wait_for(lambda: Atspi.Text.get_text(field, 0, -1).strip() == "4", "the entry field's 4")
    check(has(field, Atspi.StateType.FOCUSED), "the field keeps the focus")
    # A refused entry is told as the focused field's new description: nothing shows
    # that would have the window read again.
    field.get_editable_text_iface().set_text_contents("12")
    events.clear()
    press(find(level, "push button", "OK"))
    wait_for(lambda: Atspi.Text.get_text(field, 0, -1).strip() == "3", "the refused entry's old number")
    wait_for(lambda: any(e[0] == "object:property-change:accessible-description"
                         and e[2] == "Число колечек" for e in events),
             "the field's new description")
    check(field.get_description() == "От 1 до 10, оставлено 3", "the refusal is explained")
    check(not any(e[0] == "object:state-changed:showing" for e in events),
          "nothing new shows on a refusal")
    press(more)
    wait_for(lambda: Atspi.Text.get_text(field, 0, -1).strip() == "4", "the entry field's 4 again")
    ok = find(level, "push button", "OK")
    check(has(ok, Atspi.StateType.IS_DEFAULT), "'OK' is the default button")
    press(ok)
    wait_for(lambda: not window("dialog", "Выбор уровня сложности"), "the level window to close")
    wait_for(lambda: board.get_description().startswith("Левый стержень, кольца 1, 2, 3, 4."),
             "a new board with four rings")
    check(has(left, Atspi.StateType.SENSITIVE) or not has(left, Atspi.StateType.ENABLED),
          "the main window is usable again")
    check(has(right, Atspi.StateType.SENSITIVE), "the step right button is sensitive again")
    wait_for(lambda: has(board, Atspi.StateType.FOCUSED), "the focus back on the board")
    check(any(e[0] == "object:state-changed:showing" and e[1] == "notification"
              and e[2] == "Новая игра, 4 кольца" for e in events),
          "the new game is heard once the level window has closed")
    check(has(find(main, "menu item", "Новая", showing=False), Atspi.StateType.SENSITIVE),
          "the menu items are sensitive again")

    # Switched on over an empty peg, the magnet lifts a ring at the next step: both
    # facts are heard.
    peg = 1
    go(2)
    act(on, "Включён")
    events.clear()
    press(left)
    heard = wait_for(notifications, "the step and the lift")
    check([e[2] for e in heard] == ["Левый. Поднято 4"],
          "a step and its lift are heard together: %s" % [e[2] for e in heard])
    act(off, "Опущено 4")

    # The rules: a caret that Down moves line by line.
    rules_item = find(main, "menu item", "Правила игры", showing=False)
    press(rules_item, rules_item.get_action_name(0).lower())
    rules = wait_for(lambda: window("frame", 'Правила игры "Кольцеград"') or
                     window("window", 'Правила игры "Кольцеград"'), "the rules window")
    memo = wait_for(lambda: find(rules, "text"), "the rules text")
    wait_for(lambda: has(memo, Atspi.StateType.FOCUSED), "the rules text to take the focus")
    lines = []
    for _ in range(3):
        before = Atspi.Text.get_caret_offset(memo)
        subprocess.run(["xdotool", "key", "Down"], check=False)
        wait_for(lambda: Atspi.Text.get_caret_offset(memo) != before, "the caret to move down")
        offset = Atspi.Text.get_caret_offset(memo)
        line = Atspi.Text.get_text_at_offset(memo, offset, Atspi.TextBoundaryType.LINE_START)
        lines.append(line.content.strip())
    check(lines == ["КОЛЬЦЕГРАД", "Автор и разработчик - студия Telvorin", ""],
          "Down reads the rules line by line: %s" % lines)
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    wait_for(lambda: not window("frame", 'Правила игры "Кольцеград"') and
             not window("window", 'Правила игры "Кольцеград"'), "Escape to close the rules")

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
