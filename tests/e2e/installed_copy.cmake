# End-to-end test of an installed copy: installs the build into a fresh prefix, runs the
# installed resume-omm from the exports' folder with a month argument, and checks that it
# writes there the same summary as the dialogue of the built tool.
# Called as: cmake -DBUILD=<build tree> -DEXE=<built tool> -DBINDIR=<its folder in the prefix>
#   -DEXAMPLES=<sample exports> -DWORK=<scratch folder>
#   [-DEMULATOR=<runner of cross-built programs>] -P installed_copy.cmake
foreach(variable BUILD EXE BINDIR EXAMPLES WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "installed_copy.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/exports" "${WORK}/dialogue")
foreach(mois 02 03 04)
  file(COPY "${EXAMPLES}/WLL_2024-${mois}.txt" DESTINATION "${WORK}/exports")
  file(COPY "${EXAMPLES}/WLL_2024-${mois}.txt" DESTINATION "${WORK}/dialogue")
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
  RESULT_VARIABLE statut OUTPUT_QUIET)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "cmake --install a echoue (${statut})")
endif()
get_filename_component(outil "${EXE}" NAME)
set(installe "${WORK}/prefix/${BINDIR}/${outil}")
if(NOT EXISTS "${installe}")
  message(FATAL_ERROR "pas d'executable installe : ${installe}")
endif()

# The installed copy, run from the exports' folder, which it reads by default.
execute_process(COMMAND ${EMULATOR} "${installe}" 2024-03
  WORKING_DIRECTORY "${WORK}/exports"
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut STREQUAL "0" OR NOT erreurs STREQUAL "")
  message(FATAL_ERROR "statut ${statut}, erreurs : ${erreurs}")
endif()
if(NOT sortie MATCHES "^Resume ecrit : [^\n]*Resume-Mois-OMM_2024-03.csv\n$")
  message(FATAL_ERROR "sortie inattendue : ${sortie}")
endif()

# The built tool through the dialogue, beside its own copy of the exports.
file(COPY "${EXE}" DESTINATION "${WORK}/dialogue")
file(WRITE "${WORK}/reponses.txt" "3\n2024\n")
execute_process(COMMAND ${EMULATOR} "${WORK}/dialogue/${outil}"
  INPUT_FILE "${WORK}/reponses.txt" WORKING_DIRECTORY "${WORK}/dialogue"
  RESULT_VARIABLE statut OUTPUT_QUIET)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "le dialogue a echoue (statut ${statut})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
  "${WORK}/exports/Resume-Mois-OMM_2024-03.csv" "${WORK}/dialogue/Resume-Mois-OMM_2024-03.csv"
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "le resume de la copie installee differe de celui du dialogue")
endif()
file(REMOVE_RECURSE "${WORK}")
