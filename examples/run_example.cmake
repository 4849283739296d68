# Runs resume-omm on the sample exports of March 2024 in a fresh folder and prints the
# summary. Called as: cmake -DEXE=<tool> -DEXAMPLES=<this folder> -DWORK=<folder> -P run_example.cmake
foreach(variable EXE EXAMPLES WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_example.cmake needs -D${variable}=...")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/sample_month.cmake")
lance_mois_exemple("${EXE}" "${EXAMPLES}" "${WORK}" ""
  "Resume-Mois-OMM_2024-03.csv;Resume-Mois-OMM_2024-03.html;Resume-Mois-OMM_2024-03.xlsx")
set(resume "${WORK}/Resume-Mois-OMM_2024-03.csv")

message("\nResume ecrit : ${resume}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${resume}" RESULT_VARIABLE statut)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "lecture impossible : ${resume}")
endif()

message("\nRapport ecrit (a ouvrir dans un navigateur) : ${WORK}/Resume-Mois-OMM_2024-03.html")
message("Classeur ecrit (a ouvrir dans un tableur) : ${WORK}/Resume-Mois-OMM_2024-03.xlsx")
