# cmake -DVERIFICATION=<inclusions.cmake> -DARBRE=<folder> -P refus.cmake
# The include check run on a small tree that breaks the layers: it must fail,
# naming each include against them and no other.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCES=${ARBRE} -P ${VERIFICATION}
                RESULT_VARIABLE resultat OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(resultat EQUAL 0)
  message(FATAL_ERROR "the check passed a tree against the layers:\n${sortie}")
endif()
foreach(attendue
    "navigation/route.h: #include <shell/MDIfrmMenu.h>: navigation/ may include texts, ephemeris, series, platform"
    "navigation/route.h: #include \"shell/MDIfrmMenu.h\": navigation/ may include texts, ephemeris, series, platform"
    "navigation/route.h: #include <navigation/../shell/MDIfrmMenu.h>: a path that climbs out of its folder"
    "series/serie.h: #include <ephemeris/etats.h>: series/ may include nothing else")
  string(FIND "${sortie}" "${attendue}" place)
  if(place EQUAL -1)
    message(FATAL_ERROR "not reported: ${attendue}\n${sortie}")
  endif()
endforeach()
if(NOT sortie MATCHES "(^|[^0-9])4 include\\(s\\) against the layers")
  message(FATAL_ERROR "other includes reported than those against the layers:\n${sortie}")
endif()
