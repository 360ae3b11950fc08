# dist/MakeNotices.cmake: THIRD-PARTY-NOTICES.txt, the notices of the libraries that the
# toolchain links into Tolvar.dll statically. Each library file is found as the compiler finds
# it, the Debian package that installed it is asked of dpkg, and that package's copyright file
# is copied in unchanged; packages whose copyright files are the same text appear once. The
# result is UTF-8 (the copyright files are) with a byte order mark and CR LF line ends, so that
# Notepad reads it as UTF-8 on any Windows.
#   cmake -DCXX=g++ "-DLIBRARIES=libstdc++.a ..." -DOUT=package/THIRD-PARTY-NOTICES.txt
#         -P MakeNotices.cmake
cmake_minimum_required(VERSION 3.16)
separate_arguments(LIBRARIES UNIX_COMMAND "${LIBRARIES}")

set(text [=[
Third-party notices for Tolvar.dll

Tolvar itself is under the MIT licence (LICENSE.txt). Tolvar.dll also holds, linked
statically, code of these libraries, each under its own licence:

  - winpthreads, the POSIX threads library of mingw-w64, under an MIT-style
    (expat) licence; the mingw-w64 start-up code and run-time library
    (see the mingw-w64 copyright file below);
  - libgcc and libstdc++ of GCC, under the GNU General Public License,
    version 3 or later, with the GCC Runtime Library Exception, version 3.1
    (see the GCC copyright file below, which includes the Exception).

What follows is, for each of them, the copyright file of the Debian package that supplied it
to the build, exactly as that package installs it.
]=])

set(packages "")
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND ${CXX} -print-file-name=${library}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE asked)
    if(NOT asked EQUAL 0 OR NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "${CXX} does not find ${library}")
    endif()
    get_filename_component(found "${found}" REALPATH)
    execute_process(COMMAND dpkg-query -S "${found}"
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE queried)
    if(NOT queried EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[a-z0-9]+)?: ")
        message(FATAL_ERROR "no Debian package owns ${found} (dpkg-query: ${owner})")
    endif()
    set(package ${CMAKE_MATCH_1})
    if(NOT package IN_LIST packages)
        list(APPEND packages ${package})
    endif()
    list(APPEND libraries_of_${package} ${library})
endforeach()

set(seen "")
foreach(package IN LISTS packages)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${package} installs no ${copyright}")
    endif()
    file(SHA256 ${copyright} digest)
    list(FIND seen ${digest} at)
    list(JOIN libraries_of_${package} ", " names)
    if(at GREATER -1)
        list(GET seen_packages ${at} first)
        string(APPEND text "\n${names}: package ${package}, whose ${copyright} is the same text as ${first}'s above.\n")
        continue()
    endif()
    list(APPEND seen ${digest})
    list(APPEND seen_packages ${package})
    file(READ ${copyright} body)
    string(APPEND text "\n========================================================================\n"
        "${names}: package ${package}, ${copyright}\n"
        "========================================================================\n\n"
        "${body}")
endforeach()

string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${OUT} "${bom}${text}")
