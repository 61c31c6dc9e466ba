#include "shell/ArchivePassword.h"

#include "ArchivePasswordValue.h"

const std::string& archivePassword() {
    static const std::string password = KELVARA_ARCHIVE_PASSWORD_VALUE;
    return password;
}
