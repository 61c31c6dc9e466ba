#!/usr/bin/python3
"""Builds the libraries of the browser build from Debian bookworm's source packages.

Each library is fetched with apt-get source (through apt state of its own under
build/web-deps/apt, so the machine's package lists stay as they are), unpacked with
Debian's patches and built with emscripten as a static, single-threaded wasm library
into build/web-deps/prefix (include/, lib/, lib/pkgconfig/, lib/cmake/). A stamp per
library records the source version and the recipe it was built with; a run whose
stamps all match does nothing and needs no network.

Usage: tools/web/build-deps.py [--jobs N]
"""

import argparse
import functools
import hashlib
import inspect
import json
import os
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "build" / "web-deps"
PREFIX = OUT / "prefix"
RELEASE = "bookworm"

# Debian builds these libraries with -O2 and no NDEBUG; so do we, so that the
# browser runs the code the desktop runs (Chipmunk's own release flags would
# add -ffast-math, which changes the physics' rounding).
CFLAGS = "-O2"

# Where Debian's node packages keep their modules: emscripten's optimizer
# needs acorn from there, which a node from elsewhere does not search.
NODE_MODULE_FOLDERS = (Path("/usr/share/nodejs"), Path("/usr/lib/nodejs"))


class BuildError(Exception):
    pass


@dataclass(frozen=True)
class PkgConfigFile:
    """A pkg-config file the library's own install does not write, or writes
    wrong for a static wasm build; the build describes every library through
    pkg-config as the desktop build finds Debian's."""

    name: str
    description: str
    libs: str
    libs_private: str = ""
    requires: str = ""
    requires_private: str = ""
    cflags: str = "-I${includedir}"

    def text(self, version):
        fields = {
            "Name": self.name, "Description": self.description, "Version": version,
            "Requires": self.requires, "Requires.private": self.requires_private,
            "Libs": f"-L${{libdir}} {self.libs}", "Libs.private": self.libs_private,
            "Cflags": self.cflags,
        }  # fmt: skip
        return (f"prefix={PREFIX}\nlibdir=${{prefix}}/lib\nincludedir=${{prefix}}/include\n\n"
                + "".join(f"{key}: {value}\n" for key, value in fields.items() if value))  # fmt: skip


@dataclass(frozen=True)
class Library:
    name: str
    package: str
    build: Callable[["Build"], None]
    options: tuple[str, ...] = ()
    after: tuple[str, ...] = ()
    products: tuple[str, ...] = ()
    pkgconfig: tuple[PkgConfigFile, ...] = ()
    files: tuple[tuple[str, str], ...] = ()  # (path in the prefix, text) beside its install


def run(command, log, cwd=None, env=None):
    """Runs one build step with its output appended to the library's log."""
    with open(log, "a") as out:
        out.write(f"\n$ {' '.join(str(part) for part in command)}\n")
        out.flush()
        status = subprocess.run(
            [str(part) for part in command],
            cwd=cwd,
            env=env,
            stdout=out,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
        ).returncode
    if status != 0:
        tail = Path(log).read_text(errors="replace").splitlines()[-25:]
        raise BuildError(
            f"{Path(command[0]).name} failed with status {status}; the last lines of {log}:\n"
            + "\n".join(tail)
        )


class DebianSources:
    """apt-get source with apt state of its own: the deb-src twins of the
    machine's bookworm entries, so the same mirror and keys are used."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.updated = False

    def options(self):
        state = self.folder
        return [
            "-o", f"Dir::Etc::sourcelist={state / 'sources.list'}",
            "-o", f"Dir::Etc::sourceparts={state / 'sources.list.d'}",
            "-o", f"Dir::State={state / 'state'}",
            "-o", f"Dir::Cache={state / 'cache'}",
        ]  # fmt: skip

    def write_source_lists(self):
        one_line, deb822 = machine_bookworm_sources()
        if not one_line and not deb822:
            raise BuildError(
                f"no apt source for Debian {RELEASE} in /etc/apt: the web libraries are "
                f"built from {RELEASE}'s source packages"
            )
        (self.folder / "sources.list.d").mkdir(parents=True, exist_ok=True)
        for part in ("state/lists/partial", "cache/archives/partial"):
            (self.folder / part).mkdir(parents=True, exist_ok=True)
        (self.folder / "sources.list").write_text("".join(line + "\n" for line in one_line))
        (self.folder / "sources.list.d" / "bookworm-src.sources").write_text(
            "\n".join(deb822)
        )

    def update(self):
        if self.updated:
            return
        self.write_source_lists()
        print(f"web-deps: reading {RELEASE}'s source lists", flush=True)
        result = subprocess.run(
            ["apt-get", *self.options(), "-q", "update"],
            capture_output=True,
            text=True,
            stdin=subprocess.DEVNULL,
        )
        if result.returncode != 0:
            raise BuildError(
                "could not download Debian's source lists (apt-get update):\n"
                + apt_errors(result)
            )
        self.updated = True

    def versions(self, package):
        """The package's versions in the lists, newest first."""
        result = subprocess.run(
            ["apt-cache", *self.options(), "showsrc", "--only-source", package],
            capture_output=True,
            text=True,
        )
        found = {
            line.split(":", 1)[1].strip()
            for line in result.stdout.splitlines()
            if line.startswith("Version:")
        }
        if not found:
            raise BuildError(f"Debian's {RELEASE} source lists have no package {package}")
        return sorted(found, key=functools.cmp_to_key(compare_versions), reverse=True)

    def download(self, package, into: Path):
        """Downloads the newest version that the mirror serves; apt checks each
        file against the signed lists. Returns the version and its .dsc."""
        self.update()
        into.mkdir(parents=True, exist_ok=True)
        refusals = []
        for version in self.versions(package):
            result = subprocess.run(
                ["apt-get", *self.options(), "-q", "source", "--download-only",
                 f"{package}={version}"],
                cwd=into, capture_output=True, text=True, stdin=subprocess.DEVNULL,
            )  # fmt: skip
            if result.returncode == 0:
                if refusals:
                    print(f"web-deps: {package}: using {version}; newer versions could "
                          f"not be downloaded:\n" + "\n".join(refusals), flush=True)  # fmt: skip
                return version, into / dsc_name(package, version)
            refusals.append(f"  {version}: {apt_errors(result)}")
        raise BuildError(f"could not download the source of {package}:\n" + "\n".join(refusals))


def apt_errors(result):
    lines = [line for line in (result.stderr + result.stdout).splitlines() if line.startswith("E:")]
    return "\n".join(lines) or result.stderr.strip() or f"status {result.returncode}"


def compare_versions(a, b):
    if a == b:
        return 0
    lower = subprocess.run(["dpkg", "--compare-versions", a, "lt", b]).returncode == 0
    return -1 if lower else 1


def dsc_name(package, version):
    upstream = version.split(":", 1)[-1]
    return f"{package}_{upstream}.dsc"


ONE_LINE_ENTRY = re.compile(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)(.*)$")


def machine_bookworm_sources():
    """The deb-src twins of the machine's deb entries for the release, in both
    of apt's formats: one-line entries and deb822 stanzas."""
    suites = {RELEASE, f"{RELEASE}-updates", f"{RELEASE}-security"}
    apt = Path("/etc/apt")
    one_line = []
    for path in [apt / "sources.list", *sorted((apt / "sources.list.d").glob("*.list"))]:
        if not path.is_file():
            continue
        for line in path.read_text().splitlines():
            entry = ONE_LINE_ENTRY.match(line.split("#", 1)[0].strip())
            if entry and entry.group(3) in suites:
                one_line.append("deb-src " + line.split("#", 1)[0].strip()[len("deb") :].strip())
    deb822 = []
    for path in sorted((apt / "sources.list.d").glob("*.sources")):
        for stanza in path.read_text().split("\n\n"):
            fields = parse_deb822(stanza)
            if "deb" not in fields.get("Types", "").split():
                continue
            if fields.get("Enabled", "yes").lower() == "no":
                continue
            kept = [suite for suite in fields.get("Suites", "").split() if suite in suites]
            if not kept:
                continue
            fields["Types"] = "deb-src"
            fields["Suites"] = " ".join(kept)
            deb822.append("".join(f"{key}: {value}\n" for key, value in fields.items()))
    return one_line, deb822


def parse_deb822(stanza):
    fields = {}
    key = None
    for line in stanza.splitlines():
        if line.startswith("#") or not line.strip():
            continue
        if line[0].isspace() and key:
            fields[key] += "\n" + line
        else:
            key, _, value = line.partition(":")
            key = key.strip()
            fields[key] = value.strip()
    return fields


class Build:
    """One library's build: its source, build folder, log and staging folder,
    and the environment every step runs in. Steps install into the staging
    folder (DESTDIR), from which the files move into the prefix once the whole
    build has succeeded."""

    def __init__(self, library: Library, version: str, source: Path, jobs: int, env):
        self.library = library
        self.version = version
        self.source = source
        self.work = OUT / "work" / library.name
        self.stage = OUT / "stage" / library.name
        self.log = OUT / "logs" / f"{library.name}.log"
        self.jobs = jobs
        self.env = dict(env, DESTDIR=str(self.stage))

    def run(self, command, cwd=None, env=None):
        run(command, self.log, cwd=cwd or self.work, env=env or self.env)

    @property
    def staged_prefix(self):
        return self.stage / PREFIX.relative_to("/")


def cmake_install(build: Build):
    build.run([
        "emcmake", "cmake", "-S", build.source, "-B", build.work, "-G", "Ninja",
        # The flags of the build type "None" do not reach the configure checks,
        # which then link without optimising: a third faster, and SDL alone
        # runs 318 of them.
        "-DCMAKE_BUILD_TYPE=None",
        f"-DCMAKE_C_FLAGS_NONE={CFLAGS}", f"-DCMAKE_CXX_FLAGS_NONE={CFLAGS}",
        # Checks that run a program (type sizes) run it in node. Emscripten's
        # default passes node a flag node 20 refuses, and node 18 and later
        # would load the wasm with fetch, which cannot read files.
        f"-DCMAKE_CROSSCOMPILING_EMULATOR={shutil.which('node')};--no-experimental-fetch",
        f"-DCMAKE_INSTALL_PREFIX={PREFIX}", "-DCMAKE_INSTALL_LIBDIR=lib",
        # Emscripten's toolchain looks for packages under its roots only.
        f"-DCMAKE_FIND_ROOT_PATH={PREFIX}",
        "-DBUILD_SHARED_LIBS=OFF", "-DCMAKE_POSITION_INDEPENDENT_CODE=OFF",
        *build.library.options,
    ])  # fmt: skip
    build.run(["cmake", "--build", build.work, "-j", str(build.jobs)])
    build.run(["cmake", "--install", build.work])


def configure_install(build: Build):
    env = dict(build.env, CFLAGS=CFLAGS)
    build.run(["emconfigure", build.source / "configure", f"--prefix={PREFIX}",
               *build.library.options], env=env)  # fmt: skip
    build.run(["emmake", "make", f"-j{build.jobs}", "install"], env=env)


def sqlite_amalgamation_install(build: Build):
    # The one-file amalgamation is generated by SQLite's own tools (C programs
    # and tclsh scripts) built for this machine; only the library is wasm.
    generate = build.work / "generate"
    generate.mkdir(parents=True)
    host_env = {key: value for key, value in build.env.items() if not key.startswith("EM")}
    build.run([build.source / "configure", "--disable-tcl"], cwd=generate, env=host_env)
    build.run(["make", "sqlite3.c"], cwd=generate, env=host_env)
    build.run(["emcc", CFLAGS, *build.library.options, "-c", generate / "sqlite3.c",
               "-o", "sqlite3.o"])  # fmt: skip
    lib, include = build.staged_prefix / "lib", build.staged_prefix / "include"
    lib.mkdir(parents=True)
    include.mkdir()
    build.run(["emar", "rcs", lib / "libsqlite3.a", "sqlite3.o"])
    for header in ("sqlite3.h", "sqlite3ext.h"):
        shutil.copy(generate / header, include / header)


def write_own_files(build: Build):
    upstream = build.version.split(":", 1)[-1].split("-", 1)[0].split("+", 1)[0]
    files = [(f"lib/pkgconfig/{file.name}.pc", file.text(upstream)) for file in build.library.pkgconfig]
    for name, text in files + list(build.library.files):
        path = build.staged_prefix / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


LIBRARIES = (
    Library("zlib", "zlib", configure_install, ("--static",), products=("libz.a",)),
    Library(
        "mbedtls", "mbedtls", cmake_install,
        (
            "-DENABLE_PROGRAMS=OFF", "-DENABLE_TESTING=OFF",
            "-DUSE_STATIC_MBEDTLS_LIBRARY=ON", "-DUSE_SHARED_MBEDTLS_LIBRARY=OFF",
            # Its warnings of a newer clang than its own release knew must not stop it.
            "-DMBEDTLS_FATAL_WARNINGS=OFF",
        ),
        products=("libmbedcrypto.a", "libmbedx509.a", "libmbedtls.a"),
    ),
    Library(
        "sdl2", "libsdl2", cmake_install,
        (
            "-DSDL_SHARED=OFF", "-DSDL_STATIC=ON", "-DSDL_TEST=OFF",
            # No threads: the page runs without cross-origin isolation. Timers
            # then run on the browser's own timeouts.
            "-DSDL_THREADS=OFF", "-DSDL_PTHREADS=OFF",
        ),
        products=("libSDL2.a", "libSDL2main.a"),
        # Its JavaScript calls two of emscripten's library functions that
        # nothing else pulls into the page, and its own file does not ask for
        # them. They are listed in a file: a "$" on a command line meets the shell.
        pkgconfig=(PkgConfigFile(
            "sdl2", "Simple DirectMedia Layer (emscripten, no threads)",
            "-lSDL2 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${libdir}/sdl2-library-functions.json",
            cflags="-I${includedir} -I${includedir}/SDL2",
        ),),
        files=(("lib/sdl2-library-functions.json", '["$autoResumeAudioContext", "$dynCall"]\n'),),
    ),
    Library(
        "freetype", "freetype", cmake_install,
        (
            "-DFT_REQUIRE_ZLIB=ON", "-DFT_DISABLE_BZIP2=ON", "-DFT_DISABLE_PNG=ON",
            "-DFT_DISABLE_HARFBUZZ=ON", "-DFT_DISABLE_BROTLI=ON",
        ),
        after=("zlib",),
        products=("libfreetype.a",),
    ),
    Library(
        "sdl2-image", "libsdl2-image", cmake_install,
        (
            "-DSDL2IMAGE_SAMPLES=OFF", "-DSDL2IMAGE_TESTS=OFF", "-DSDL2IMAGE_VENDORED=OFF",
            "-DSDL2IMAGE_DEPS_SHARED=OFF",
            # PNG and JPG through the bundled stb_image; PNG saving through the
            # bundled miniz.
            "-DSDL2IMAGE_BACKEND_STB=ON", "-DSDL2IMAGE_PNG=ON", "-DSDL2IMAGE_JPG=ON",
            "-DSDL2IMAGE_PNG_SAVE=ON", "-DSDL2IMAGE_JPG_SAVE=OFF",
            "-DSDL2IMAGE_AVIF=OFF", "-DSDL2IMAGE_BMP=OFF", "-DSDL2IMAGE_GIF=OFF",
            "-DSDL2IMAGE_JXL=OFF", "-DSDL2IMAGE_LBM=OFF", "-DSDL2IMAGE_PCX=OFF",
            "-DSDL2IMAGE_PNM=OFF", "-DSDL2IMAGE_QOI=OFF", "-DSDL2IMAGE_SVG=OFF",
            "-DSDL2IMAGE_TGA=OFF", "-DSDL2IMAGE_TIF=OFF", "-DSDL2IMAGE_WEBP=OFF",
            "-DSDL2IMAGE_XCF=OFF", "-DSDL2IMAGE_XPM=OFF", "-DSDL2IMAGE_XV=OFF",
        ),
        after=("sdl2",),
        products=("libSDL2_image.a",),
        # Its install writes no pkg-config file for a static build, and its
        # CMake package asks for libjpeg and libpng even with stb_image.
        pkgconfig=(PkgConfigFile("SDL2_image", "SDL_image (PNG and JPG through stb_image)",
                                 "-lSDL2_image", requires="sdl2", cflags="-I${includedir}/SDL2"),),
    ),
    Library(
        "sdl2-ttf", "libsdl2-ttf", cmake_install,
        ("-DSDL2TTF_SAMPLES=OFF", "-DSDL2TTF_VENDORED=OFF", "-DSDL2TTF_HARFBUZZ=OFF"),
        after=("sdl2", "freetype"),
        products=("libSDL2_ttf.a",),
        pkgconfig=(PkgConfigFile("SDL2_ttf", "SDL_ttf on FreeType", "-lSDL2_ttf", requires="sdl2",
                                 requires_private="freetype2", cflags="-I${includedir}/SDL2"),),
    ),
    Library(
        "sdl2-mixer", "libsdl2-mixer", cmake_install,
        (
            "-DSDL2MIXER_SAMPLES=OFF", "-DSDL2MIXER_VENDORED=OFF", "-DSDL2MIXER_DEPS_SHARED=OFF",
            # MP3 through the bundled dr_mp3, nothing else.
            "-DSDL2MIXER_MP3=ON", "-DSDL2MIXER_MP3_DRMP3=ON", "-DSDL2MIXER_MP3_MPG123=OFF",
            "-DSDL2MIXER_CMD=OFF", "-DSDL2MIXER_FLAC=OFF", "-DSDL2MIXER_MOD=OFF",
            "-DSDL2MIXER_MIDI=OFF", "-DSDL2MIXER_OPUS=OFF", "-DSDL2MIXER_VORBIS=",
            "-DSDL2MIXER_WAVE=OFF",
        ),
        after=("sdl2",),
        products=("libSDL2_mixer.a",),
        pkgconfig=(PkgConfigFile("SDL2_mixer", "SDL_mixer (MP3 through dr_mp3)", "-lSDL2_mixer",
                                 requires="sdl2", cflags="-I${includedir}/SDL2"),),
    ),
    Library(
        "chipmunk", "chipmunk", cmake_install,
        (
            "-DBUILD_DEMOS=OFF", "-DBUILD_SHARED=OFF", "-DBUILD_STATIC=ON",
            "-DINSTALL_STATIC=ON",
            # Clang blocks would declare block-taking variants the desktop's
            # (gcc-built) library does not have.
            "-DFORCE_CLANG_BLOCKS=OFF",
        ),
        products=("libchipmunk.a",),
    ),
    Library(
        "sqlite3", "sqlite3", sqlite_amalgamation_install,
        ("-DSQLITE_THREADSAFE=0", "-DSQLITE_OMIT_LOAD_EXTENSION"),
        products=("libsqlite3.a",),
        pkgconfig=(PkgConfigFile("sqlite3", "SQLite (single-threaded)", "-lsqlite3"),),
    ),
    Library(
        "libzip", "libzip", cmake_install,
        (
            # AES through mbed TLS's libmbedcrypto, and a build that stops when
            # it is not found rather than one without encryption.
            "-DENABLE_MBEDTLS=ON", "-DCMAKE_REQUIRE_FIND_PACKAGE_MbedTLS=ON",
            "-DENABLE_OPENSSL=OFF", "-DENABLE_GNUTLS=OFF", "-DENABLE_COMMONCRYPTO=OFF",
            "-DENABLE_WINDOWS_CRYPTO=OFF", "-DENABLE_BZIP2=OFF", "-DENABLE_LZMA=OFF",
            "-DBUILD_TOOLS=OFF", "-DBUILD_REGRESS=OFF", "-DBUILD_EXAMPLES=OFF",
            "-DBUILD_DOC=OFF",
        ),
        after=("zlib", "mbedtls"),
        products=("libzip.a",),
        # Its own file names mbed TLS by its CMake target, which no linker knows.
        pkgconfig=(PkgConfigFile("libzip", "libzip with AES through mbed TLS", "-lzip",
                                 requires_private="zlib", libs_private="-lmbedcrypto"),),
    ),
    Library(
        "pugixml", "pugixml", cmake_install,
        ("-DPUGIXML_BUILD_TESTS=OFF", f"-DCMAKE_CXX_FLAGS_NONE={CFLAGS} -fexceptions"),
        products=("libpugixml.a",),
    ),
    Library(
        "nlohmann-json", "nlohmann-json3", cmake_install,
        ("-DJSON_BuildTests=OFF", "-DJSON_Install=ON"),
    ),
)  # fmt: skip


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
        "build": inspect.getsource(library.build),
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


def require_tools():
    missing = [
        tool
        for tool in ("emcc", "emcmake", "emconfigure", "cmake", "ninja", "make", "cc",
                     "tclsh", "dpkg-source", "apt-get", "pkg-config")
        if shutil.which(tool) is None
    ]  # fmt: skip
    if missing:
        raise BuildError(
            f"missing tools: {' '.join(missing)} (./x web-probe installs them with apt-get)"
        )


def emscripten_version(env):
    check = subprocess.run(["emcc", "--check"], capture_output=True, text=True,
                           env=dict(env, EMCC_SKIP_SANITY_CHECK="0"))  # fmt: skip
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


def build_library(library: Library, sources: DebianSources, keys, toolchain, jobs, env):
    """Builds one library unless its stamp says it is built. Returns its key,
    its stamp and whether it was built now."""
    stamp = read_stamp(library)
    if stamp and stamp.get("key") == recipe_key(library, stamp["version"], keys, toolchain):
        return stamp["key"], stamp, False
    if stamp:
        remove_installed(stamp)
    stamp_path(library).unlink(missing_ok=True)
    started = time.monotonic()
    print(f"web-deps: {library.name}: fetching {library.package}", flush=True)
    version, dsc = sources.download(library.package, OUT / "downloads" / library.package)
    fetched = time.monotonic()
    source = OUT / "src" / library.name
    build = Build(library, version, source, jobs, env)
    for folder in (source, build.work, build.stage):
        shutil.rmtree(folder, ignore_errors=True)
    build.work.mkdir(parents=True)
    source.parent.mkdir(parents=True, exist_ok=True)
    build.log.parent.mkdir(parents=True, exist_ok=True)
    build.log.write_text(f"{library.package} {version}\n")
    print(f"web-deps: {library.name}: building {version} (log: {build.log})", flush=True)
    build.run(["dpkg-source", "-x", dsc, source], cwd=dsc.parent)
    library.build(build)
    write_own_files(build)
    stamp = {
        "version": version,
        "key": recipe_key(library, version, keys, toolchain),
        "fetch_seconds": round(fetched - started, 1),
        "build_seconds": round(time.monotonic() - fetched, 1),
        "jobs": jobs,
        "files": merge_into_prefix(build),
    }
    shutil.rmtree(build.stage)
    stamp_path(library).parent.mkdir(exist_ok=True)
    stamp_path(library).write_text(json.dumps(stamp, indent=1) + "\n")
    return stamp["key"], stamp, True


def report(rows):
    print(f"\n{'library':<14} {'Debian version':<26} {'fetch':>7} {'build':>8}  static libraries")
    fetching = building = 0.0
    for library, stamp, built in rows:
        if built:
            fetching += stamp["fetch_seconds"]
            building += stamp["build_seconds"]
        times = f"{stamp['fetch_seconds']:6.1f}s {stamp['build_seconds']:7.1f}s"
        sizes = ", ".join(
            f"{product} {(PREFIX / 'lib' / product).stat().st_size / 1024:.0f} KiB"
            for product in library.products
            if (PREFIX / "lib" / product).exists()
        )
        state = "" if built else " (reused)"
        print(f"{library.name:<14} {stamp['version']:<26} {times}  {sizes or 'headers only'}{state}")
    print(f"this run: fetched in {fetching:.1f} s, built in {building:.1f} s; prefix: {PREFIX}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "--jobs", type=int, default=len(os.sched_getaffinity(0)),
        help="parallel compile jobs (default: the cores this process may use)",
    )  # fmt: skip
    jobs = parser.parse_args().jobs
    try:
        require_tools()
        env = build_environment()
        toolchain = emscripten_version(env)
        sources = DebianSources(OUT / "apt")
        keys, rows = {}, []
        for library in LIBRARIES:
            keys[library.name], stamp, built = build_library(
                library, sources, keys, toolchain, jobs, env
            )
            rows.append((library, stamp, built))
        report(rows)
    except BuildError as error:
        print(f"web-deps: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
