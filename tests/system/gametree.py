"""The game's window on the accessibility bus, as the system tests' AT-SPI clients read it."""

import pyatspi


def find_window():
    """The game's window, found by its title (the name a screen reader's user hears), or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        for n in range(app.childCount if app is not None else 0):
            frame = app.getChildAtIndex(n)
            if frame is not None and frame.name.startswith("QUORBIN - "):
                return frame
    return None


def walk(node):
    """The node and every object below it, depth first."""
    yield node
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)
