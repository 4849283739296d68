# Builds the French man page resume-omm.1.gz from the tool's own --help and --version, so
# that the page says what the tool says, with help2man; its headings in French and the
# sections of docs/resume-omm.h2m added.
# Called as: cmake -DHELP2MAN=<help2man> -DGZIP=<gzip> -DEXE=<resume-omm> -DAJOUTS=<resume-omm.h2m>
#            -DDATE=<yyyy-mm-dd> -DSORTIE=<resume-omm.1.gz> -P man.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable HELP2MAN GZIP EXE AJOUTS DATE SORTIE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "man.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 --include=${AJOUTS}
    "--name=r\\('esum\\('e climatologique mensuel OMM des exports d'une station m\\('et\\('eo"
    "--manual=Commandes de l'utilisateur" "${EXE}"
  OUTPUT_VARIABLE page
  RESULT_VARIABLE statut)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "${HELP2MAN} failed on ${EXE} (status ${statut})")
endif()

# help2man writes its own headings and the month in English.
string(REGEX REPLACE "\n\\.TH ([^ ]+) \"1\" \"[^\"]*\"" "\n.TH \\1 \"1\" \"${DATE}\"" page "${page}")
foreach(titre "NAME|NOM" "AUTHOR|AUTEUR" "\"REPORTING BUGS\"|\"SIGNALER UN PROBL\\(`EME\""
              "COPYRIGHT|\"DROIT D'AUTEUR\"" "\"SEE ALSO\"|\"VOIR AUSSI\"")
  string(REPLACE "|" ";" paire "${titre}")
  list(GET paire 0 anglais)
  list(GET paire 1 francais)
  string(REPLACE "\n.SH ${anglais}\n" "\n.SH ${francais}\n" page "${page}")
endforeach()

get_filename_component(page_nue "${SORTIE}" NAME_WLE)
get_filename_component(dossier "${SORTIE}" DIRECTORY)
file(WRITE "${dossier}/${page_nue}" "${page}")
execute_process(
  COMMAND "${GZIP}" -9 -n -f "${dossier}/${page_nue}"
  RESULT_VARIABLE statut)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "${GZIP} failed on ${dossier}/${page_nue} (status ${statut})")
endif()
