# tests/wine/dist/CheckNotices.cmake: THIRD-PARTY-NOTICES.txt as the package carries it (UTF-8
# with a byte order mark) names, in the "Linked from:" list of a component's section,
# every file that the link of Tolvar.dll (its map, MAP) took from outside the build folder
# BUILD, and each archive member it took from GCC's libraries; each of the four components has
# its section with its version; the licences are there in full (the GPL, version 3, as the
# build machine has it, the GCC Runtime Library Exception, the mingw-w64 run-time's ZPL 2.1
# and winpthreads' MIT terms), the GPL and the Exception once each; libstdc++'s cp-demangle.o,
# of libiberty, which GCC's copyright file does not list under the Exception, is given the
# licence of files with exception clauses of their own; nothing points to a file of the build
# machine, and nothing is said of what the DLL does not hold.
#   cmake -DNOTICES=THIRD-PARTY-NOTICES.txt -DMAP=Tolvar.map -DBUILD=build/win32
#         -P CheckNotices.cmake
cmake_minimum_required(VERSION 3.16)
set(faults "")
macro(fault text)
    list(APPEND faults "${text}")
endmacro()

# The text is compared as hex: file(READ) as text would drop the CRs.
file(READ ${NOTICES} notices HEX)
# hex(VAR TEXT): TEXT, with LF line ends made CR LF, as hex.
function(hex var text)
    string(REPLACE "\n" "\r\n" text "${text}")
    string(SHA256 name "${text}")
    set(file ${CMAKE_CURRENT_BINARY_DIR}/needle-${name})
    file(WRITE ${file} "${text}")
    file(READ ${file} bytes HEX)
    file(REMOVE ${file})
    set(${var} "${bytes}" PARENT_SCOPE)
endfunction()
# find_text(VAR TEXT): where TEXT is in the notices, or -1; at an even hex digit, so at a byte.
function(find_text var text)
    hex(needle "${text}")
    set(from 0)
    while(TRUE)
        string(SUBSTRING "${notices}" ${from} -1 rest)
        string(FIND "${rest}" "${needle}" at)
        if(at EQUAL -1)
            set(${var} -1 PARENT_SCOPE)
            return()
        endif()
        math(EXPR at "${at} + ${from}")
        math(EXPR odd "${at} % 2")
        if(NOT odd)
            math(EXPR at "${at} / 2")
            set(${var} ${at} PARENT_SCOPE)
            return()
        endif()
        math(EXPR from "${at} + 1")
    endwhile()
endfunction()

string(FIND "${notices}" "efbbbf" bom_at)
if(NOT bom_at EQUAL 0)
    fault("THIRD-PARTY-NOTICES.txt does not begin with a UTF-8 byte order mark")
endif()

# The sections, in their order, each with its version as built before the next.
set(sections "The mingw-w64 run-time" "winpthreads" "libgcc" "libstdc++" "The licence GPL-3")
set(versions "mingw-w64 " "mingw-w64 " "GCC " "GCC " "")
set(starts "")
set(number 0)
foreach(name IN LISTS sections)
    math(EXPR number "${number} + 1")
    find_text(at "\n${number}. ${name}")
    if(at EQUAL -1)
        message(FATAL_ERROR "THIRD-PARTY-NOTICES.txt has no section ${number}, ${name}")
    endif()
    list(APPEND starts ${at})
endforeach()
string(LENGTH "${notices}" end)
math(EXPR end "${end} / 2")
list(APPEND starts ${end})
foreach(i RANGE 0 3)
    list(GET sections ${i} name)
    list(GET versions ${i} version)
    list(GET starts ${i} begin)
    math(EXPR next "${i} + 1")
    list(GET starts ${next} finish)
    math(EXPR hex_begin "${begin} * 2")
    math(EXPR hex_size "(${finish} - ${begin}) * 2")
    string(SUBSTRING "${notices}" ${hex_begin} ${hex_size} section)
    foreach(text "\nVersion as built: ${version}" "\nLinked from:\n")
        hex(needle "${text}")
        string(FIND "${section}" "${needle}" found)
        if(found EQUAL -1)
            fault("the section on ${name} lacks \"${text}\"")
        endif()
    endforeach()
endforeach()

# The linked files from outside the build, as the map names them: objects loaded whole, and
# archives with the members the link took from them.
# Only the lines read here: others hold unbalanced "[", which would join the list's items.
file(STRINGS ${MAP} lines
    REGEX "^(LOAD /|/|Archive member included|Discarded input sections|Allocating common symbols|Memory Configuration)")
set(in_archives FALSE)
set(linked "")
foreach(line IN LISTS lines)
    if(line MATCHES "^Archive member included")
        set(in_archives TRUE)
    elseif(line MATCHES "^(Discarded input sections|Allocating common symbols|Memory Configuration)")
        set(in_archives FALSE)
    elseif(in_archives AND line MATCHES "^(/[^()]+\\.a)\\(([^()]+)\\)")
        set(file ${CMAKE_MATCH_1})
        set(member ${CMAKE_MATCH_2})
        get_filename_component(real "${file}" REALPATH)
        if(NOT real MATCHES "^${BUILD}/")
            get_filename_component(name "${file}" NAME)
            list(APPEND linked ${name})
            list(APPEND members_of_${name} ${member})
        endif()
    elseif(line MATCHES "^LOAD (/.+\\.o)$")
        set(file ${CMAKE_MATCH_1})
        get_filename_component(real "${file}" REALPATH)
        if(NOT real MATCHES "^${BUILD}/")
            get_filename_component(name "${file}" NAME)
            list(APPEND linked ${name})
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES linked)
list(LENGTH linked count)
message(STATUS "${MAP}: ${count} files from outside the build: ${linked}")
foreach(name dllcrt2.o libmingw32.a libmingwex.a libstdc++.a libgcc.a)
    if(NOT name IN_LIST linked)
        message(FATAL_ERROR "cannot read what the link took from ${name} in ${MAP}")
    endif()
endforeach()

# Each is named at the start of a line of a "Linked from:" list, and GCC's archives with every
# member taken (the run-time's sources are named instead, in its licences' Files).
foreach(name IN LISTS linked)
    find_text(named_at "\n  ${name}")
    if(named_at EQUAL -1)
        fault("THIRD-PARTY-NOTICES.txt names no notice for ${name}, which the DLL links")
        continue()
    endif()
    if(name MATCHES "^lib(gcc|gcc_eh|stdc\\+\\+)\\.a$")
        list(REMOVE_DUPLICATES members_of_${name})
        foreach(member IN LISTS members_of_${name})
            find_text(member_at "${member}")
            if(member_at EQUAL -1)
                fault("THIRD-PARTY-NOTICES.txt does not name ${member} of ${name}, which the DLL links")
            endif()
        endforeach()
    endif()
endforeach()

# The licences in full.
file(READ /usr/share/common-licenses/GPL-3 gpl)
foreach(text
        "${gpl}"
        "GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3.1, 31 March 2009\n"
        "requirements of the license of GCC.\n"
        "License: ZPL-2.1\n"
        "5. If any files are modified, you must cause the modified files to\n"
        "License: expat\n"
        "Permission is hereby granted, free of charge, to any person obtaining\n")
    find_text(at "${text}")
    if(at EQUAL -1)
        string(SUBSTRING "${text}" 0 60 start)
        fault("THIRD-PARTY-NOTICES.txt lacks \"${start}...\"")
    endif()
endforeach()

# Given in full once, however many components they cover.
foreach(text "GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3.1" "GNU GENERAL PUBLIC LICENSE\n")
    hex(needle "${text}")
    string(REPLACE "${needle}" "" rest "${notices}")
    string(LENGTH "${notices}" all)
    string(LENGTH "${rest}" left)
    string(LENGTH "${needle}" one)
    math(EXPR times "(${all} - ${left}) / ${one}")
    if(NOT times EQUAL 1)
        string(SUBSTRING "${text}" 0 30 start)
        fault("THIRD-PARTY-NOTICES.txt gives \"${start}...\" ${times} times")
    endif()
endforeach()

# The demangler is libiberty's, under a clause of its own: placed apart from the Exception.
if("cp-demangle.o" IN_LIST members_of_libstdc++.a)
    find_text(own_at "cp-demangle.o is compiled from libiberty/cp-demangle.c")
    find_text(clauses_at "\nFiles that have exception clauses are licensed under the terms of the\n")
    if(own_at EQUAL -1 OR clauses_at LESS own_at)
        fault("THIRD-PARTY-NOTICES.txt does not place cp-demangle.o under the licence of files with exception clauses")
    endif()
endif()

# Nothing of the build machine's files, nor of GCC's and mingw-w64's parts that the DLL does
# not hold.
foreach(text "/usr/" "common-licenses" "libquadmath" "libgfortran" "libgomp" "Phobos" "libffi"
        "mingw-w64-headers/include/d3d" "mingw-w64-tools" "LGPL")
    find_text(at "${text}")
    if(NOT at EQUAL -1)
        fault("THIRD-PARTY-NOTICES.txt speaks of \"${text}\", which is no part of the DLL")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "${NOTICES}:\n  ${text}")
endif()
