#pragma once
// The resource archive's password: a build setting (38 lowercase letters
// and digits), handed unchanged to the host's unpacker. Never logged.

#include <string>

const std::string& archivePassword();
