# Installing and packaging. The program and its own files lie together in
# lib/orvane (the program finds its directory through /proc/self/exe, links
# resolved); bin holds links to the programs; the manual page goes to
# share/man/man1.
#
#   cmake --install build --prefix P     installs into P
#   (cd build && cpack -G DEB)           makes the Debian package for /usr
#
# A package is made from a build without the crash tests' fault points:
# configure it with -DORV_FAULT_INJECTION=OFF; cpack refuses other builds.

set(ORV_INSTALL_DIR lib/orvane)
set(ORV_INSTALLED_PROGRAMS orv orv-setup orv-mkboard orv-helpc)

install(TARGETS ${ORV_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${ORV_INSTALL_DIR} COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/ORV.HLP DESTINATION ${ORV_INSTALL_DIR} COMPONENT program)

# bin/NAME -> ../lib/orvane/NAME, made in the build tree and installed as links.
set(ORV_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${ORV_LINK_DIR})
set(ORV_PROGRAM_LINKS)
foreach(program ${ORV_INSTALLED_PROGRAMS})
  file(CREATE_LINK ../${ORV_INSTALL_DIR}/${program} ${ORV_LINK_DIR}/${program} SYMBOLIC)
  list(APPEND ORV_PROGRAM_LINKS ${ORV_LINK_DIR}/${program})
endforeach()
install(FILES ${ORV_PROGRAM_LINKS} DESTINATION bin COMPONENT program)

# The manual page, compressed as Debian keeps them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/orv.1.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/docs/orv.1 ${CMAKE_BINARY_DIR}/orv.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/orv.1
  VERBATIM)
add_custom_target(orv-manual ALL DEPENDS ${CMAKE_BINARY_DIR}/orv.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/orv.1.gz DESTINATION share/man/man1 COMPONENT program)

# A default ORV.CFG when there is none; the sysop's own is never replaced.
# The package leaves this to its postinst, so that an upgrade keeps it too.
install(CODE "
  set(config \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORV_INSTALL_DIR}/ORV.CFG\")
  execute_process(COMMAND \"$<TARGET_FILE:orv-setup>\" --if-missing \"\${config}\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"orv-setup could not write \${config}\")
  endif()"
  COMPONENT config)

# The Debian package.
file(STRINGS ${CMAKE_SOURCE_DIR}/session/Session.h ORV_VERSION_LINE REGEX "kProgramVersion = ")
string(REGEX REPLACE ".*\"([0-9.]+) *\".*" "\\1" ORV_VERSION "${ORV_VERSION_LINE}")
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${ORV_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvane maintainers <orvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen user file editor for QuickBBS-format bulletin boards")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Orvane browses and edits the users of USERS.BBS, with LASTREAD.BBS,\n SYSINFO.BBS and CONFIG.BBS, on an 80x25 screen in any terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
set(ORV_PACKAGE_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ORV_INSTALL_DIR})
foreach(script postinst postrm)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/${script}.in ${CMAKE_BINARY_DIR}/debian/${script}
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_STRIP_FILES TRUE)
configure_file(${CMAKE_SOURCE_DIR}/cmake/PackageCheck.cmake.in ${CMAKE_BINARY_DIR}/PackageCheck.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageCheck.cmake)
include(CPack)
