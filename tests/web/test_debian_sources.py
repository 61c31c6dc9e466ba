"""The deb-src lists that tools/web/debian_sources.py derives from a machine's apt
sources: only bookworm's suites, in the entry's own format, with its options and
keys. Run: python3 -m unittest discover -s tests/web"""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "web"))

from debian_sources import DownloadError, machine_bookworm_sources, upstream_tarball  # noqa: E402


def sources_of(files):
    """The derived lists for an /etc/apt holding these files (name: text)."""
    with tempfile.TemporaryDirectory() as folder:
        apt = Path(folder)
        (apt / "sources.list.d").mkdir()
        for name, text in files.items():
            (apt / name).write_text(textwrap.dedent(text))
        return machine_bookworm_sources(apt)


class OneLineEntries(unittest.TestCase):
    def test_each_entry_becomes_its_deb_src_twin_or_nothing(self):
        cases = [
            ("deb http://mirror/debian bookworm main", "deb-src http://mirror/debian bookworm main"),
            (
                "deb [signed-by=/usr/share/keyrings/k.gpg arch=amd64] http://m/d bookworm-security main contrib",
                "deb-src [signed-by=/usr/share/keyrings/k.gpg arch=amd64] http://m/d bookworm-security main contrib",
            ),
            ("deb http://m/d bookworm-updates main # the point releases", "deb-src http://m/d bookworm-updates main"),
            ("deb http://m/d trixie main", None),
            ("deb http://m/d bookworm-backports main", None),
            ("deb-src http://m/d bookworm main", None),
            ("# deb http://m/d bookworm main", None),
        ]  # fmt: skip
        for line, expected in cases:
            with self.subTest(line=line):
                one_line, deb822 = sources_of({"sources.list": line + "\n"})
                self.assertEqual(one_line, [expected] if expected else [])
                self.assertEqual(deb822, [])

    def test_list_files_beside_sources_list_are_read(self):
        one_line, _ = sources_of(
            {
                "sources.list": "deb http://a/d bookworm main\n",
                "sources.list.d/extra.list": "deb http://b/d bookworm-security main\n",
                "sources.list.d/off.list.disabled": "deb http://c/d bookworm main\n",
            }
        )
        self.assertEqual(
            one_line,
            ["deb-src http://a/d bookworm main", "deb-src http://b/d bookworm-security main"],
        )


class Deb822Stanzas(unittest.TestCase):
    def test_only_bookworm_suites_of_deb_stanzas_are_kept_with_their_fields(self):
        _, deb822 = sources_of(
            {
                "sources.list.d/debian.sources": """\
                    Types: deb
                    URIs: http://mirror/debian
                    Suites: bookworm bookworm-updates bookworm-backports
                    Components: main
                    Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

                    Types: deb
                    URIs: http://other/node
                    Suites: nodistro
                    Components: main

                    Types: deb
                    URIs: http://mirror/debian-security
                    Suites: bookworm-security
                    Components: main
                    Enabled: no
                    """
            }
        )
        self.assertEqual(
            deb822,
            [
                "Types: deb-src\nURIs: http://mirror/debian\nSuites: bookworm bookworm-updates\n"
                "Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
            ],
        )

    def test_a_key_written_into_the_stanza_is_carried_over_whole(self):
        _, deb822 = sources_of(
            {
                "sources.list.d/keyed.sources": """\
                    Types: deb deb-src
                    URIs: http://mirror/debian
                    Suites: bookworm
                    Components: main
                    Signed-By:
                     -----BEGIN PGP PUBLIC KEY BLOCK-----
                     .
                     mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7UgrTC
                     -----END PGP PUBLIC KEY BLOCK-----
                    """
            }
        )
        self.assertEqual(len(deb822), 1)
        self.assertIn("Types: deb-src\n", deb822[0])
        self.assertIn(
            "Signed-By: \n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n"
            " mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7UgrTC\n"
            " -----END PGP PUBLIC KEY BLOCK-----\n",
            deb822[0],
        )


class UpstreamTarball(unittest.TestCase):
    def test_the_tarball_a_dsc_lists_besides_debian_changes(self):
        def dsc(*names):
            files = "".join(f" 0123abcd {size} {name}\n" for size, name in enumerate(names, 100))
            return f"Format: 1.0\nSource: p\nChecksums-Sha256:\n{files}Files:\n{files}\n"

        cases = [
            (("pixman_0.42.2.orig.tar.gz", "pixman_0.42.2-1.diff.gz"), "pixman_0.42.2.orig.tar.gz"),
            (("sdl_2.26.5+dfsg.orig.tar.xz", "sdl_2.26.5+dfsg-1.debian.tar.xz"),
             "sdl_2.26.5+dfsg.orig.tar.xz"),
            (("tool_1.0.tar.xz",), "tool_1.0.tar.xz"),  # a native package
        ]  # fmt: skip
        for names, expected in cases:
            with self.subTest(names=names):
                self.assertEqual(upstream_tarball(dsc(*names)), expected)
        for names in ((), ("p_1-1.diff.gz",), ("a_1.orig.tar.gz", "b_1.orig.tar.gz")):
            with self.subTest(names=names), self.assertRaises(DownloadError):
                upstream_tarball(dsc(*names))


if __name__ == "__main__":
    unittest.main()
