# tests/wine/kit/MakeKit.cmake: stages the test kit in STAGE/NAME from its manifest and packs
# it into ZIP, its entries dated as the package's (COMMIT_TIME, dist/PackZip.cmake); the DLL
# comes out of the package PACKAGE, so that it is the package's own. The hosts and programs go
# without their symbols, which nobody reads on the machine that runs them and which are half
# their size. The runner and the read-me, kept as UTF-8 with LF, go as cmd.exe and Notepad on
# Japanese Windows read them, Shift_JIS with CR LF; the list, ASCII, with CR LF.
#   cmake -DNAME=Tolvar-1.0.0-tests -DVERSION=1.0.0 -DMANIFEST=manifest.txt -DLIST=tests.txt
#         -DRUNNER=run-tests.cmd -DREADME=README.txt -DPACKAGE=Tolvar-1.0.0.zip
#         -DOBJCOPY=objcopy -DICONV=iconv -DPERL=perl -DCOMMIT_TIME=commit-time.txt
#         -DPACK_ZIP=PackZip.cmake -DSTAGE=dir -DZIP=x.zip -P MakeKit.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var NAME VERSION MANIFEST LIST RUNNER README PACKAGE OBJCOPY ICONV PERL COMMIT_TIME PACK_ZIP STAGE ZIP)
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

# write_text(FILE TEXT [SHIFT_JIS]): TEXT into the kit's FILE with CR LF, in code page 932
# with SHIFT_JIS; a character the code page lacks fails the build.
function(write_text file text)
    string(REPLACE "@TOLVAR_VERSION@" "${VERSION}" text "${text}")
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    if(NOT ARGC GREATER 2)
        file(WRITE ${kit}/${file} "${text}")
        return()
    endif()
    file(WRITE ${STAGE}/${file}.utf8 "${text}")
    execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${STAGE}/${file}.utf8
        OUTPUT_FILE ${kit}/${file} RESULT_VARIABLE converted ERROR_VARIABLE complaint)
    file(REMOVE ${STAGE}/${file}.utf8)
    if(NOT converted EQUAL 0)
        message(FATAL_ERROR "${file} does not convert to code page 932: ${complaint}")
    endif()
endfunction()
file(READ ${RUNNER} runner)
file(READ ${README} readme)
file(READ ${LIST} list)
write_text(run-tests.cmd "${runner}" SHIFT_JIS)
write_text(README.txt "${readme}" SHIFT_JIS)
write_text(tests.txt "${list}")

file(GLOB_RECURSE members RELATIVE ${STAGE} ${kit}/*)
list(SORT members)
string(REPLACE ";" " " members "${members}")
execute_process(COMMAND ${CMAKE_COMMAND} -DPERL=${PERL} -DCOMMIT_TIME=${COMMIT_TIME}
        -DFOLDER=${STAGE} "-DMEMBERS=${members}" -DZIP=${ZIP} -P ${PACK_ZIP}
    RESULT_VARIABLE packing)
if(NOT packing EQUAL 0)
    message(FATAL_ERROR "packing ${ZIP} failed")
endif()
