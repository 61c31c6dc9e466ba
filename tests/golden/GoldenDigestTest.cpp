// The golden hash: the FNV-1a 64 of its definition (a browser build must
// get the same figures), files that differ in any way hashing apart, and
// the run's folder replaced wherever it stands and nowhere else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden/GoldenDigest.h"

using golden::OutputFile;

TEST(GoldenDigest, FnvOneA64MatchesItsPublishedValues) {
    struct Case {
        const char* text;
        uint64_t hash;
    } cases[] = {
        {"", 0xcbf29ce484222325},
        {"a", 0xaf63dc4c8601ec8c},
        {"foobar", 0x85944171f73967e8},
    };
    for (const Case& c : cases) EXPECT_EQ(golden::fnv1a64(c.text), c.hash) << '"' << c.text << '"';
    EXPECT_EQ(golden::hex(0xaf63dc4c8601ec8c), "af63dc4c8601ec8c");
    EXPECT_EQ(golden::hex(0x2a), "000000000000002a");
}

TEST(GoldenDigest, AnyDifferenceInTheFilesChangesTheDigest) {
    const std::vector<OutputFile> base = {{"journal.jsonl", "{\"frame\":1}\n"},
                                          {"store.json", "{}"}};
    const std::vector<std::vector<OutputFile>> changed = {
        {{"journal.jsonl", "{\"frame\":2}\n"}, {"store.json", "{}"}},
        // The same bytes, one of them in the other file.
        {{"journal.jsonl", "{\"frame\":1}\n{"}, {"store.json", "}"}},
        {{"store.json", "{}"}, {"journal.jsonl", "{\"frame\":1}\n"}},
        {{"journal.jsonl", "{\"frame\":1}\n"}},
    };
    uint64_t digest = golden::digest(base);
    for (const std::vector<OutputFile>& files : changed) EXPECT_NE(golden::digest(files), digest);
}

TEST(GoldenDigest, OnlyTheRunsFolderIsReplaced) {
    const std::string folder = "/tmp/kelvara-golden-12-Session";
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"{\"path\":\"" + folder + "/data/\"}", "{\"path\":\"<folder>/data/\"}"},
        {folder + "/cache " + folder + "/data" + folder, "<folder>/cache <folder>/data<folder>"},
        {"/tmp/kelvara-golden-13-Session/data 1.25", "/tmp/kelvara-golden-13-Session/data 1.25"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(golden::withoutFolder(c.text, folder), c.expected);
    EXPECT_EQ(golden::withoutFolder("a/b", ""), "a/b") << "no folder, nothing replaced";
}
