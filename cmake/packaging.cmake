# Installs the tool and its documents and makes the packages: on Windows a zip to unpack
# beside the exports, on Linux a .tar.gz and a .deb. Included by the top CMakeLists.txt
# right after the executable.
include(GNUInstallDirs)

if(WIN32)
  # Everything at the top of the zip, the .exe to copy beside the exports and what a user
  # reads first: in French, with CR LF line ends so that every Windows editor shows it.
  set(RESUME_OMM_BINDIR .)
  set(RESUME_OMM_DOCDIR .)
  configure_file(docs/LISEZMOI.txt.in LISEZMOI.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set(RESUME_OMM_DOCS ${CMAKE_BINARY_DIR}/LISEZMOI.txt ${CMAKE_BINARY_DIR}/LICENSE.txt)
else()
  set(RESUME_OMM_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(RESUME_OMM_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/resume-omm)
  set(RESUME_OMM_DOCS LICENSE)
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
endif()
install(FILES ${RESUME_OMM_DOCS} CHANGELOG.md docs/guide.md DESTINATION ${RESUME_OMM_DOCDIR})

set(CPACK_PACKAGE_NAME resume-omm)
set(CPACK_PACKAGE_VENDOR "The resume-omm developers")
set(CPACK_PACKAGE_CONTACT "The resume-omm developers <resume-omm@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Monthly WMO climatological summary of a weather-station logger's exports")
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
