# Runs resume-omm on the sample exports of March 2024 in a fresh folder and prints the
# summary. Called as: cmake -DEXE=<tool> -DEXAMPLES=<this folder> -DWORK=<folder> -P run_example.cmake
foreach(variable EXE EXAMPLES WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_example.cmake needs -D${variable}=...")
  endif()
endforeach()

# The tool works in its own folder: copy it there beside the three exports it reads.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${EXE}" DESTINATION "${WORK}")
foreach(mois 02 03 04)
  file(COPY "${EXAMPLES}/WLL_2024-${mois}.txt" DESTINATION "${WORK}")
endforeach()

# The answers typed at the two prompts: month 3, year 2024.
file(WRITE "${WORK}/reponses.txt" "3\n2024\n")
get_filename_component(outil "${EXE}" NAME)
execute_process(
  COMMAND "${WORK}/${outil}"
  INPUT_FILE "${WORK}/reponses.txt"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE statut)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "${outil} a echoue (statut ${statut})")
endif()

set(resume "${WORK}/Resume-Mois-OMM_2024-03.csv")
if(NOT EXISTS "${resume}")
  message(FATAL_ERROR "${outil} n'a pas ecrit ${resume}")
endif()
message("\nResume ecrit : ${resume}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${resume}" RESULT_VARIABLE statut)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "lecture impossible : ${resume}")
endif()

set(rapport "${WORK}/Resume-Mois-OMM_2024-03.html")
if(NOT EXISTS "${rapport}")
  message(FATAL_ERROR "${outil} n'a pas ecrit ${rapport}")
endif()
message("\nRapport ecrit (a ouvrir dans un navigateur) : ${rapport}")

set(classeur "${WORK}/Resume-Mois-OMM_2024-03.xlsx")
if(NOT EXISTS "${classeur}")
  message(FATAL_ERROR "${outil} n'a pas ecrit ${classeur}")
endif()
message("Classeur ecrit (a ouvrir dans un tableur) : ${classeur}")
