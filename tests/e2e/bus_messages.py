# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A client that sends the program, over its accessibility bus, every kind of message an
assistive technology may send: well-formed Properties.GetAll calls, calls with arguments missing,
extra or of the wrong type, calls to objects, interfaces and methods that do not exist. Each must
get a reply or an error, and after each the program must still be there and playable: a key
pressed through its action types a digit. Then every method and property that Qt's bridge
advertises in its introspection of each object, called well-formed, must be answered, and the
bus guard's tables (forms/qt/atspi_guard.cpp, read here) must list exactly what the running
bridge advertises. Then the boxes in window and parent coordinates, and the accessibility
registry killed: the bus starts a new one, which must find the program again. Last it presses
"Выход".

    /usr/bin/python3 tests/e2e/bus_messages.py PID [TIMEOUT]

Run it on the program's own accessibility bus (see screen_reader.sh). Prints one line per check
and "N passed, N failed"; exit status 0 when all passed.
"""

import os
import re
import signal
import sys
import time
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402 (after the version it needs)

from atspi_client import check, die, finish, start, wait_for

PID = int(sys.argv[1])
TIMEOUT = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
start(TIMEOUT, counts=True)
CALL_MS = int(TIMEOUT * 1000)
REGISTRY = "org.a11y.atspi.Registry"
ROOT = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"
COMPONENT = "org.a11y.atspi.Component"
ACTION = "org.a11y.atspi.Action"
APPLICATION = "org.a11y.atspi.Application"
PROPERTIES = "org.freedesktop.DBus.Properties"
SCREEN, WINDOW, PARENT = 0, 1, 2


session = Gio.bus_get_sync(Gio.BusType.SESSION)
address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                            GLib.VariantType("(s)"), 0, CALL_MS).unpack()[0]
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


def send(name, path, interface, member, signature="", args=()):
    """Sends one call; ("reply", values) or ("error", error name)."""
    message = Gio.DBusMessage.new_method_call(name, path, interface, member)
    if signature:
        message.set_body(GLib.Variant("(" + signature + ")", tuple(args)))
    try:
        reply = bus.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, CALL_MS, None)[0]
    except GLib.Error as error:
        return ("error", error.message)
    if reply.get_message_type() == Gio.DBusMessageType.ERROR:
        return ("error", reply.get_error_name())
    body = reply.get_body()
    return ("reply", body.unpack() if body is not None else ())


def bus_daemon(member, *names):
    return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", member,
                         GLib.Variant("(" + "s" * len(names) + ")", names) if names else None, None, 0,
                         CALL_MS).unpack()[0]


def program_name():
    for name in bus_daemon("ListNames"):
        if name.startswith(":"):
            try:
                if bus_daemon("GetConnectionUnixProcessID", name) == PID:
                    return name
            except GLib.Error:
                pass
    return None


def registered_apps():
    """The applications the registry lists on its desktop: (bus name, path)."""
    kind, value = send(REGISTRY, ROOT, ACCESSIBLE, "GetChildren")
    return value[0] if kind == "reply" else []


app = wait_for(program_name)
if not app:
    die(f"process {PID} is not on the accessibility bus within {TIMEOUT:.0f}s")


def call(path, interface, member, signature="", args=()):
    return send(app, path, interface, member, signature, args)


def value(path, interface, member, signature="", args=()):
    kind, result = call(path, interface, member, signature, args)
    if kind != "reply":
        raise GLib.Error(f"{interface}.{member} on {path}: {result}")
    return result[0] if len(result) == 1 else result


def name_of(path):
    return value(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))


def find_window():
    for _, path in value(ROOT, ACCESSIBLE, "GetChildren"):
        if value(path, ACCESSIBLE, "GetRole") == Atspi.Role.FRAME and value(path, ACCESSIBLE, "GetChildren"):
            return path
    return None


frame = wait_for(find_window)
if not frame:
    die(f"no window with items under {app} within {TIMEOUT:.0f}s")
items = [path for _, path in value(frame, ACCESSIBLE, "GetChildren")]
names = [name_of(path) for path in items]
# Roles by their numbers: their names differ between releases of AT-SPI.
roles = [value(path, ACCESSIBLE, "GetRole") for path in items]
keys = {name: path for name, path, role in zip(names, items, roles) if role == Atspi.Role.PUSH_BUTTON}
if "разделить на" not in names or names.index("разделить на") + 2 >= len(names):
    die("no exercise line around \"разделить на\": " + ", ".join(names))
sign = items[names.index("разделить на")]
answer = items[names.index("разделить на") + 2]
empty = name_of(answer)
for needed in ("1", "7", "стереть", "Выход"):
    if needed not in keys:
        die(f"no key {needed!r} among {sorted(keys)}")


def playable():
    """A digit pressed through its action shows in the answer, and the erase key takes it away."""
    if app not in bus_daemon("ListNames"):
        return "the program is gone from the bus"
    for key, expected in (("1", "1"), ("стереть", empty)):
        if call(keys[key], ACTION, "DoAction", "i", (0,))[0] != "reply":
            return f"\"{key}\" cannot be pressed"
        if not wait_for(lambda: name_of(answer) == expected):
            return f"after \"{key}\" the answer reads {name_of(answer)!r}, not {expected!r}"
    return None


# --- every message gets a reply or an error, and the program plays on after each -----------------
# (what the call names, object, interface, member, signature, arguments, "reply"/"error"/None: either)
key7 = keys["7"]
MESSAGES = [
    ("GetAll(Accessible) on a key", key7, PROPERTIES, "GetAll", "s", (ACCESSIBLE,), "reply"),
    ("GetAll(Action) on a key", key7, PROPERTIES, "GetAll", "s", (ACTION,), "reply"),
    ("GetAll(Component) on a key", key7, PROPERTIES, "GetAll", "s", (COMPONENT,), "reply"),
    ("GetAll(Accessible) on the window", frame, PROPERTIES, "GetAll", "s", (ACCESSIBLE,), "reply"),
    ("GetAll(Application) on the application", ROOT, PROPERTIES, "GetAll", "s", (APPLICATION,), "reply"),
    ("GetAll(Action) on a label", sign, PROPERTIES, "GetAll", "s", (ACTION,), "error"),
    ("GetAll(Text) on a key", key7, PROPERTIES, "GetAll", "s", ("org.a11y.atspi.Text",), "error"),
    ("GetAll() with no interface", key7, PROPERTIES, "GetAll", "", (), "error"),
    ("GetAll(7) with a number", key7, PROPERTIES, "GetAll", "i", (7,), "error"),
    ("Get() with nothing", key7, PROPERTIES, "Get", "", (), "error"),
    ("Get(Accessible) with no property", key7, PROPERTIES, "Get", "s", (ACCESSIBLE,), "error"),
    ("Get(1, 2) with numbers", key7, PROPERTIES, "Get", "ii", (1, 2), "error"),
    ("Get(Accessible, Nothing)", key7, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Nothing"), "error"),
    ("Set(Accessible, Name) on a key", key7, PROPERTIES, "Set", "ssv",
     (ACCESSIBLE, "Name", GLib.Variant("s", "x")), "error"),
    ("Set(Accessible) with no value", key7, PROPERTIES, "Set", "ss", (ACCESSIBLE, "Name"), "error"),
    ("Component.GetExtents()", key7, COMPONENT, "GetExtents", "", (), "error"),
    ("Component.GetExtents(\"screen\")", key7, COMPONENT, "GetExtents", "s", ("screen",), "error"),
    ("Component.GetExtents(0, 0) with one too many", key7, COMPONENT, "GetExtents", "uu", (0, 0), "error"),
    ("Component.GetExtents(9), no such coordinate type", key7, COMPONENT, "GetExtents", "u", (9,), "error"),
    ("Component.GetAccessibleAtPoint()", frame, COMPONENT, "GetAccessibleAtPoint", "", (), "error"),
    ("Component.GetAccessibleAtPoint(1)", frame, COMPONENT, "GetAccessibleAtPoint", "i", (1,), "error"),
    ("Component.Contains()", key7, COMPONENT, "Contains", "", (), "error"),
    ("Component.Contains(\"a\", \"b\", \"c\")", key7, COMPONENT, "Contains", "sss", ("a", "b", "c"), "error"),
    ("Component.GetPosition()", key7, COMPONENT, "GetPosition", "", (), "error"),
    ("Component.GetSize(1) with one too many", key7, COMPONENT, "GetSize", "i", (1,), "error"),
    ("Action.DoAction()", key7, ACTION, "DoAction", "", (), "error"),
    ("Action.DoAction(\"Press\")", key7, ACTION, "DoAction", "s", ("Press",), "error"),
    ("Action.DoAction(99), no such action", key7, ACTION, "DoAction", "i", (99,), "error"),
    ("Action.DoAction(1), one past the last", key7, ACTION, "DoAction", "i", (1,), "error"),
    ("Action.DoAction(0) on a label", sign, ACTION, "DoAction", "i", (0,), "error"),
    ("Action.GetName()", key7, ACTION, "GetName", "", (), "error"),
    ("Action.GetDescription()", key7, ACTION, "GetDescription", "", (), "error"),
    ("Action.GetKeyBinding()", key7, ACTION, "GetKeyBinding", "", (), "error"),
    ("Action.GetName(-1)", key7, ACTION, "GetName", "i", (-1,), "error"),
    ("Accessible.GetChildAtIndex()", frame, ACCESSIBLE, "GetChildAtIndex", "", (), "error"),
    ("Accessible.GetChildAtIndex(\"0\")", frame, ACCESSIBLE, "GetChildAtIndex", "s", ("0",), "error"),
    ("Accessible.GetChildAtIndex(9999)", frame, ACCESSIBLE, "GetChildAtIndex", "i", (9999,), None),
    ("Accessible.GetChildren(0) with one too many", frame, ACCESSIBLE, "GetChildren", "i", (0,), "error"),
    ("Application.GetLocale()", ROOT, APPLICATION, "GetLocale", "", (), "error"),
    ("Accessible.GetAccessibleId(\"x\") with one too many", key7, ACCESSIBLE, "GetAccessibleId", "s", ("x",), "error"),
    ("Get(Accessible, HelpText, 1) with one too many", key7, PROPERTIES, "Get", "ssi", (ACCESSIBLE, "HelpText", 1), "error"),
    ("Set(Application, Id) with no value", ROOT, PROPERTIES, "Set", "ss", (APPLICATION, "Id"), "error"),
    ("Accessible.NoSuchMethod()", key7, ACCESSIBLE, "NoSuchMethod", "", (), "error"),
    ("an interface no object has", key7, "org.example.Nothing", "GetExtents", "u", (0,), "error"),
    ("a call with no interface", key7, None, "GetExtents", "u", (0,), None),
    ("an object that does not exist", "/org/a11y/atspi/accessible/12345", ACCESSIBLE, "GetRole", "", (), "error"),
    ("a path that is no number", "/org/a11y/atspi/accessible/seven", PROPERTIES, "GetAll", "s", (ACCESSIBLE,), "error"),
    ("a path outside the tree", "/org/a11y/atspi/elsewhere", ACCESSIBLE, "GetRole", "", (), "error"),
    ("Introspect() on a key", key7, "org.freedesktop.DBus.Introspectable", "Introspect", "", (), "reply"),
    ("Introspect(\"x\") on a key", key7, "org.freedesktop.DBus.Introspectable", "Introspect", "s", ("x",), "error"),
    ("Cache.GetItems()", "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems", "", (), "reply"),
    ("Cache.GetItems(\"x\")", "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems", "s", ("x",), "error"),
    ("DeviceEventController.NotifyListenersSync()", "/org/a11y/atspi/registry/deviceeventcontroller",
     "org.a11y.atspi.DeviceEventController", "NotifyListenersSync", "", (), "error"),
]
for what, path, interface, member, signature, args, expected in MESSAGES:
    kind, detail = call(path, interface, member, signature, args)
    got = f"{kind} {detail if kind == 'error' else ''}".strip()
    answered = kind == "error" and not str(detail).startswith(("Message recipient disconnected", "Timeout"))
    answered = answered or kind == "reply"
    fault = playable()
    check(answered and (expected is None or kind == expected) and not fault,
          f"{what}: {got}" + (f"; {fault}" if fault else "; the program plays on"))
    if fault and app not in bus_daemon("ListNames"):
        die("the program ended")

# --- what the bridge advertises is answered, and the guard's tables are the bridge's ---------------
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
PEER = "org.freedesktop.DBus.Peer"
GUARD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "forms", "qt", "atspi_guard.cpp")


def guard_tables():
    """The guard's tables as its source writes them: {(interface, member, signature)} of the methods,
    {(interface, name, writable)} of the properties and {(member, signature)} of the Properties calls,
    each for the running Qt (a member marked Since68 only from Qt 6.8 on; one marked Never is
    answered though no bridge advertises it, and left out)."""
    text = open(GUARD, encoding="utf-8").read()
    names = dict(re.findall(r'constexpr char (k\w+)\[\] = "([^"]+)";', text))
    version = tuple(int(part) for part in value(ROOT, PROPERTIES, "Get", "ss", (APPLICATION, "Version")).split(".")[:2])

    def advertised(mark):
        return mark in ("", "Always") or (mark == "Since68" and version >= (6, 8))
    methods = {(names[interface], member, signature)
               for interface, member, signature, mark in re.findall(
                   r'\{(k\w+), "(\w+)", "(\w*)", -?\d+(?:, TAdvertised::(\w+))?\}', text)
               if advertised(mark)}
    properties = {(names[interface], name, writable == "true")
                  for interface, name, writable, mark in re.findall(
                      r'\{(k\w+), "(\w+)", (true|false)(?:, TAdvertised::(\w+))?\}', text)
                  if advertised(mark)}
    calls = set(re.findall(r'\{"(\w+)", "(\w+)"\}', text))
    return version, methods, properties, calls


def introspection(path):
    """What the bridge advertises for the object: {interface: ({(member, in-signature)}, {(property, writable)})}."""
    node = ElementTree.fromstring(value(path, INTROSPECTABLE, "Introspect"))
    advertised = {}
    for interface in node.iter("interface"):
        members = {(method.get("name"), "".join(arg.get("type") for arg in method.findall("arg")
                                                 if arg.get("direction", "in") == "in"))
                   for method in interface.findall("method")}
        properties = {(prop.get("name"), prop.get("access") == "readwrite") for prop in interface.findall("property")}
        advertised[interface.get("name")] = (members, properties)
    return advertised


def arguments(path, interface, member, signature):
    """Well-formed arguments of a call that leaves the object as it was."""
    if member == "SetExtents":
        return value(path, COMPONENT, "GetExtents", "u", (SCREEN,)) + (SCREEN,)
    if member == "SetPosition":
        return value(path, COMPONENT, "GetPosition", "u", (SCREEN,)) + (SCREEN,)
    if member == "SetSize":
        return value(path, COMPONENT, "GetSize")
    if member in ("Contains", "GetAccessibleAtPoint"):
        box = value(path, COMPONENT, "GetExtents", "u", (SCREEN,))
        return (box[0], box[1], SCREEN)
    return tuple({"i": 0, "u": 0, "s": "", "b": False}[code] for code in signature)


version, guard_methods, guard_properties, guard_calls = guard_tables()
known = {"Name", "Description", "Parent", "ChildCount"} <= {name for _, name, _ in guard_properties}
check(known and len(guard_methods) > 30 and guard_calls == {("Get", "ss"), ("Set", "ssv"), ("GetAll", "s")},
      f"the guard's tables read from its source: {len(guard_methods)} methods, {len(guard_properties)} properties, "
      f"the Properties calls {sorted(guard_calls)}, for Qt {version[0]}.{version[1]}")
notices = [path for path in items if value(path, ACCESSIBLE, "GetChildren")]
# The announcer's parts, each level down: the status line's notice, the notice's written line.
parts = [child for path in notices for _, child in value(path, ACCESSIBLE, "GetChildren")]
parts += [child for path in parts for _, child in value(path, ACCESSIBLE, "GetChildren")]
objects = [ROOT, frame] + items + parts
seen_methods, seen_properties, unanswered, wrong_all = set(), set(), [], []
for path in objects:
    name = "the application" if path == ROOT else name_of(path) or value(path, ACCESSIBLE, "GetRoleName")
    for interface, (members, properties) in introspection(path).items():
        for member, signature in sorted(members):
            if interface == PROPERTIES:
                seen_methods.add((interface, member, signature))
                continue
            seen_methods.add((interface, member, signature))
            if member == "DoAction" and path != keys["1"]:
                continue   # pressed on the key "1" alone, which the erase key undoes below
            kind, detail = call(path, interface, member, signature, arguments(path, interface, member, signature))
            # libdbus answers the Peer calls itself, with an error where the machine has no id.
            if kind != "reply" and not (interface == PEER and not str(detail).startswith("Timeout")):
                unanswered.append(f"{interface}.{member}({signature}) on {name}: {detail}")
        for prop, writable in sorted(properties):
            seen_properties.add((interface, prop, writable))
            kind, detail = call(path, PROPERTIES, "Get", "ss", (interface, prop))
            if kind == "reply" and writable:
                kind, detail = call(path, PROPERTIES, "Set", "ssv", (interface, prop, GLib.Variant("i", detail[0])))
            if kind != "reply":
                unanswered.append(f"{interface}.{prop} on {name}: {detail}")
        if properties:
            kind, detail = call(path, PROPERTIES, "GetAll", "s", (interface,))
            got = set(detail[0]) if kind == "reply" else detail
            if got != {prop for prop, _ in properties}:
                wrong_all.append(f"GetAll({interface}) on {name}: {got}")
call(keys["стереть"], ACTION, "DoAction", "i", (0,))
check(not unanswered, f"every advertised member of {len(objects)} objects answered well-formed: "
      + ("; ".join(unanswered[:8]) or "yes"))
check(not wrong_all, "GetAll gives each interface's advertised properties: " + ("; ".join(wrong_all[:4]) or "yes"))
seen_calls = {(member, signature) for interface, member, signature in seen_methods if interface == PROPERTIES}
seen_methods = {entry for entry in seen_methods if entry[0] != PROPERTIES}
check(seen_methods == guard_methods, f"the guard's methods are the bridge's: the bridge's alone "
      f"{sorted(seen_methods - guard_methods)}, the guard's alone {sorted(guard_methods - seen_methods)}")
check(seen_properties == guard_properties, f"the guard's properties are the bridge's: the bridge's alone "
      f"{sorted(seen_properties - guard_properties)}, the guard's alone {sorted(guard_properties - seen_properties)}")
check(seen_calls == guard_calls, f"the guard's Properties calls are the bridge's: {sorted(seen_calls)}")
fault = playable()
check(not fault, "after them the program plays on: " + (fault or "yes"))

# --- GetAll says what Get says: a client may read an object through GetAll alone -------------------
for path, name in zip(items, names):
    kind, result = call(path, PROPERTIES, "GetAll", "s", (ACCESSIBLE,))
    properties = result[0] if kind == "reply" else {}
    if not check(kind == "reply" and properties.get("Name") == name
                 and tuple(properties.get("Parent", ())) == (app, frame)
                 and properties.get("ChildCount") == value(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "ChildCount"))
                 and set(properties) == {prop for interface, prop, _ in guard_properties if interface == ACCESSIBLE},
                 f"GetAll(Accessible) of \"{name}\": {properties if kind == 'reply' else result}"):
        break
kind, result = call(key7, PROPERTIES, "GetAll", "s", (ACTION,))
check(kind == "reply" and result[0] == {"NActions": 1}, f"GetAll(Action) of key 7: {result}")
kind, result = call(ROOT, PROPERTIES, "GetAll", "s", (APPLICATION,))
check(kind == "reply" and result[0].get("ToolkitName") == "Qt" and {"Version", "Id"} <= set(result[0]),
      f"GetAll(Application) of the application: {result}")

# --- boxes relative to the window and to the parent: the screen's, less the window's corner --------
screen = value(key7, COMPONENT, "GetExtents", "u", (SCREEN,))
window = value(frame, COMPONENT, "GetExtents", "u", (SCREEN,))
check(value(frame, COMPONENT, "GetExtents", "u", (WINDOW,)) == (0, 0, window[2], window[3]),
      f"the window in its own coordinates starts at 0,0 and keeps its size {window[2]}x{window[3]}")
inside = (screen[0] - window[0], screen[1] - window[1], screen[2], screen[3])
middle = (inside[0] + inside[2] // 2, inside[1] + inside[3] // 2)
# The point GetAccessibleAtPoint is asked on the window is relative to the window's own window (the
# window), or to its parent (the application, at the screen's corner).
for coord, coord_name, frame_origin in ((WINDOW, "window", window[:2]), (PARENT, "parent", (0, 0))):
    extents = value(key7, COMPONENT, "GetExtents", "u", (coord,))
    position = value(key7, COMPONENT, "GetPosition", "u", (coord,))
    contains = (value(key7, COMPONENT, "Contains", "iiu", (middle[0], middle[1], coord)),
                value(key7, COMPONENT, "Contains", "iiu", (inside[0] - 1, inside[1], coord)))
    at = value(frame, COMPONENT, "GetAccessibleAtPoint", "iiu",
               (middle[0] + window[0] - frame_origin[0], middle[1] + window[1] - frame_origin[1], coord))
    check(extents == inside and position == inside[:2] and contains == (True, False) and tuple(at) == (app, key7),
          f"key 7 at screen {screen}, in {coord_name} coordinates: extents {extents}, position {position}, "
          f"contains its middle and not the pixel left of it {contains}, found at its middle {at[1] == key7}")
at = value(frame, COMPONENT, "GetAccessibleAtPoint", "iiu",
           (screen[0] + screen[2] // 2, screen[1] + screen[3] // 2, SCREEN))
check(tuple(at) == (app, key7), "key 7 found at its middle in screen coordinates")

# --- the registry restarts: the new one finds the program again --------------------------------------
if not check((app, ROOT) in registered_apps(), "the registry lists the program"):
    finish()
registry_pid = bus_daemon("GetConnectionUnixProcessID", REGISTRY)
os.kill(registry_pid, signal.SIGTERM)
started = time.monotonic()
if not wait_for(lambda: not bus_daemon("NameHasOwner", REGISTRY)):
    die(f"the registry (process {registry_pid}) did not end")
# The first call to the registry's name starts a new one; the program must then appear in it.
listed = wait_for(lambda: (app, ROOT) in registered_apps())
renewed = bus_daemon("GetConnectionUnixProcessID", REGISTRY) if listed else None
check(listed and renewed != registry_pid,
      f"a new registry (process {renewed}) lists the program {time.monotonic() - started:.1f}s after the old one ended")
window_again = wait_for(lambda: next((path for name, path in value(ROOT, ACCESSIBLE, "GetChildren")
                                      if name == app and value(path, ACCESSIBLE, "GetChildren")), None))
fault = playable() if window_again == frame else "the window is not found again"
check(not fault, "found again through the new registry, a key pressed through its action types: " + (fault or "yes"))

call(keys["Выход"], ACTION, "DoAction", "i", (0,))
finish()
