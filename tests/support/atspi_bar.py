"""The running bar through AT-SPI, for the end-to-end tests: its windows by
title, their controls by accessible name, the strip's day items by name.
Needs the system's Python (GObject bindings of AT-SPI) and a bar started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the session bus of the caller.

As a module: set `atspi_bar.bar_pid` and use the functions.
As a command, for shell scripts (each waits up to a minute for what it needs):
  atspi_bar.py PID item DAY               "x y w h" of the strip's item of DAY ("3月15日")
  atspi_bar.py PID description DAY TEXT  waits until that item's description holds TEXT
  atspi_bar.py PID press TITLE NAME       the default action of a control (a button's click)
  atspi_bar.py PID focus TITLE NAME       the keyboard to a control, once it has it
  atspi_bar.py PID text TITLE NAME TEXT   a text field's contents replaced
A NAME is a control's whole name or its first word ("3月15日" for the item
"3月15日 火曜日 今日"); TITLE "pebbleCAL" is the bar's strip. The exit status
is 0 when done, 1 when the thing was not found in time.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PATIENCE = 60.0
bar_pid = 0


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, patience=PATIENCE):
    """The condition's first true value, or None after `patience` seconds."""
    deadline = time.monotonic() + patience
    while True:
        pump()
        try:
            value = condition()
        except GLib.Error:  # an object went away while it was read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(0.05)


def children(acc):
    return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]


def descendants(acc, role=None):
    out = []
    for child in children(acc):
        if child is None:
            continue
        if role is None or child.get_role() == role:
            out.append(child)
        out.extend(descendants(child, role))
    return out


def bar_app():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == bar_pid:
            app.clear_cache()
            return app
    return None


def windows(title):
    """The bar's shown windows called `title`."""
    app = bar_app()
    if app is None:
        return []
    return [w for w in children(app)
            if w is not None and w.get_name() == title and w.get_state_set().contains(Atspi.StateType.SHOWING)]


def window(title):
    shown = windows(title)
    return shown[0] if shown else None


def active(acc):
    """The window has the keyboard: keys typed now go to it."""
    return acc is not None and acc.get_state_set().contains(Atspi.StateType.ACTIVE)


def has_focus(acc):
    return acc is not None and acc.get_state_set().contains(Atspi.StateType.FOCUSED)


def strip():
    """The bar's strip (a message box is called "pebbleCAL" too)."""
    for bar in windows("pebbleCAL"):
        found = descendants(bar, Atspi.Role.TOOL_BAR)
        if found:
            return found[0]
    return None


def items():
    s = strip()
    return children(s) if s is not None else []


def item_named(prefix):
    for item in items():
        if item is not None and item.get_name().startswith(prefix):
            return item
    return None


def called(acc, name):
    """The name is `name`, or starts with it as its first word."""
    full = acc.get_name()
    return full == name or full.startswith(name + " ")


def control(title, name, interface="Action"):
    """The control called `name` in the window called `title` (the strip's
    item for "pebbleCAL") that has the AT-SPI interface: a group box named
    like the field in it has none."""
    found = items() if title == "pebbleCAL" else descendants(window(title)) if window(title) else []
    return next((acc for acc in found
                 if acc is not None and called(acc, name) and interface in acc.get_interfaces()), None)


def extents(acc):
    box = Atspi.Component.get_extents(acc, Atspi.CoordType.SCREEN)
    return f"{box.x} {box.y} {box.width} {box.height}"


def press(acc):
    Atspi.Action.do_action(acc, 0)
    return True


def give_focus(acc):
    """The keyboard on the control (or on the field inside a combo box)."""
    Atspi.Component.grab_focus(acc)
    return has_focus(acc) or any(has_focus(d) for d in descendants(acc))


def set_text(acc, text):
    Atspi.EditableText.set_text_contents(acc, text)
    return Atspi.Text.get_text(acc, 0, -1) == text


def main(argv):
    global bar_pid
    bar_pid = int(argv[1])
    command, args = argv[2], argv[3:]
    if command == "item":
        result = wait_for(lambda: control("pebbleCAL", args[0], "Component")
                          and extents(control("pebbleCAL", args[0], "Component")))
    elif command == "description":
        result = wait_for(lambda: control("pebbleCAL", args[0], "Component")
                          and args[1] in control("pebbleCAL", args[0], "Component").get_description())
    elif command == "press":
        result = wait_for(lambda: control(*args) and press(control(*args)))
    elif command == "focus":
        result = wait_for(lambda: control(*args, "Component") and give_focus(control(*args, "Component")))
    elif command == "text":
        result = wait_for(lambda: control(*args[:2], "EditableText")
                          and set_text(control(*args[:2], "EditableText"), args[2]))
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    if result is None:
        print(f"atspi_bar: {command} {' '.join(args)}: not found", file=sys.stderr)
        return 1
    if isinstance(result, str):
        print(result)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
