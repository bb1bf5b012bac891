"""Runs Orca in a test desktop of its own, its debug log written line by
line.

  orca_run.py LOG ORCA-ARGUMENTS...

Orca opens its --debug-file with Python's default buffering, so the last
utterances stay in the buffer until more follow; a test that waits for
what was just spoken needs every line as soon as it is written. Orca's
launcher also refuses to start while any other Orca of the same user runs,
anywhere: this one talks to its own session bus only, so an Orca in another
desktop (another test's, the user's own) is no concern, and none is ever
stopped. Run it with the system's interpreter, which has Orca's modules.
"""
import builtins
import runpy
import sys

log = sys.argv[1]
system_open = builtins.open


def open_line_by_line(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return system_open(file, mode, *args, **kwargs)


builtins.open = open_line_by_line
sys.argv = ["orca"] + sys.argv[2:]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
main = launcher["main"]
main.__globals__["otherOrcas"] = lambda: []
sys.exit(main())
