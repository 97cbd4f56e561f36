"""The checks of a web test script: each one that fails is said at once and counted, and the
script's exit status says whether any did."""

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, flush=True)
    return condition


def outcome():
    """Says how the checks went; returns the exit status, 1 where any failed."""
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0
