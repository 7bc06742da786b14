#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
"""heard.py against a small speech-dispatcher log: messages of one priority queue up,
a CANCEL stops the one playing and drops those waiting, and the marks of a message
belong to the one that began last, not to the one sent last."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import heard  # noqa: E402


def line(second, micro, text):
    return "[Tue Dec 15 00:00:%02d 2026 : %d] speechd:     %s\n" % (second, micro, text)


def speak(second, micro, *words):
    marks = "".join('<mark name="%d:%d"/>%s ' % (i, i + 1, w) for i, w in enumerate(words))
    return line(second, micro, "25:DATA:|<speak>%s</speak>" % marks.strip())


def mark(second, micro, name):
    return line(second, micro, "INDEX MARK: %s" % name)


class Fates(unittest.TestCase):
    def test_a_key_echo_delays_the_news_and_the_next_key_cuts_it(self):
        log = [
            line(1, 0, "25:DATA:|CANCEL self"),
            speak(1, 10, "пробел"),
            speak(1, 90, "Поднято", "3."),  # waits behind the echo
            mark(1, 20, "__spd_begin"),
            mark(1, 30, "0:1"),
            mark(1, 800000, "__spd_end"),
            mark(1, 800100, "__spd_begin"),
            mark(1, 800200, "0:1"),
            line(2, 0, "25:DATA:|CANCEL self"),
            speak(2, 10, "Средний."),
            mark(2, 50000, "__spd_stopped"),
            mark(2, 50100, "__spd_begin"),
            mark(2, 50200, "0:1"),
            mark(2, 900000, "__spd_end"),
        ]
        echo, lift, step = heard.messages(log)
        self.assertEqual((echo["text"], echo["fate"]), ("пробел", "whole"))
        self.assertEqual((lift["fate"], lift["reached"]), ("cut", "0:1"))
        self.assertAlmostEqual(lift["began"] - lift["sent"], 0.8, places=2)
        self.assertEqual((step["text"], step["fate"]), ("Средний.", "whole"))

    def test_a_cancel_drops_what_never_began(self):
        log = [
            speak(1, 0, "Кольцеград", "рамка."),
            speak(1, 10, "Нажмите", "любую", "клавишу."),
            mark(1, 20, "__spd_begin"),
            line(1, 500000, "25:DATA:|CANCEL self"),
            mark(1, 510000, "__spd_stopped"),
        ]
        title, hint = heard.messages(log)
        self.assertEqual(title["fate"], "cut")
        self.assertIsNone(title["reached"])
        self.assertEqual(hint["fate"], "dropped")
        self.assertIsNone(hint["began"])

    def test_a_stamp_gone_back_at_a_second_boundary_gets_its_second_back(self):
        log = [
            speak(5, 999000, "Средний."),
            mark(5, 2000, "__spd_begin"),  # 6.002: the seconds still say 5
            mark(5, 3000, "0:1"),
            mark(6, 700000, "__spd_end"),
        ]
        (step,) = heard.messages(log)
        self.assertAlmostEqual(step["began"] - step["sent"], 0.003, places=3)
        self.assertAlmostEqual(step["ended"] - step["began"], 0.698, places=3)
        self.assertEqual(step["when"], "00:00:05.999")

    def test_stopped_in_the_closing_pause_counts_as_said(self):
        cut = {"fate": "cut", "text": "Поднято 3.", "began": 10.0, "ended": 10.9}
        short = dict(cut, ended=10.2)
        original = heard.sound_length
        heard.sound_length = lambda text: 0.7
        try:
            self.assertEqual(heard.judge(cut), "said")
            self.assertEqual(heard.judge(short), "cut")
            self.assertEqual(heard.judge(dict(cut, fate="whole")), "whole")
        finally:
            heard.sound_length = original


if __name__ == "__main__":
    unittest.main()
