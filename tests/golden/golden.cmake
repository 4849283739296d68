# The golden files of the sample month: runs the built tool on the March 2024 exports of
# examples/ in a fresh folder, through the dialogue as a user types it, and compares the
# summary, the report and the workbook it writes with the copies kept here, byte for byte. With
# -DUPDATE=ON it copies them here instead, for a change of the output made on purpose.
# Called as: cmake -DEXE=<built tool> -DEXAMPLES=<sample exports> -DGOLDEN=<this folder>
#   -DWORK=<scratch folder> [-DEMULATOR=<runner of cross-built programs>] [-DUPDATE=ON]
#   -P golden.cmake
foreach(variable EXE EXAMPLES GOLDEN WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "golden.cmake needs -D${variable}=...")
  endif()
endforeach()
set(fichiers Resume-Mois-OMM_2024-03.csv Resume-Mois-OMM_2024-03.html
  Resume-Mois-OMM_2024-03.xlsx)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/sample_month.cmake")
lance_mois_exemple("${EXE}" "${EXAMPLES}" "${WORK}" "${EMULATOR}" "${fichiers}")

if(UPDATE)
  foreach(fichier IN LISTS fichiers)
    file(COPY "${WORK}/${fichier}" DESTINATION "${GOLDEN}")
    message(STATUS "golden file written: ${GOLDEN}/${fichier}")
  endforeach()
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()

# Every file is compared before the test fails, so that one run tells all that differs; the
# outputs stay in WORK for a look, with the first lines of a diff where one is installed.
find_program(DIFF diff)
set(differents "")
foreach(fichier IN LISTS fichiers)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${GOLDEN}/${fichier}" "${WORK}/${fichier}" RESULT_VARIABLE different)
  if(different)
    list(APPEND differents "${fichier}")
    if(DIFF)
      execute_process(COMMAND "${DIFF}" "${GOLDEN}/${fichier}" "${WORK}/${fichier}"
        OUTPUT_VARIABLE ecarts)
      string(SUBSTRING "${ecarts}" 0 3000 ecarts)
      message("${fichier} (< attendu, > ecrit) :\n${ecarts}")
    endif()
  endif()
endforeach()
if(differents)
  list(JOIN differents ", " differents)
  message(FATAL_ERROR "differe des fichiers de reference de ${GOLDEN} : ${differents} "
    "(ecrits dans ${WORK}). Un changement voulu : cmake --build --preset golden-update")
endif()
file(REMOVE_RECURSE "${WORK}")
