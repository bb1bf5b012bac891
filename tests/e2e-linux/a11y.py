"""Reads a program's windows through the accessibility bus, as a screen
reader does, and prints one line per object for the test scripts:

  window=2<TAB>title=Ombrelix<TAB>depth=1<TAB>role=text<TAB>name=Amount<TAB>
  text=0.00<TAB>sel=0,4<TAB>states=editable,focused,...<TAB>rect=x,y,w,h

window counts the program's top-level windows from 0; title is that window's
name. Tabs and line ends inside texts are written as \\t and \\n.

  a11y.py dump PID        every object in the shown windows of the program
                          with that process id
  a11y.py apps            the programs on the bus: pid and name
  a11y.py watch PID       runs until killed: prints "ready", then for every
                          focus change in that program "event=focus" and
                          the focused object; when it is a menu's item,
                          "in=menu"
                          comes before the object and the menu's items
                          follow, one line each, with
                          "item=N" (its place in the menu, from 0); for
                          every change of the focused object's name or
                          value (what a screen reader presents of a change)
                          "event=name" or "event=value" and the object
  a11y.py act PID NAME ACTION
                          does the action named ACTION of the program's
                          object named NAME (the first found), as a screen
                          reader does; exits 4 when there is none

A pop-up menu is no child of the program's object (nor of its windows): a
screen reader learns of it when one of its items takes the focus, which is
what watch reports.

Run it with the system's interpreter, which has pyatspi. Exits 3 when no
program with that id is on the bus (yet).
"""
import sys

import pyatspi


def clean(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def describe(node):
    # States come from the program each time, not from the bus's cache,
    # which misses changes the program does not announce (a check mark).
    node.clear_cache()
    fields = [("role", node.getRoleName()), ("name", node.name or "")]
    try:
        text = node.queryText()
    except NotImplementedError:
        text = None
    if text is not None:
        fields.append(("text", text.getText(0, -1)))
        if text.getNSelections() > 0:
            start, end = text.getSelection(0)
        else:
            start = end = text.caretOffset
        fields.append(("sel", f"{start},{end}"))
    states = sorted(pyatspi.stateToString(s).replace(" ", "-")
                    for s in node.getState().getStates())
    fields.append(("states", ",".join(states)))
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        fields.append(("rect", f"{box.x},{box.y},{box.width},{box.height}"))
    except NotImplementedError:
        pass
    try:
        value = node.queryValue()
        fields.append(("value", f"{value.currentValue:g}"))
    except NotImplementedError:
        pass
    return fields


# An object can go away while it is read (a menu closing): it and what is
# below it are left out.
def walk(node, depth, prefix, out):
    try:
        fields = describe(node)
        children = [child for child in node if child is not None]
    except Exception:  # pylint: disable=broad-except
        return
    out.append(prefix + [("depth", str(depth))] + fields)
    for child in children:
        walk(child, depth + 1, prefix, out)


def find_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def line(fields):
    return "\t".join(f"{key}={clean(value)}" for key, value in fields)


def watch(pid):
    def on_focus(event):
        if not event.detail1:
            return
        node = event.source
        try:
            if node.get_process_id() != pid:
                return
            parent = node.parent
            in_menu = parent is not None and parent.getRoleName() in ("menu", "popup menu")
            where = [("in", "menu")] if in_menu else []
            lines = [line([("event", "focus")] + where + describe(node))]
            if in_menu:
                for index, item in enumerate(parent):
                    lines.append(line([("item", str(index))] + describe(item)))
        except Exception:  # pylint: disable=broad-except
            return
        print("\n".join(lines), flush=True)

    def on_change(event):
        node = event.source
        try:
            if node.get_process_id() != pid or not node.getState().contains(pyatspi.STATE_FOCUSED):
                return
            kind = "name" if event.type.endswith("accessible-name") else "value"
            print(line([("event", kind)] + describe(node)), flush=True)
        except Exception:  # pylint: disable=broad-except
            return

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name",
                                           "object:property-change:accessible-value")
    print("ready", flush=True)
    pyatspi.Registry.start()


def find_named(node, name):
    try:
        if node.name == name:
            return node
        for child in node:
            if child is not None:
                found = find_named(child, name)
                if found is not None:
                    return found
    except Exception:  # pylint: disable=broad-except
        pass
    return None


def act(pid, name, action):
    app = find_app(pid)
    node = find_named(app, name) if app is not None else None
    if node is None:
        return 4
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return 4
    for index in range(actions.nActions):
        if actions.getName(index) == action:
            actions.doAction(index)
            return 0
    return 4


def main(argv):
    if len(argv) == 2 and argv[1] == "apps":
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                print(f"pid={app.get_process_id()}\tname={clean(app.name or '')}")
        return 0
    if len(argv) == 5 and argv[1] == "act":
        return act(int(argv[2]), argv[3], argv[4])
    if len(argv) == 3 and argv[1] == "watch":
        watch(int(argv[2]))
        return 0
    if len(argv) != 3 or argv[1] != "dump":
        print(__doc__, file=sys.stderr)
        return 2
    app = find_app(int(argv[2]))
    if app is None:
        return 3
    out = []
    # A hidden window stays among the program's objects; a screen reader
    # passes it over, and so does this.
    for index, window in enumerate(app):
        try:
            showing = window is not None and window.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:  # pylint: disable=broad-except
            showing = False
        if showing:
            walk(window, 0, [("window", str(index)), ("title", window.name or "")], out)
    for fields in out:
        print(line(fields))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
