#include "shell/ArchivePassword.h"

// The build folder's generated header (angle brackets: not this folder's
// header of the same name).
#include <ArchivePassword.h>

const std::string& archivePassword() {
    static const std::string password = kelvara::kArchivePassword;
    return password;
}
