"""Debian's source packages through apt-get source, with apt state of its own.

The source lists are the deb-src twins of the machine's own deb entries for the
release (same mirror, same keys), kept in a folder of the build so that the
machine's package lists stay as they are. apt checks every file it downloads
against the signed lists.
"""

import functools
import re
import subprocess
import threading
from pathlib import Path

RELEASE = "bookworm"


class DownloadError(Exception):
    pass


class DebianSources:
    """The release's source packages, downloaded into folders of the caller's choosing."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.updated = False
        # Two libraries build at once; apt runs for one at a time.
        self.lock = threading.Lock()

    def options(self):
        settings = {
            "Dir::Etc::sourcelist": self.folder / "sources.list",
            "Dir::Etc::sourceparts": self.folder / "sources.list.d",
            "Dir::State": self.folder / "state",
            "Dir::Cache": self.folder / "cache",
        }
        return [word for name, value in settings.items() for word in ("-o", f"{name}={value}")]

    def write_source_lists(self):
        one_line, deb822 = machine_bookworm_sources()
        if not one_line and not deb822:
            raise DownloadError(
                f"no apt source for Debian {RELEASE} in /etc/apt: the web libraries are "
                f"built from {RELEASE}'s source packages"
            )
        (self.folder / "sources.list.d").mkdir(parents=True, exist_ok=True)
        for part in ("state/lists/partial", "cache/archives/partial"):
            (self.folder / part).mkdir(parents=True, exist_ok=True)
        (self.folder / "sources.list").write_text("".join(line + "\n" for line in one_line))
        (self.folder / "sources.list.d" / "bookworm-src.sources").write_text("\n".join(deb822))

    def update(self):
        if self.updated:
            return
        self.write_source_lists()
        print(f"web-deps: reading {RELEASE}'s source lists", flush=True)
        result = subprocess.run(
            ["apt-get", *self.options(), "-q", "update", "--error-on=any"],
            capture_output=True,
            text=True,
            stdin=subprocess.DEVNULL,
        )
        if result.returncode != 0:
            raise DownloadError(
                "could not download Debian's source lists (apt-get update):\n" + apt_errors(result)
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
            raise DownloadError(f"Debian's {RELEASE} source lists have no package {package}")
        return sorted(found, key=functools.cmp_to_key(compare_versions), reverse=True)

    def download(self, package, into: Path):
        """Downloads the newest version that the mirror serves; apt checks each
        file against the signed lists. Returns the version, its .dsc and
        whether Debian's changes came too: a mirror that serves none of the
        versions whole may still serve one's .dsc and upstream tarball, which
        are then taken alone (and said so)."""
        with self.lock:
            return self._download(package, into)

    def _download(self, package, into: Path):
        self.update()
        into.mkdir(parents=True, exist_ok=True)
        versions = self.versions(package)
        refusals = []
        for version in versions:
            result = self._apt_source(package, version, into)
            if result.returncode == 0:
                if refusals:
                    print(
                        f"web-deps: {package}: using {version}; newer versions could "
                        f"not be downloaded:\n" + "\n".join(refusals),
                        flush=True,
                    )
                return version, into / dsc_name(package, version), True
            refusals.append(f"  {version}: {apt_errors(result)}")
        for version in versions:
            if all(self._apt_source(package, version, into, part).returncode == 0
                   for part in ("--dsc-only", "--tar-only")):
                print(
                    f"web-deps: {package}: using {version}'s upstream tarball without Debian's "
                    "changes, which could not be downloaded:\n" + "\n".join(refusals),
                    flush=True,
                )
                return version, into / dsc_name(package, version), False
        raise DownloadError(f"could not download the source of {package}:\n" + "\n".join(refusals))

    def _apt_source(self, package, version, into: Path, *only):
        return subprocess.run(
            ["apt-get", *self.options(), "-q", "source", "--download-only", *only,
             f"{package}={version}"],
            cwd=into,
            capture_output=True,
            text=True,
            stdin=subprocess.DEVNULL,
        )


def apt_errors(result):
    lines = [line for line in (result.stderr + result.stdout).splitlines() if line.startswith("E:")]
    return "\n".join(lines) or result.stderr.strip() or f"status {result.returncode}"


def compare_versions(a, b):
    if a == b:
        return 0
    lower = subprocess.run(["dpkg", "--compare-versions", a, "lt", b]).returncode == 0
    return -1 if lower else 1


def upstream_tarball(dsc_text):
    """The name of the upstream tarball a .dsc lists (its .orig.tar.*, or
    the one tarball of a native package)."""
    names = []
    in_files = False
    for line in dsc_text.splitlines():
        if not line.startswith(" "):
            in_files = line.startswith("Files:")
        elif in_files and len(line.split()) == 3:
            names.append(line.split()[2])
    tarballs = [name for name in names if ".orig.tar." in name] or [
        name for name in names if ".tar." in name and ".debian.tar." not in name
    ]
    if len(tarballs) != 1:
        raise DownloadError(f"the .dsc lists no single upstream tarball: {names}")
    return tarballs[0]


def dsc_name(package, version):
    upstream = version.split(":", 1)[-1]
    return f"{package}_{upstream}.dsc"


ONE_LINE_ENTRY = re.compile(
    r"^deb\s+(?P<options>\[[^\]]*\]\s+)?(?P<uri>\S+)\s+(?P<suite>\S+)(?P<components>.*)$"
)


def machine_bookworm_sources(apt=Path("/etc/apt")):
    """The deb-src twins of the machine's deb entries for the release, in both
    of apt's formats: one-line entries and deb822 stanzas."""
    suites = {RELEASE, f"{RELEASE}-updates", f"{RELEASE}-security"}
    one_line = []
    for path in [apt / "sources.list", *sorted((apt / "sources.list.d").glob("*.list"))]:
        if not path.is_file():
            continue
        for line in path.read_text().splitlines():
            entry = ONE_LINE_ENTRY.match(line.split("#", 1)[0].strip())
            if entry and entry["suite"] in suites:
                one_line.append(
                    f"deb-src {entry['options'] or ''}{entry['uri']} {entry['suite']}"
                    f"{entry['components']}"
                )
    deb822 = []
    for path in sorted((apt / "sources.list.d").glob("*.sources")):
        for stanza in re.split(r"\n[ \t]*\n", path.read_text()):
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
