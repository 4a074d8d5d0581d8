"""Runs the command-line programs the media build needs, with errors that say what to install."""

import subprocess

PACKAGES = {"sox": "sox", "fluidsynth": "fluidsynth", "rsvg-convert": "librsvg2-bin"}


class ToolError(RuntimeError):
    pass


def run(args):
    """Runs args (a list, never through a shell); returns stdout; raises ToolError on failure."""
    try:
        result = subprocess.run(args, capture_output=True, text=True)
    except FileNotFoundError:
        pkg = PACKAGES.get(args[0], args[0])
        raise ToolError(f"{args[0]} is not installed (Debian package {pkg})")
    if result.returncode != 0:
        raise ToolError(f"{args[0]} failed ({' '.join(args)}): {result.stderr.strip()[-400:]}")
    return result.stdout
