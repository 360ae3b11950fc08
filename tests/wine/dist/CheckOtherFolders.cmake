# tests/wine/dist/CheckOtherFolders.cmake: the checkout SOURCE copied into a folder of another
# name and length (with a space and a Japanese name in it), configured and built in yet
# another, gives the same package PACKAGE and symbols file SYMBOLS byte for byte. Only the
# package's target is built there (the DLL, its symbols, the texts), dated with this build's
# commit time (COMMIT_TIME) through SOURCE_DATE_EPOCH, since the copy is no git checkout.
#   cmake -DSOURCE=. -DTOOLCHAIN=cmake/mingw-i686.cmake -DBUILD_TYPE=Release
#         -DPACKAGE=Tolvar-1.0.0.zip -DSYMBOLS=Tolvar.dll.debug -DCOMMIT_TIME=commit-time.txt
#         -DSCRATCH=dir -P CheckOtherFolders.cmake
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${SCRATCH})
set(copy "${SCRATCH}/another checkout 別")
set(build "${SCRATCH}/b")
file(MAKE_DIRECTORY ${copy})

# The checkout's files but its builds and its history.
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^(build|\\.git)$")
        file(COPY ${SOURCE}/${entry} DESTINATION ${copy})
    endif()
endforeach()
# The toolchain file as the copy has it (given relative, it is the checkout's).
set(toolchain ${TOOLCHAIN})
if(IS_ABSOLUTE "${TOOLCHAIN}")
    file(RELATIVE_PATH toolchain ${SOURCE} ${TOOLCHAIN})
endif()

file(READ ${COMMIT_TIME} dated)
string(REGEX MATCH "^[0-9]+" epoch "${dated}")
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${build}
        -DCMAKE_TOOLCHAIN_FILE=${copy}/${toolchain} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring the copy in ${build} failed:\n${log}")
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target tolvar_package -j ${cores}
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "building the copy's package in ${build} failed:\n${log}")
endif()

set(faults "")
get_filename_component(package_name ${PACKAGE} NAME)
foreach(pair "${PACKAGE};${build}/dist/${package_name}" "${SYMBOLS};${build}/dist/Tolvar.dll.debug")
    list(GET pair 0 here)
    list(GET pair 1 there)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${here} ${there}
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND faults "${there} is not ${here}")
    endif()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "another folder gives another package:\n  ${text}")
endif()
message(STATUS "${copy}, built in ${build}, gives the same ${package_name} and Tolvar.dll.debug")
file(REMOVE_RECURSE ${SCRATCH})
