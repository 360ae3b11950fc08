# tests/wine/kit/MakeKit.cmake: stages the test kit in STAGE/NAME from its manifest and packs
# it into ZIP; the DLL comes out of the package PACKAGE, so that it is the package's own. The
# hosts and programs go without their symbols, which nobody reads on the machine that runs
# them and which are half their size.
#   cmake -DNAME=Tolvar-1.0.0-tests -DVERSION=1.0.0 -DMANIFEST=manifest.txt -DLIST=tests.txt
#         -DRUNNER=run-tests.cmd -DPACKAGE=Tolvar-1.0.0.zip -DOBJCOPY=objcopy -DSTAGE=dir
#         -DZIP=x.zip -P MakeKit.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var NAME VERSION MANIFEST LIST RUNNER PACKAGE OBJCOPY STAGE ZIP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MakeKit.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${STAGE})
set(kit ${STAGE}/${NAME})
file(MAKE_DIRECTORY ${kit})

file(STRINGS ${MANIFEST} lines)
foreach(line IN LISTS lines)
    string(REPLACE "|" ";" fields "${line}")
    list(GET fields 0 kind)
    list(GET fields 1 source)
    list(GET fields 2 destination)
    if(kind STREQUAL "folder")
        file(COPY ${source}/ DESTINATION ${kit}/${destination})
    elseif(kind STREQUAL "exes")
        file(GLOB exes ${source}/*.exe)
        file(COPY ${exes} DESTINATION ${kit}/${destination})
    else()
        get_filename_component(folder ${kit}/${destination} DIRECTORY)
        get_filename_component(source_name ${source} NAME)
        get_filename_component(destination_name ${destination} NAME)
        if(NOT source_name STREQUAL destination_name)
            message(FATAL_ERROR "the kit keeps the names of its files: ${source} as ${destination}")
        endif()
        file(COPY ${source} DESTINATION ${folder})
    endif()
endforeach()

file(GLOB_RECURSE programs ${kit}/*.exe ${kit}/*.dll)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${OBJCOPY} --strip-all ${program} RESULT_VARIABLE stripping)
    if(NOT stripping EQUAL 0)
        message(FATAL_ERROR "stripping ${program} failed")
    endif()
endforeach()

# The package's DLL, wherever in the package it lies.
set(unpacked ${STAGE}/package)
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${PACKAGE} WORKING_DIRECTORY ${unpacked}
    RESULT_VARIABLE unpacking)
file(GLOB_RECURSE dlls ${unpacked}/*.dll)
list(LENGTH dlls count)
if(NOT unpacking EQUAL 0 OR NOT count EQUAL 1 OR NOT dlls MATCHES "/Tolvar\\.dll$")
    message(FATAL_ERROR "${PACKAGE} should hold one DLL, Tolvar.dll: ${dlls}")
endif()
file(COPY ${dlls} DESTINATION ${kit})

# The texts as cmd.exe and Notepad read them, with CR LF.
file(READ ${RUNNER} runner)
string(REPLACE "@TOLVAR_VERSION@" "${VERSION}" runner "${runner}")
file(READ ${LIST} list)
foreach(text runner list)
    string(REPLACE "\r\n" "\n" ${text} "${${text}}")
    string(REPLACE "\n" "\r\n" ${text} "${${text}}")
endforeach()
file(WRITE ${kit}/run-tests.cmd "${runner}")
file(WRITE ${kit}/tests.txt "${list}")

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${NAME}
    WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE packing)
if(NOT packing EQUAL 0)
    message(FATAL_ERROR "packing ${ZIP} failed")
endif()
