# Installing and packaging. The programs and ORV.HLP lie together in
# lib/orvane (the program finds its directory through /proc/self/exe, links
# resolved); bin holds links to the programs; the default ORV.CFG and
# ORV.INI go to the installation's etc/orvane (/etc/orvane when the prefix
# is /usr, as for the package); the manual pages to share/man/man1, the
# licence and the changelog to share/doc/orvane.
#
#   cmake --install build --prefix P     installs into P
#   (cd build && cpack -G DEB)           makes the Debian package for /usr
#
# A package is made from a build without the crash tests' fault points:
# configure it with -DORV_FAULT_INJECTION=OFF; cpack refuses other builds.

# ORV_INSTALL_DIR (lib/orvane) is set in CMakeLists.txt: the program knows it.
set(ORV_INSTALLED_PROGRAMS orv orv-setup orv-mkboard orv-helpc orv-export orv-maint)

install(TARGETS ${ORV_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${ORV_INSTALL_DIR} COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/ORV.HLP DESTINATION ${ORV_INSTALL_DIR} COMPONENT program)
# A stripped install (cpack, cmake --install --strip) strips as Debian's
# tools do: the compiler's .comment and .note sections go too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(orv_stripped ${ORV_INSTALLED_PROGRAMS})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORV_INSTALL_DIR}/\${orv_stripped}\")
    endforeach()
  endif()"
  COMPONENT program)

# bin/NAME -> ../lib/orvane/NAME, made in the build tree and installed as links.
set(ORV_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${ORV_LINK_DIR})
set(ORV_PROGRAM_LINKS)
foreach(program ${ORV_INSTALLED_PROGRAMS})
  file(CREATE_LINK ../${ORV_INSTALL_DIR}/${program} ${ORV_LINK_DIR}/${program} SYMBOLIC)
  list(APPEND ORV_PROGRAM_LINKS ${ORV_LINK_DIR}/${program})
endforeach()
install(FILES ${ORV_PROGRAM_LINKS} DESTINATION bin COMPONENT program)

# The manual pages and the changelog, compressed as Debian keeps them (no
# name or time in the gzip header, so the same sources give the same bytes).
set(ORV_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/compressed)
function(orv_compressed source output)
  add_custom_command(OUTPUT ${ORV_COMPRESSED_DIR}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORV_COMPRESSED_DIR}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${ORV_COMPRESSED_DIR}/${output}
    DEPENDS ${source}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ORV_COMPRESSED_FILES ${ORV_COMPRESSED_DIR}/${output})
endfunction()
set(ORV_MANUAL_PAGES)
foreach(program ${ORV_INSTALLED_PROGRAMS})
  orv_compressed(${CMAKE_SOURCE_DIR}/docs/${program}.1 ${program}.1.gz)
  list(APPEND ORV_MANUAL_PAGES ${ORV_COMPRESSED_DIR}/${program}.1.gz)
endforeach()
orv_compressed(${CMAKE_SOURCE_DIR}/cmake/debian/changelog changelog.Debian.gz)
get_property(ORV_COMPRESSED_FILES GLOBAL PROPERTY ORV_COMPRESSED_FILES)
add_custom_target(orv-compressed ALL DEPENDS ${ORV_COMPRESSED_FILES})
install(FILES ${ORV_MANUAL_PAGES} DESTINATION share/man/man1 COMPONENT program)

# What installing needs built, without the tests and benchmarks:
#   cmake --build build --target installable
# cpack and the install target take the build as it is rather than first
# building everything, tests included.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
add_custom_target(installable)
add_dependencies(installable ${ORV_INSTALLED_PROGRAMS} orv-help orv-compressed)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${ORV_COMPRESSED_DIR}/changelog.Debian.gz
  DESTINATION share/doc/orvane COMPONENT program)
# The package's lintian overrides, for the package alone.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME orvane
  COMPONENT package EXCLUDE_FROM_ALL)

# The default ORV.CFG (written by orv-setup) and ORV.INI (every setting at
# its default, commented out) in the installation's etc/orvane, where the
# program looks for them last: PREFIX/etc/orvane, /etc/orvane for the
# prefix /usr. The sysop's own files are never replaced: an existing one is
# left as it is. The package's staging directory is empty, so the package
# gets both, and dpkg keeps them as configuration files.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(orv_etc /etc/orvane)
  else()
    set(orv_etc \"\${CMAKE_INSTALL_PREFIX}/etc/orvane\")
  endif()
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${orv_etc}\")
  execute_process(COMMAND \"$<TARGET_FILE:orv-setup>\" --defaults --if-missing \"\$ENV{DESTDIR}\${orv_etc}/ORV.CFG\"
    OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"orv-setup could not write \$ENV{DESTDIR}\${orv_etc}/ORV.CFG\")
  endif()
  if(NOT EXISTS \"\$ENV{DESTDIR}\${orv_etc}/ORV.INI\")
    file(INSTALL \"${CMAKE_SOURCE_DIR}/cmake/ORV.INI\" DESTINATION \"\${orv_etc}\")
  endif()"
  COMPONENT program)

# The Debian package: the version of the program and the revision of the
# package's changelog, which must agree.
file(STRINGS ${CMAKE_SOURCE_DIR}/platform/ProgramVersion.h ORV_VERSION_LINE REGEX "kProgramVersion = ")
string(REGEX REPLACE ".*\"([0-9.]+) *\".*" "\\1" ORV_VERSION "${ORV_VERSION_LINE}")
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog ORV_CHANGELOG_LINE LIMIT_COUNT 1)
if(NOT ORV_CHANGELOG_LINE MATCHES "^orvane \\(${ORV_VERSION}-([0-9]+)\\) ")
  message(FATAL_ERROR "cmake/debian/changelog begins with '${ORV_CHANGELOG_LINE}', not with version ${ORV_VERSION}")
endif()
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${ORV_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_CONTACT "Orvane maintainers <orvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen user file editor for QuickBBS-format bulletin boards")
# Lines of the long description; cpack indents them, an empty one is a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Orvane browses and edits the users of a QuickBBS-format bulletin board\n"
  "(USERS.BBS, with LASTREAD.BBS, SYSINFO.BBS and CONFIG.BBS) on an 80x25\n"
  "screen in any terminal, local or over SSH: every field of a user, flags and\n"
  "attributes, searches, pack and sort of the user file, statistics, top-10\n"
  "lists, a user list, and a user's record posted to them as a message.\n"
  "\n"
  "The tools orv-maint (pack, sort and check from a script or the nightly\n"
  "event), orv-mkboard (sample boards), orv-export (users as CSV or JSON),\n"
  "orv-setup (ORV.CFG) and orv-helpc (the help file) come with it.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/"
                                 "${CMAKE_BINARY_DIR};${PROJECT_NAME};package;/")
set(ORV_PACKAGE_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ORV_INSTALL_DIR})
foreach(script postinst postrm)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/${script}.in ${CMAKE_BINARY_DIR}/debian/${script}
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/conffiles ${CMAKE_BINARY_DIR}/debian/conffiles COPYONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/postrm ${CMAKE_BINARY_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_STRIP_FILES TRUE)
configure_file(${CMAKE_SOURCE_DIR}/cmake/PackageCheck.cmake.in ${CMAKE_BINARY_DIR}/PackageCheck.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageCheck.cmake)
include(CPack)
