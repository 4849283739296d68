# Builds guide.html from guide.md: the Markdown converted by cmark-gfm (GitHub's dialect, with
# its tables), each heading given the anchor that the guide's table of contents links to, in
# one page styled like the report that loads nothing.
# Called as: cmake -DCMARK=<cmark-gfm> -DSOURCE=<guide.md> -DCSS=<guide.css> -DSORTIE=<guide.html>
#            -P guide.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable CMARK SOURCE CSS SORTIE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "guide.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(
  COMMAND "${CMARK}" --extension table --extension autolink --to html "${SOURCE}"
  OUTPUT_VARIABLE corps
  RESULT_VARIABLE statut)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "${CMARK} failed on ${SOURCE} (status ${statut})")
endif()

# The anchor GitHub gives a heading: its text without tags, lowercased, without punctuation
# other than - and _, each space a hyphen.
function(ancre texte sortie)
  string(REGEX REPLACE "<[^>]*>" "" texte "${texte}")
  string(REGEX REPLACE "&[a-z]+;" "" texte "${texte}")
  string(STRIP "${texte}" texte)
  string(TOLOWER "${texte}" texte)
  string(REGEX REPLACE "[]!\"#$%&'()*+,./:;<=>?@[\\^`{|}~]" "" texte "${texte}")
  string(REPLACE " " "-" texte "${texte}")
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

# Every heading <hN>...</hN> becomes <hN id="...">...</hN>.
set(page "")
while(TRUE)
  string(REGEX MATCH "<h[1-6]>" ouvrante "${corps}")
  if(NOT ouvrante)
    break()
  endif()
  string(FIND "${corps}" "${ouvrante}" debut)
  string(SUBSTRING "${ouvrante}" 2 1 niveau)
  string(SUBSTRING "${corps}" 0 ${debut} avant)
  math(EXPR debut_texte "${debut} + 4")
  string(SUBSTRING "${corps}" ${debut_texte} -1 corps)
  string(FIND "${corps}" "</h${niveau}>" fin)
  string(SUBSTRING "${corps}" 0 ${fin} titre)
  string(SUBSTRING "${corps}" ${fin} -1 corps)
  ancre("${titre}" id)
  string(APPEND page "${avant}<h${niveau} id=\"${id}\">${titre}")
endwhile()
string(APPEND page "${corps}")

file(READ "${CSS}" style)
file(WRITE "${SORTIE}" "<!DOCTYPE html>
<html lang=\"fr\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">
<title>resume-omm : guide de l'utilisateur</title>
<style>
${style}</style>
</head>
<body>
<main>
${page}</main>
</body>
</html>
")
