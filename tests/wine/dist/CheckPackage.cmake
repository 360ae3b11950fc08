# tests/wine/dist/CheckPackage.cmake: the release package holds exactly Tolvar.dll and
# Tolvar.txt, and its DLL is the built one, byte for byte; unpacks it into UNPACKED.
#   cmake -DPACKAGE=Tolvar-1.0.0.zip -DDLL=Tolvar.dll -DUNPACKED=dir -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT EXISTS ${PACKAGE})
    message(FATAL_ERROR "no package ${PACKAGE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${PACKAGE}
    OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${PACKAGE} cannot be read as an archive")
endif()
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" members "${listing}")
list(SORT members)
message(STATUS "${PACKAGE}: ${members}")
if(NOT members STREQUAL "Tolvar.dll;Tolvar.txt")
    message(FATAL_ERROR "${PACKAGE} holds \"${members}\", not exactly Tolvar.dll and Tolvar.txt")
endif()

file(REMOVE_RECURSE ${UNPACKED})
file(MAKE_DIRECTORY ${UNPACKED})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${PACKAGE}
    WORKING_DIRECTORY ${UNPACKED} RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "${PACKAGE} cannot be unpacked")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${UNPACKED}/Tolvar.dll ${DLL}
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the package's Tolvar.dll is not ${DLL}, the one built and tested")
endif()
