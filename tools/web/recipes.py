"""How each library of the browser build is built: the Debian source package,
the build system's options and what the build adds beside the library's own
install. Every step installs into a staging folder first (DESTDIR); the
caller moves the files into the prefix once the whole build has succeeded."""

import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

from check_seeds import check_results, write_seed

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "build" / "web-deps"
PREFIX = OUT / "prefix"

# Debian builds these libraries with -O2 and no NDEBUG; so do we, so that the
# browser runs the code the desktop runs (Chipmunk's own release flags would
# add -ffast-math, which changes the physics' rounding).
CFLAGS = "-O2"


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
            "Name": self.name,
            "Description": self.description,
            "Version": version,
            "Requires": self.requires,
            "Requires.private": self.requires_private,
            "Libs": f"-L${{libdir}} {self.libs}",
            "Libs.private": self.libs_private,
            "Cflags": self.cflags,
        }
        return (
            f"prefix={PREFIX}\nlibdir=${{prefix}}/lib\nincludedir=${{prefix}}/include\n\n"
            + "".join(f"{key}: {value}\n" for key, value in fields.items() if value)
        )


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


class Build:
    """One library's build: its source, build folder, log and staging folder,
    and the environment every step runs in. Steps install into the staging
    folder (DESTDIR), from which the files move into the prefix once the whole
    build has succeeded."""

    def __init__(self, library: Library, version: str, source: Path, jobs: int, env,
                 check_key: str, seed: Optional[Path] = None, refresh_seed=False):
        self.library = library
        self.version = version
        self.source = source
        # The configure's checks: seeded from that file, or kept in a new one.
        self.check_key = check_key
        self.seed = seed
        self.refresh_seed = refresh_seed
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


# fmt: off
def cmake_install(build: Build, extra=()):
    build.run([
        "emcmake", "cmake", *(["-C", build.seed] if build.seed else []),
        "-S", build.source, "-B", build.work, "-G", "Ninja",
        # The flags of the build type "None" do not reach the configure checks
        # (SDL's configure alone makes 318), which then link unoptimised.
        "-DCMAKE_BUILD_TYPE=None",
        f"-DCMAKE_C_FLAGS_NONE={CFLAGS}", f"-DCMAKE_CXX_FLAGS_NONE={CFLAGS}",
        # Checks that run a program (type sizes) run it in node. Emscripten's
        # default passes node a flag node 20 refuses, and node 18 and later
        # would load the wasm with fetch, which cannot read files.
        f"-DCMAKE_CROSSCOMPILING_EMULATOR={shutil.which('node')};--no-experimental-fetch",
        # Handed to each check's project, so that emscripten's toolchain file
        # does not ask emcc for them twice a check.
        "-DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES="
        "CMAKE_C_COMPILER_VERSION;CMAKE_CXX_COMPILER_VERSION;EMSCRIPTEN_VERSION",
        f"-DCMAKE_INSTALL_PREFIX={PREFIX}", "-DCMAKE_INSTALL_LIBDIR=lib",
        # Emscripten's toolchain looks for packages under its roots only.
        f"-DCMAKE_FIND_ROOT_PATH={PREFIX}",
        "-DBUILD_SHARED_LIBS=OFF", "-DCMAKE_POSITION_INDEPENDENT_CODE=OFF",
        *build.library.options, *extra,
    ])
    if build.refresh_seed:
        write_seed(build.library.name, build.check_key,
                   f"{build.library.package} {build.version}",
                   check_results(build.work / "CMakeCache.txt"))
    build.run(["cmake", "--build", build.work, "-j", str(build.jobs)])
    build.run(["cmake", "--install", build.work])
# fmt: on


def configure_install(build: Build):
    env = dict(build.env, CFLAGS=CFLAGS)
    build.run(
        ["emconfigure", build.source / "configure", f"--prefix={PREFIX}", *build.library.options],
        env=env,
    )
    build.run(["emmake", "make", f"-j{build.jobs}", "install"], env=env)


def chipmunk_install(build: Build):
    # The game has its own cpMessage, Chipmunk's reporting function, so that
    # Chipmunk's warnings go to the game's log: the desktop's dynamic linker
    # takes the game's first, and in the page's static link Chipmunk's own
    # is weak, so the game's is taken there too.
    weak = build.work / "weak-message.h"
    weak.write_text("#pragma weak cpMessage\n")
    cmake_install(build, (f"-DCMAKE_C_FLAGS_NONE={CFLAGS} -include {weak}",))


def pixman_install(build: Build):
    # The library and its pkg-config file only: its tests and demos link with
    # threads, which the page has none of.
    env = dict(build.env, CFLAGS=CFLAGS)
    build.run(
        ["emconfigure", build.source / "configure", f"--prefix={PREFIX}", *build.library.options],
        env=env,
    )
    build.run(["emmake", "make", "-C", "pixman", f"-j{build.jobs}", "install"], env=env)
    build.run(["emmake", "make", "install-pkgconfigDATA"], env=env)


def sqlite_amalgamation_install(build: Build):
    # The one-file amalgamation is generated by SQLite's own tools (C programs
    # and tclsh scripts) built for this machine; only the library is wasm.
    generate = build.work / "generate"
    generate.mkdir(parents=True)
    host_env = {key: value for key, value in build.env.items() if not key.startswith("EM")}
    build.run([build.source / "configure", "--disable-tcl"], cwd=generate, env=host_env)
    build.run(["make", "sqlite3.c"], cwd=generate, env=host_env)
    build.run(
        ["emcc", CFLAGS, *build.library.options, "-c", generate / "sqlite3.c", "-o", "sqlite3.o"]
    )
    lib, include = build.staged_prefix / "lib", build.staged_prefix / "include"
    lib.mkdir(parents=True)
    include.mkdir()
    build.run(["emar", "rcs", lib / "libsqlite3.a", "sqlite3.o"])
    for header in ("sqlite3.h", "sqlite3ext.h"):
        shutil.copy(generate / header, include / header)


def write_own_files(build: Build):
    upstream = build.version.split(":", 1)[-1].split("-", 1)[0].split("+", 1)[0]
    files = [
        (f"lib/pkgconfig/{file.name}.pc", file.text(upstream)) for file in build.library.pkgconfig
    ]
    for name, text in files + list(build.library.files):
        path = build.staged_prefix / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


# fmt: off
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
        products=("libSDL2.a",),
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
    # Debian's SDL_ttf shapes text with HarfBuzz, which applies the fonts'
    # kerning (their GPOS tables): without it every label would be a few
    # pixels wider than on the desktop. Its own Unicode tables, as Debian's.
    Library(
        "harfbuzz", "harfbuzz", cmake_install,
        (
            "-DHB_HAVE_FREETYPE=ON", "-DHB_BUILD_SUBSET=OFF", "-DHB_BUILD_UTILS=OFF",
            "-DHB_HAVE_GLIB=OFF", "-DHB_HAVE_GOBJECT=OFF", "-DHB_HAVE_ICU=OFF",
            "-DHB_HAVE_GRAPHITE2=OFF", "-DHB_HAVE_INTROSPECTION=OFF",
        ),
        after=("freetype",),
        products=("libharfbuzz.a",),
        pkgconfig=(PkgConfigFile("harfbuzz", "HarfBuzz on FreeType", "-lharfbuzz",
                                 requires_private="freetype2",
                                 cflags="-I${includedir}/harfbuzz"),),
    ),
    Library(
        "sdl2-ttf", "libsdl2-ttf", cmake_install,
        ("-DSDL2TTF_SAMPLES=OFF", "-DSDL2TTF_VENDORED=OFF", "-DSDL2TTF_HARFBUZZ=ON"),
        after=("sdl2", "freetype", "harfbuzz"),
        products=("libSDL2_ttf.a",),
        pkgconfig=(PkgConfigFile("SDL2_ttf", "SDL_ttf on FreeType, shaped by HarfBuzz",
                                 "-lSDL2_ttf", requires="sdl2",
                                 requires_private="freetype2 harfbuzz",
                                 cflags="-I${includedir}/SDL2"),),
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
    # The software renderer's compositing. Plain C: none of its SIMD paths
    # is for wasm, and no threads (its per-thread fast-path cache is then a
    # plain global).
    Library(
        "pixman", "pixman", pixman_install,
        (
            "--host=wasm32-unknown-emscripten", "--disable-shared", "--enable-static",
            "--disable-openmp", "--disable-gtk",
            "--disable-libpng", "--disable-mmx", "--disable-sse2", "--disable-ssse3",
            "--disable-vmx", "--disable-arm-simd", "--disable-arm-neon",
            "--disable-arm-a64-neon", "--disable-arm-iwmmxt", "--disable-mips-dspr2",
            "--disable-loongson-mmi",
        ),
        products=("libpixman-1.a",),
    ),
    Library(
        "chipmunk", "chipmunk", chipmunk_install,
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
)
# fmt: on
