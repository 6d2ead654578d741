# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screen-reader client over AT-SPI that plays one round of the program through its accessible
tree alone: it reads the exercise from the items, plays the rows of tests/announcements.tsv that hold
for any exercise, each key pressed through its action, and hears each row's words announced once by
the window's announcer and its written form on the written line; then takes the answer back,
presses the right answer's keys and "Проверка", hears the verdict and the new exercise after
"Далее" announced once each, and presses "Выход". The announcer is the one the program's Qt has: a
notification in a status line, the window's last child, shown anew for each announcement (its words
as its description, the same as the screen writes it as the text of a label inside it); or
(Qt 6.8 on) AT-SPI's announcement event from the window itself, followed by a text selection change
of its written line, the window's last child, which holds the announcement as the screen writes it.

    /usr/bin/python3 tests/e2e/screen_reader.py PID TIMEOUT ROWS

PID is the program's process; TIMEOUT (seconds) bounds every wait; ROWS is a file of the table's rows
that hold for any exercise, as tests/lib/announcements.sh gives them (rows_for_any_exercise). Run it
on the program's own accessibility bus (see screen_reader.sh, which gives both). Prints one line per
check; exit status 0 when all passed.
"""

import re
import sys
import time
from decimal import Decimal

import pyatspi

from atspi_client import announcer_of, check, die, finish, items_of, pump, start, wait_for, window_of

PID = int(sys.argv[1])
TIMEOUT = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
ROWS = sys.argv[3] if len(sys.argv) > 3 else None
start(TIMEOUT)
events = []   # (type, source, detail1, any_data) as they arrive


def on_event(event):
    events.append((event.type, event.source, event.detail1, event.any_data))


def button(frame, name):
    return next((item for item in items_of(frame) if item.name == name and item.getRole() == pyatspi.ROLE_PUSH_BUTTON),
                None)


def press(item):
    action = item.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if names != ["Press"]:
        die(f"\"{item.name}\" has the actions {names}, not the one action Press")
    action.doAction(0)


def announced():
    """What was announced so far, as (by the window's announcer, the words): a notice shown again
    (object:state-changed:showing, detail1 = 1), or an announcement event from the window itself
    (object:announcement), a source Orca 48 never drops for coming soon after another."""
    heard = []
    for kind, source, detail1, any_data in events:
        if kind == "object:state-changed:showing" and detail1 == 1:
            heard.append((notice is not None and source == notice, source.description))
        elif kind == "object:announcement":
            heard.append((notice is None and source == frame, any_data))
    return heard


def refreshed():
    """How many times the written line was said to have a new text selection (the announcement
    event's announcer does so after each announcement, for Orca 48 to show the line in braille)."""
    return sum(1 for type_, source, _, _ in events if type_ == "object:text-selection-changed" and source == line_written)


def written_line():
    """The announcer's written line: the last announcement as the screen writes it, for a braille display."""
    return line_written.queryText().getText(0, -1)


def refresh_order():
    """The announcement events and the text selection changes, in the order they came."""
    return [e[0] for e in events if e[0] in ("object:announcement", "object:text-selection-changed")]


def refreshed_once():
    """With the event announcer: the written line was said once to have changed, after the words."""
    return way != "event" or (refreshed() == 1 and
                              refresh_order() == ["object:announcement", "object:text-selection-changed"])


def check_written(expected):
    """The written line says the announcement as the screen writes it, and with the event announcer
    was said once to have changed, after the words."""
    check(written_line() == expected, f"the written line says \"{written_line()}\" ({expected}) for a braille display")
    if way == "event":
        check(refreshed_once(), f"and its text selection was said to change once, after the words ({refresh_order()})")


def table_rows():
    """The rows of tests/announcements.tsv that hold for any exercise, from the file ROWS: each the
    key, how it is pressed, the draws, the words and the written form ("-" where nothing is announced)."""
    if not ROWS:
        die("no file of the table's rows (screen_reader.sh gives it)")
    with open(ROWS, encoding="utf-8") as rows_file:
        rows = [line.rstrip("\n").split("\t") for line in rows_file if line.strip()]
    if not rows or any(len(row) != 5 for row in rows):
        die(f"{ROWS} holds no rows of five fields: {rows}")
    return rows


def settle():
    """Takes in the events of the last press that are still on their way."""
    until = time.monotonic() + 0.3
    while time.monotonic() < until:
        pump()
        time.sleep(0.02)


frame = wait_for(lambda: window_of(PID))
if not frame:
    die(f"no window of process {PID} on the accessibility bus within {TIMEOUT:.0f}s")
# Only now: Qt's bridge may miss a listener that comes while it starts.
pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                       "object:state-changed:showing", "object:announcement",
                                       "object:text-selection-changed")
check(frame.name == "Деление десятичных дробей", f"the window is named \"{frame.name}\"")
parts = items_of(frame)
announcer = announcer_of(frame)
if not check(announcer is not None, "the window's last child is its announcer's: a status bar that holds one "
             "notification with a written line, or a written line (an unnamed label with no box)"):
    sys.exit(1)
way, notice, line_written = announcer
parts.pop()
check(True, "announcements by the notice" if way == "notice" else
      "announcements by AT-SPI's announcement event, the written line beside")
# The role's number, not its name: at-spi2-core 2.56 names a push button "button".
roles = {item.getRole() for item in parts}
check(roles == {pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON} and len(parts) == 23,
      f"the 23 items are labels and buttons: {len(parts)}, {sorted(item.getRoleName() for item in parts)}")

# The exercise line reads dividend, "разделить на", divisor: the items on either side of the sign.
line = items_of(frame)
sign = next((i for i, item in enumerate(line) if item.name == "разделить на"), None)
if sign is None or sign == 0 or sign + 2 >= len(line):
    die("no exercise line around \"разделить на\": " + ", ".join(item.name for item in line))


def written(spoken):
    """The number a spoken name says, as the screen writes it: "0 запятая 0 1 равно" is "0,01 = "."""
    text = "".join({"запятая": ",", "равно": " = "}.get(word, word) for word in spoken.split())
    return text


def spoken(number):
    """What the answer's name says for the typed number: "37 запятая 5" for "37,5"."""
    words = []
    for run in re.findall(r"\d+|,", number):
        if run == ",":
            words.append("запятая")
            continue
        while len(run) > 1 and run[0] == "0":
            words.append("0")
            run = run[1:]
        words.append(run)
    return " ".join(words)


dividend, divisor, answer = written(line[sign - 1].name), written(line[sign + 1].name), line[sign + 2]
if not (re.fullmatch(r"\d+(,\d+)?", dividend) and re.fullmatch(r"0,0*1 = ", divisor)):
    die(f"cannot read the exercise {dividend!r} : {divisor!r}")
check(answer.name == "ответ не введён", f"read the exercise {dividend} : {divisor} with the answer {answer.name!r}")

# The round of tests/announcements.tsv as far as it holds for any exercise, each key pressed through
# its action (a click and a press are one operation to the program, as the form's own tests show).
# Each row's words are all that is announced since the last row that announced something: a row that
# announces nothing must add nothing to them, and words said twice or late fail the next row.
keys = {item.name: item for item in parts if item.getRole() == pyatspi.ROLE_PUSH_BUTTON}   # read once: no key is renamed
del events[:]
silent = []
for key, _, _, words, written_form in table_rows():
    key_button = keys.get(key)
    if not key_button:
        die(f"no key {key!r} for the table's row")
    press(key_button)
    if words == "-":
        silent.append(key)
        continue
    wait_for(lambda: announced() and (way != "event" or refreshed()))
    heard = announced()
    quiet = "".join(f"\"{k}\" (nothing), " for k in silent)
    check(heard == [(True, words)] and written_line() == written_form and refreshed_once(),
          f"{quiet}\"{key}\": once, by the announcer, \"{words}\", written \"{written_form}\" "
          f"({heard}, \"{written_line()}\"{'' if way != 'event' else ', ' + str(refresh_order())})")
    del events[:]
    silent = []
if silent:
    settle()
    check(not announced(), f"{', '.join(silent)}: nothing announced ({announced()})")

# Back to the empty answer for the exercise's own answer.
for _ in range(10):
    if answer.name == "ответ не введён":
        break
    del events[:]
    press(keys["стереть"])
    wait_for(announced)
if not check(answer.name == "ответ не введён", f"taken back, the answer reads {answer.name!r}"):
    sys.exit(1)

# The quotient as the program writes it: no exponent, no trailing zeros, a comma.
quotient = Decimal(dividend.replace(",", ".")) / Decimal(divisor[:-3].replace(",", "."))
expected = format(quotient.normalize(), "f").replace(".", ",")
key_names = {",": "запятая"}
typed = ""
for key in expected:
    key_button = button(frame, key_names.get(key, key))
    if not key_button:
        die(f"no key {key!r}")
    press(key_button)
    typed += key
    if not wait_for(lambda: answer.name == spoken(typed)):
        die(f"after pressing {typed!r} the answer reads {answer.name!r}")
check(True, f"pressed {expected} through the keys' action; the answer reads {answer.name}")

# The verdict: the label's name changes, and the announcer announces it without the pupil moving to
# it.
del events[:]
press(button(frame, "Проверка"))
if check(wait_for(announced), "\"Проверка\" is announced"):
    settle()
    heard = announced()
    check(heard == [(True, "верно")], f"once, by the announcer: \"верно\" ({heard})")
    check_written("верно")
    verdict = next((item for item in parts if item.name == "верно"), None)
    renamed = [e for e in events if e[0] == "object:property-change:accessible-name" and e[1] == verdict]
    check(len(renamed) == 1, f"one object:property-change:accessible-name of the verdict's label ({len(renamed)})")

# "Далее" changes the whole line; one announcement says it all: each announcement would cut the
# one before it short.
del events[:]
press(button(frame, "Далее"))
if check(wait_for(announced), "\"Далее\" is announced"):
    settle()
    heard = announced()
    exercise = " ".join(item.name for item in line[sign - 1:sign + 2])
    check(heard == [(True, exercise)] and line[sign + 2].name == "ответ не введён",
          f"once, by the announcer: the whole new exercise \"{exercise}\" ({heard})")
    check_written(f"{written(line[sign - 1].name)} : {written(line[sign + 1].name).strip()}")

press(button(frame, "Выход"))
finish()
