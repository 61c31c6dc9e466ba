// kelvara_pack_resources --password-file FILE --output ARCHIVE FOLDER...
//
// The build runs this to pack assets/res and assets/bundled into the
// resource archive. The password comes from a file, never from the command
// line, so that it shows in no build log; nothing here prints it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pack/ResourcePacker.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kelvara_pack_resources --password-file FILE --output ARCHIVE FOLDER...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path passwordFile;
    std::filesystem::path output;
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if ((argument == "--password-file" || argument == "--output") && i + 1 < argc) {
            (argument == "--output" ? output : passwordFile) = argv[++i];
        } else if (argument.starts_with("--")) {
            return usage();
        } else {
            folders.emplace_back(argument);
        }
    }
    if (passwordFile.empty() || output.empty() || folders.empty()) return usage();

    auto password = tools::readArchivePassword(passwordFile);
    if (!password) {
        std::fprintf(stderr,
                     "kelvara_pack_resources: %s does not hold a valid archive password "
                     "(38 lowercase letters and digits)\n",
                     passwordFile.c_str());
        return 1;
    }
    tools::PackOutcome outcome = tools::packResources(folders, output, *password);
    if (!outcome.packed) {
        std::fprintf(stderr, "kelvara_pack_resources: %s\n", outcome.error.c_str());
        return 1;
    }
    std::printf("packed %zu files into %s (%s)\n", outcome.files, output.c_str(),
                outcome.aes ? "AES-256" : "PKWARE encryption; this libzip has no AES");
    return 0;
}
