# Runs the built tool on the sample month, March 2024, as a user does: a copy of the tool in
# a fresh folder beside the three exports of examples/, the dialogue answered "3" and "2024".
# Shared by examples/run_example.cmake (the README's sample run) and tests/golden/golden.cmake.

# Runs `exe` (through `emulateur`, empty for a native build) in the fresh folder `work` on
# the exports of `examples`, its prompts and messages on the console, and stops the script
# unless it ends with status 0 and has written every one of `fichiers` there.
function(lance_mois_exemple exe examples work emulateur fichiers)
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  file(COPY "${exe}" DESTINATION "${work}")
  foreach(mois 02 03 04)
    file(COPY "${examples}/WLL_2024-${mois}.txt" DESTINATION "${work}")
  endforeach()
  file(WRITE "${work}/reponses.txt" "3\n2024\n")
  get_filename_component(outil "${exe}" NAME)
  execute_process(COMMAND ${emulateur} "${work}/${outil}"
    INPUT_FILE "${work}/reponses.txt" WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE statut)
  if(NOT statut STREQUAL "0")
    message(FATAL_ERROR "${outil} a echoue (statut ${statut})")
  endif()
  foreach(fichier IN LISTS fichiers)
    if(NOT EXISTS "${work}/${fichier}")
      message(FATAL_ERROR "${outil} n'a pas ecrit ${fichier}")
    endif()
  endforeach()
endfunction()
