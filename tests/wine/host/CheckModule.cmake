# tests/wine/host/CheckModule.cmake: checks a module's export and import tables as objdump -p
# shows them.
#   cmake -DOBJDUMP=... -DMODULE=file -DEXPORTS="name@ordinal;..." [-DANY_ORDINAL=1]
#         [-DEXPORT_COUNT=N] [-DSYSTEM_IMPORTS_ONLY=1] -P CheckModule.cmake
# EXPORTS is the exact set of exported names with their ordinals (ANY_ORDINAL: names only);
# EXPORT_COUNT, when given, how many there must be.
cmake_minimum_required(VERSION 3.16)
foreach(var OBJDUMP MODULE EXPORTS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckModule.cmake needs -D${var}=...")
    endif()
endforeach()

# What a plug-in may import: the system's own DLLs, never a compiler run-time.
set(SYSTEM_DLLS KERNEL32.DLL USER32.DLL GDI32.DLL COMCTL32.DLL MSVCRT.DLL ADVAPI32.DLL
    SHELL32.DLL SHLWAPI.DLL OLE32.DLL COMDLG32.DLL)

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump -p ${MODULE} failed")
endif()
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")

set(base 0)
set(in_names FALSE)
set(exports "")
set(imports "")
foreach(line IN LISTS lines)
    if(line MATCHES "^Ordinal Base[ \t]+([0-9]+)")
        set(base ${CMAKE_MATCH_1})
    elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
        set(in_names TRUE)
    elseif(in_names AND line MATCHES "^[ \t]*\\[ *([0-9]+)\\] (.+)$")
        math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
        if(ANY_ORDINAL)
            list(APPEND exports "${CMAKE_MATCH_2}")
        else()
            list(APPEND exports "${CMAKE_MATCH_2}@${ordinal}")
        endif()
    elseif(in_names AND line STREQUAL "")
        set(in_names FALSE)
    elseif(line MATCHES "DLL Name: (.+)$")
        list(APPEND imports "${CMAKE_MATCH_1}")
    endif()
endforeach()

list(SORT exports)
set(expected ${EXPORTS})
list(SORT expected)
if(NOT exports STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${exports})
    set(extra ${exports})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "${MODULE}: exports differ\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

list(LENGTH exports export_count)
if(DEFINED EXPORT_COUNT AND NOT export_count EQUAL EXPORT_COUNT)
    message(FATAL_ERROR "${MODULE}: ${export_count} exports, not ${EXPORT_COUNT}")
endif()

if(SYSTEM_IMPORTS_ONLY)
    foreach(dll IN LISTS imports)
        string(TOUPPER "${dll}" upper)
        if(NOT upper IN_LIST SYSTEM_DLLS)
            message(FATAL_ERROR "${MODULE} imports ${dll}, which is not a system DLL")
        endif()
    endforeach()
endif()
