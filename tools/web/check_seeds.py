"""The results of a CMake configure's checks, kept to seed the next configure.

SDL's configure makes 318 checks and libzip's 114, each an emcc compile and
link of about a second; together they are most of a cold build of the web
libraries. Their results depend only on the library's source and options,
on its dependencies and on emscripten, all pinned to Debian's versions. So
they are kept in tools/web/check-seeds/NAME.cmake, made by a full configure
(build-deps.py --refresh-seeds), and handed to later configures with -C: a
check whose result is already set is not made again. Each file names the key
of what it was made from, and is used only while that key is the library's:
a new Debian version, another option or another emscripten makes the full
checks run again (and build-deps.py says the seeds are stale).
"""

import hashlib
import json
import re
from pathlib import Path

SEEDS = Path(__file__).resolve().parent / "check-seeds"

# Cache entries a check writes: INTERNAL entries that are not CMake's own
# bookkeeping, with values that name no path of this machine.
_ENTRY = re.compile(r"^([A-Za-z][A-Za-z0-9_]*):INTERNAL=(.*)$")
_NOT_CHECKS = re.compile(r"^(CMAKE_|FIND_PACKAGE_MESSAGE_DETAILS_|PKG_CONFIG_|_)|-ADVANCED$")


def check_key(package, version, options, cflags, toolchain, dependencies):
    """What the checks' results depend on; `dependencies` maps each library it
    is built against to its own check key."""
    what = {
        "package": package,
        "version": version,
        "options": list(options),
        "cflags": cflags,
        "toolchain": toolchain,
        "dependencies": dependencies,
    }
    return hashlib.sha256(json.dumps(what, sort_keys=True).encode()).hexdigest()


def seed_path(name):
    return SEEDS / f"{name}.cmake"


def usable_seed(name, key):
    """The seed file of that library when it was made for `key`, else None."""
    path = seed_path(name)
    try:
        first = path.read_text().splitlines()[0]
    except (OSError, IndexError):
        return None
    return path if first == f"# key: {key}" else None


def check_results(cache: Path):
    """The checks' results in a configured build folder's CMakeCache.txt."""
    results = {}
    for line in cache.read_text().splitlines():
        entry = _ENTRY.match(line)
        if entry and not _NOT_CHECKS.search(entry[1]) and "/" not in entry[2]:
            results[entry[1]] = entry[2]
    return results


def write_seed(name, key, description, results):
    lines = [
        f"# key: {key}",
        f"# The configure checks' results of {description}, written by",
        "# tools/web/build-deps.py --refresh-seeds (see check_seeds.py).",
    ]
    for variable, value in sorted(results.items()):
        quoted = value.replace("\\", "\\\\").replace('"', '\\"')
        lines.append(f'set({variable} "{quoted}" CACHE INTERNAL "")')
    SEEDS.mkdir(exist_ok=True)
    seed_path(name).write_text("\n".join(lines) + "\n")
