# Installs the tool and its documents and makes the packages: on Windows a zip to unpack
# beside the exports, on Linux a .tar.gz and a .deb. Included by the top CMakeLists.txt
# right after the executable.
include(GNUInstallDirs)

if(WIN32)
  # Everything at the top of the zip, the .exe to copy beside the exports and what a user
  # reads first: in French, in UTF-8 with a byte-order mark and CR LF line ends, so that
  # every Windows editor, Notepad included, shows its accents and its lines.
  set(RESUME_OMM_BINDIR .)
  set(RESUME_OMM_DOCDIR .)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS docs/LISEZMOI.txt.in)
  file(READ docs/LISEZMOI.txt.in RESUME_OMM_LISEZMOI)
  string(ASCII 239 187 191 RESUME_OMM_BOM)
  file(CONFIGURE OUTPUT LISEZMOI.txt CONTENT "${RESUME_OMM_BOM}${RESUME_OMM_LISEZMOI}" @ONLY
    NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set(RESUME_OMM_DOCS ${CMAKE_BINARY_DIR}/LISEZMOI.txt ${CMAKE_BINARY_DIR}/LICENSE.txt)
else()
  set(RESUME_OMM_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(RESUME_OMM_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/resume-omm)
  set(RESUME_OMM_DOCS LICENSE)
endif()

# Who answers for the packages: the Maintainer of the .deb and its copyright file's contact.
set(RESUME_OMM_MAINTAINER "The resume-omm developers <resume-omm@example.org>" CACHE STRING
  "Name and address of the packages' maintainer, \"Name <address>\"")

# The guide as a web page, built from docs/guide.md with cmark-gfm, which CI installs; where it
# is absent the build goes on and installs guide.md alone.
find_program(RESUME_OMM_CMARK_GFM cmark-gfm)
if(RESUME_OMM_CMARK_GFM)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/guide.html
    COMMAND ${CMAKE_COMMAND} -DCMARK=${RESUME_OMM_CMARK_GFM}
      -DSOURCE=${CMAKE_SOURCE_DIR}/docs/guide.md -DCSS=${CMAKE_SOURCE_DIR}/docs/guide.css
      -DSORTIE=${CMAKE_BINARY_DIR}/guide.html -P ${CMAKE_SOURCE_DIR}/cmake/guide.cmake
    DEPENDS docs/guide.md docs/guide.css cmake/guide.cmake
    COMMENT "Building guide.html from docs/guide.md")
  add_custom_target(guide-html ALL DEPENDS ${CMAKE_BINARY_DIR}/guide.html)
  list(APPEND RESUME_OMM_DOCS ${CMAKE_BINARY_DIR}/guide.html)
else()
  message(STATUS "cmark-gfm not found: guide.html is not built (apt-get install cmark-gfm)")
endif()

if(NOT WIN32)
  # The French man page, made from the tool's own --help by help2man; it runs the tool, so a
  # cross-build has none.
  find_program(RESUME_OMM_HELP2MAN help2man)
  find_program(RESUME_OMM_GZIP gzip)
  if(RESUME_OMM_HELP2MAN AND RESUME_OMM_GZIP AND NOT CMAKE_CROSSCOMPILING)
    string(TIMESTAMP RESUME_OMM_DATE "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH when set
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/resume-omm.1.gz
      COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${RESUME_OMM_HELP2MAN} -DGZIP=${RESUME_OMM_GZIP}
        -DEXE=$<TARGET_FILE:resume-omm> -DAJOUTS=${CMAKE_SOURCE_DIR}/docs/resume-omm.h2m
        -DDATE=${RESUME_OMM_DATE} -DSORTIE=${CMAKE_BINARY_DIR}/resume-omm.1.gz
        -P ${CMAKE_SOURCE_DIR}/cmake/man.cmake
      DEPENDS resume-omm docs/resume-omm.h2m cmake/man.cmake
      COMMENT "Building the man page resume-omm.1 from resume-omm --help")
    add_custom_target(man-page ALL DEPENDS ${CMAKE_BINARY_DIR}/resume-omm.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/resume-omm.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    message(STATUS "help2man or gzip not found: no man page (apt-get install help2man)")
  endif()
  # Debian's changelog of a native package, changelog.gz beside the copyright file: one entry
  # for this version, which points to CHANGELOG.md for what changed.
  if(RESUME_OMM_GZIP)
    string(TIMESTAMP RESUME_OMM_DATE_DEBIAN "%a, %d %b %Y %H:%M:%S +0000" UTC)
    file(WRITE ${CMAKE_BINARY_DIR}/changelog
      "resume-omm (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
      "  * Version ${PROJECT_VERSION}; its changes are listed in CHANGELOG.md.\n\n"
      " -- ${RESUME_OMM_MAINTAINER}  ${RESUME_OMM_DATE_DEBIAN}\n")
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
      COMMAND ${RESUME_OMM_GZIP} -9 -n -f -k changelog
      DEPENDS ${CMAKE_BINARY_DIR}/changelog
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    add_custom_target(changelog-gz ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${RESUME_OMM_DOCDIR})
  endif()

  # The Debian copyright file: the licence of LICENSE in Debian's machine-readable form.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
  file(READ LICENSE RESUME_OMM_LICENCE)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" RESUME_OMM_COPYRIGHT "${RESUME_OMM_LICENCE}")
  set(RESUME_OMM_COPYRIGHT "${CMAKE_MATCH_1}")
  string(FIND "${RESUME_OMM_LICENCE}" "Permission is hereby granted" RESUME_OMM_DEBUT)
  string(SUBSTRING "${RESUME_OMM_LICENCE}" ${RESUME_OMM_DEBUT} -1 RESUME_OMM_LICENCE)
  string(STRIP "${RESUME_OMM_LICENCE}" RESUME_OMM_LICENCE)
  string(REPLACE "\n\n" "\n.\n" RESUME_OMM_LICENCE "${RESUME_OMM_LICENCE}")
  string(REPLACE "\n" "\n " RESUME_OMM_LICENCE "${RESUME_OMM_LICENCE}")
  configure_file(docs/copyright.in copyright @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${RESUME_OMM_DOCDIR})
endif()

install(TARGETS resume-omm RUNTIME DESTINATION ${RESUME_OMM_BINDIR})
# The licence of the workbook's library, built into the tool, beside the project's own.
if(WIN32)
  configure_file(third_party/libxlsxwriter/License.txt LICENSE-libxlsxwriter.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/LICENSE-libxlsxwriter.txt DESTINATION ${RESUME_OMM_DOCDIR})
else()
  install(FILES third_party/libxlsxwriter/License.txt DESTINATION ${RESUME_OMM_DOCDIR}
    RENAME LICENSE-libxlsxwriter)
  # Debian's check of the package is told that the static executable holds zlib on purpose.
  install(FILES docs/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME resume-omm)
endif()
install(FILES ${RESUME_OMM_DOCS} CHANGELOG.md docs/guide.md DESTINATION ${RESUME_OMM_DOCDIR})

set(CPACK_PACKAGE_NAME resume-omm)
set(CPACK_PACKAGE_VENDOR "The resume-omm developers")
set(CPACK_PACKAGE_CONTACT "${RESUME_OMM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RESUME_OMM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Monthly WMO climatological summary of a weather-station logger's exports")
set(CPACK_PACKAGE_DESCRIPTION
  "resume-omm reads the monthly exports of a weather-station logger and writes
the month's climatological summary after the WMO conventions: one line a day
with each station's extremes and the local time of each, as a CSV file, and an
HTML report of the month's charts, figures and completeness. Its messages and
documents are in French.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
