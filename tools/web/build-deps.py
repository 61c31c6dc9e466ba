#!/usr/bin/python3
"""Builds the libraries of the browser build from Debian bookworm's source packages.

Each library is fetched with apt-get source (debian_sources.py), unpacked with
Debian's patches and built with emscripten as a static, single-threaded wasm
library (recipes.py) into build/web-deps/prefix: include/, lib/, lib/pkgconfig/,
lib/cmake/. A stamp per library records the source version and the recipe it
was built with; a run whose stamps all match does nothing and needs no network.

The results of the slowest configures' checks are seeded from
tools/web/check-seeds (see check_seeds.py); --refresh-seeds [NAME...] builds
those libraries (all that have seeds, without names) with every check run
and writes their seeds anew.

Usage: tools/web/build-deps.py [--jobs N] [--refresh-seeds [NAME...]]
"""

import argparse
import ast
import hashlib
import inspect
import json
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait
from pathlib import Path

from check_seeds import check_key, seed_path, usable_seed
from debian_sources import DebianSources, DownloadError, upstream_tarball
from recipes import CFLAGS, LIBRARIES, OUT, PREFIX, Build, BuildError, Library, write_own_files

# Where Debian's node packages keep their modules: emscripten's optimizer
# needs acorn from there, which a node from elsewhere does not search.
NODE_MODULE_FOLDERS = (Path("/usr/share/nodejs"), Path("/usr/lib/nodejs"))


def recipe_key(library: Library, version: str, keys: dict, toolchain: str):
    """What a stamp must match: the source version, the recipe, the compiler
    and the keys of the libraries it was built against."""
    recipe = {
        "package": library.package,
        "version": version,
        "options": library.options,
        "pkgconfig": [file.text(version) for file in library.pkgconfig],
        "files": library.files,
        "cflags": CFLAGS,
        "prefix": str(PREFIX),
        # What the build step does, not how its source is laid out or commented.
        "build": ast.dump(ast.parse(inspect.getsource(library.build))),
        "toolchain": toolchain,
        "after": {name: keys[name] for name in library.after},
    }
    return hashlib.sha256(json.dumps(recipe, sort_keys=True).encode()).hexdigest()


def build_environment():
    env = dict(os.environ)
    folder = next(
        (folder for folder in NODE_MODULE_FOLDERS if (folder / "acorn" / "package.json").exists()),
        None,
    )
    if folder is None:
        raise BuildError(
            "emscripten's optimizer needs node's acorn module (Debian package node-acorn); "
            f"it is in none of {', '.join(map(str, NODE_MODULE_FOLDERS))}"
        )
    env["NODE_PATH"] = os.pathsep.join(filter(None, [str(folder), env.get("NODE_PATH")]))
    # pkg-config answers from the prefix only, never with the machine's libraries.
    env["EM_PKG_CONFIG_PATH"] = str(PREFIX / "lib" / "pkgconfig")
    # Emscripten checks its tools on every call, as it cannot note in its
    # read-only cache that it did; main checks them once.
    env["EMCC_SKIP_SANITY_CHECK"] = "1"
    # Emscripten's commands run "python3" from PATH, which may be a wrapper
    # (pyenv's shims cost a second a call, and SDL's configure makes 318).
    env["EMSDK_PYTHON"] = "/usr/bin/python3"
    return env


TOOLS = ("emcc", "emcmake", "emconfigure", "cmake", "ninja", "make", "cc", "tclsh",
         "dpkg-source", "apt-get", "pkg-config")  # fmt: skip


def require_tools():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        raise BuildError(
            f"missing tools: {' '.join(missing)} (./x web-probe installs them with apt-get)"
        )


def emscripten_version(env):
    check = subprocess.run(
        ["emcc", "--check"],
        capture_output=True,
        text=True,
        env=dict(env, EMCC_SKIP_SANITY_CHECK="0"),
    )
    if check.returncode != 0:
        raise BuildError("emscripten does not work here:\n" + check.stderr.strip())
    version = subprocess.run(["emcc", "--version"], capture_output=True, text=True, env=env)
    return version.stdout.splitlines()[0]


def stamp_path(library: Library):
    return OUT / "stamps" / f"{library.name}.json"


def read_stamp(library: Library):
    try:
        return json.loads(stamp_path(library).read_text())
    except (OSError, ValueError):
        return None


def remove_installed(stamp):
    """Takes a library's files of an earlier build out of the prefix, so that
    nothing it no longer installs stays behind."""
    for name in stamp.get("files", []):
        (PREFIX / name).unlink(missing_ok=True)


def merge_into_prefix(build: Build):
    staged = build.staged_prefix
    if not staged.is_dir():
        raise BuildError(f"{build.library.name} installed nothing under {PREFIX}")
    files = []
    for path in sorted(staged.rglob("*")):
        if path.is_dir():
            continue
        name = path.relative_to(staged)
        (PREFIX / name).parent.mkdir(parents=True, exist_ok=True)
        os.replace(path, PREFIX / name)
        files.append(str(name))
    return files


def build_library(library: Library, sources: DebianSources, keys, toolchain, jobs, env, refresh):
    """Builds one library unless its stamp says it is built (or its check
    seeds are to be made anew). Returns its key, its stamp and whether it was
    built now. `keys` holds the stamps of the libraries built before."""
    stamp = read_stamp(library)
    stamp_keys = {name: keys[name]["key"] for name in library.after}
    if (
        not refresh
        and stamp
        and "check_key" in stamp
        and stamp.get("key") == recipe_key(library, stamp["version"], stamp_keys, toolchain)
    ):
        return stamp, False
    if stamp:
        remove_installed(stamp)
    stamp_path(library).unlink(missing_ok=True)
    started = time.monotonic()
    print(f"web-deps: {library.name}: fetching {library.package}", flush=True)
    version, dsc, debian_changes = sources.download(
        library.package, OUT / "downloads" / library.package
    )
    fetched = time.monotonic()
    source = OUT / "src" / library.name
    checks = check_key(
        library.package,
        version,
        library.options,
        CFLAGS,
        toolchain,
        {name: keys[name]["check_key"] for name in library.after},
    )
    seed = None if refresh else usable_seed(library.name, checks)
    if not refresh and seed is None and seed_path(library.name).exists():
        print(
            f"web-deps: {library.name}: its check seeds were made for another version or "
            "recipe; every check runs (build-deps.py --refresh-seeds makes new ones)",
            flush=True,
        )
    build = Build(library, version, source, jobs, env, checks, seed, refresh)
    for folder in (source, build.work, build.stage):
        shutil.rmtree(folder, ignore_errors=True)
    build.work.mkdir(parents=True)
    source.parent.mkdir(parents=True, exist_ok=True)
    build.log.parent.mkdir(parents=True, exist_ok=True)
    build.log.write_text(f"{library.package} {version}\n")
    print(f"web-deps: {library.name}: building {version} (log: {build.log})", flush=True)
    if debian_changes:
        build.run(["dpkg-source", "--no-copy", "-x", dsc, source], cwd=dsc.parent)
    else:
        source.mkdir()
        tarball = dsc.parent / upstream_tarball(dsc.read_text(errors="replace"))
        build.run(["tar", "-xf", tarball, "--strip-components=1", "-C", source])
    library.build(build)
    write_own_files(build)
    stamp = {
        "version": version,
        "debian_changes": debian_changes,
        "key": recipe_key(library, version, stamp_keys, toolchain),
        "check_key": checks,
        "seeded": seed is not None,
        "fetch_seconds": round(fetched - started, 1),
        "build_seconds": round(time.monotonic() - fetched, 1),
        "jobs": jobs,
        "files": merge_into_prefix(build),
    }
    shutil.rmtree(build.stage)
    stamp_path(library).parent.mkdir(exist_ok=True)
    stamp_path(library).write_text(json.dumps(stamp, indent=1) + "\n")
    return stamp, True


def report(rows):
    print(
        f"\n{'library':<14} {'Debian version':<26} {'fetch':>7} {'build':>8} {'checks':>7}"
        "  static libraries"
    )
    fetching = building = 0.0
    for library, stamp, built in rows:
        if built:
            fetching += stamp["fetch_seconds"]
            building += stamp["build_seconds"]
        seeded = " seeded" if stamp.get("seeded") else ""
        times = f"{stamp['fetch_seconds']:6.1f}s {stamp['build_seconds']:7.1f}s{seeded:>7}"
        sizes = ", ".join(
            f"{product} {(PREFIX / 'lib' / product).stat().st_size / 1024:.0f} KiB"
            for product in library.products
            if (PREFIX / "lib" / product).exists()
        )
        state = "" if built else " (reused)"
        print(
            f"{library.name:<14} {stamp['version']:<26} {times}  {sizes or 'headers only'}{state}"
        )
    print(
        f"built now: {sum(built for _, _, built in rows)} of {len(rows)} libraries, "
        f"{fetching:.1f} s fetching and {building:.1f} s building, two at a time; "
        f"prefix: {PREFIX}"
    )


def build_all(sources, toolchain, jobs, env, refresh):
    """Builds every library once those it is built against are built, two at a
    time: a configure runs its checks one after the other (SDL's take minutes),
    and a second library keeps another core busy meanwhile."""
    keys, rows, failures = {}, {}, []
    waiting = list(LIBRARIES)
    with ThreadPoolExecutor(max_workers=2) as pool:
        running = {}
        while True:
            ready = [library for library in waiting if all(name in keys for name in library.after)]
            for library in ready[: 2 - len(running)]:
                waiting.remove(library)
                future = pool.submit(
                    build_library,
                    library,
                    sources,
                    dict(keys),
                    toolchain,
                    jobs,
                    env,
                    library.name in refresh,
                )
                running[future] = library
            if not running:
                break
            done, _ = wait(running, return_when=FIRST_COMPLETED)
            for future in done:
                library = running.pop(future)
                try:
                    stamp, built = future.result()
                    keys[library.name] = stamp
                    rows[library.name] = (library, stamp, built)
                except (BuildError, DownloadError) as error:
                    failures.append(f"{library.name}: {error}")
    if failures or waiting:
        unbuilt = ", ".join(library.name for library in waiting)
        raise BuildError("\n".join(failures + ([f"not built: {unbuilt}"] if unbuilt else [])))
    return [rows[library.name] for library in LIBRARIES]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "--jobs",
        type=int,
        default=len(os.sched_getaffinity(0)),
        help="parallel compile jobs per library (default: the cores this process may use)",
    )
    parser.add_argument(
        "--refresh-seeds",
        nargs="*",
        metavar="NAME",
        help="build these libraries (default: those with seeds) with every check and keep "
        "their results in tools/web/check-seeds",
    )
    arguments = parser.parse_args()
    jobs = arguments.jobs
    refresh = set()
    if arguments.refresh_seeds is not None:
        names = {library.name for library in LIBRARIES}
        refresh = set(arguments.refresh_seeds) or {
            name for name in names if seed_path(name).exists()
        }
        if refresh - names:
            parser.error(f"no such library: {' '.join(sorted(refresh - names))}")
    started = time.monotonic()
    try:
        require_tools()
        env = build_environment()
        toolchain = emscripten_version(env)
        rows = build_all(DebianSources(OUT / "apt"), toolchain, jobs, env, refresh)
    except (BuildError, DownloadError) as error:
        print(f"web-deps: {error}", file=sys.stderr)
        return 1
    report(rows)
    print(f"web-deps: done in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
