"""Process pools where the system gives them. Where it cannot (a container without a writable
/dev/shm has no semaphores for them) the caller is told once, in one line, and works on alone."""

import sys
import multiprocessing

_refused = None  # why the system gave no pool, once it has refused one


def open_pool(processes):
    """A multiprocessing pool of `processes`, or None: then run the jobs in this process."""
    global _refused
    if _refused is None:
        try:
            return multiprocessing.Pool(processes)
        except (OSError, ImportError) as e:
            _refused = f"{e.__class__.__name__}: {e}"
            print(f"content: no process pool here ({_refused}; is /dev/shm writable?), "
                  "working on one core", file=sys.stderr)
    return None
