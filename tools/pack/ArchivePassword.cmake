# The resource archive's password for this build directory, included by the
# desktop build (tools/CMakeLists.txt) and the browser build
# (src/web/CMakeLists.txt) alike.
#
# The password: -DKELVARA_ARCHIVE_PASSWORD=... or, when absent, one drawn at
# random for this build directory. It is kept as an internal cache entry
# (CMakeCache.txt of this directory only), written to two files readable by
# the owner alone, and never printed: the packer reads it from its file, so no
# command line and no build log holds it.
#
# Sets KELVARA_PASSWORD_FILE (the packer's --password-file) and the interface
# library kelvara_archive_password: #include "ArchivePassword.h" ->
# kelvara::kArchivePassword, for the host that hands the password to the
# unpacker.
if("$CACHE{KELVARA_ARCHIVE_PASSWORD}" STREQUAL "")
  string(RANDOM LENGTH 38 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 _kelvara_password)
else()
  set(_kelvara_password "$CACHE{KELVARA_ARCHIVE_PASSWORD}")
endif()
string(LENGTH "${_kelvara_password}" _kelvara_password_length)
if(NOT _kelvara_password_length EQUAL 38 OR NOT _kelvara_password MATCHES "^[a-z0-9]+$")
  message(FATAL_ERROR "KELVARA_ARCHIVE_PASSWORD must be 38 lowercase letters and digits")
endif()
set(KELVARA_ARCHIVE_PASSWORD "${_kelvara_password}" CACHE INTERNAL "resource archive password")
unset(_kelvara_password)
unset(_kelvara_password_length)

set(KELVARA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(KELVARA_PASSWORD_FILE ${KELVARA_GENERATED_DIR}/archive_password.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/archive_password.txt.in ${KELVARA_PASSWORD_FILE} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ArchivePassword.h.in
  ${KELVARA_GENERATED_DIR}/ArchivePassword.h @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE)

add_library(kelvara_archive_password INTERFACE)
target_include_directories(kelvara_archive_password INTERFACE ${KELVARA_GENERATED_DIR})
