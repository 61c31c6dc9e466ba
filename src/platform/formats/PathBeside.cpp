/*
 * Looks up the folder-joined name and then the bare name through FileUtils, so a miss in the first
 * place falls through to the second.
 */
#include "platform/formats/PathBeside.h"

#include "platform/files/FileUtils.h"

namespace platform {

std::string fullPathBeside(const std::string& name, const std::string& folder) {
    if (name.empty()) return {};
    FileUtils& files = FileUtils::instance();
    if (!folder.empty() && name.front() != '/') {
        std::string beside = files.fullPathForFilename(folder + "/" + name);
        if (!beside.empty()) return beside;
    }
    return files.fullPathForFilename(name);
}

}  // namespace platform
