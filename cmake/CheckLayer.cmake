# cmake/CheckLayer.cmake: cmake -DCOMPILER=... -DVIEW=... -DALLOWED=... -DFORBIDDEN=...
#     -DWORK=... -P CheckLayer.cmake
# Preprocesses two one-line files with a library's include view (cmake/Layers.cmake): one
# including ALLOWED, a header the library uses, must pass; one including FORBIDDEN, a header
# above the library in the layering, must fail, and for want of that very file.
foreach(file IN ITEMS allowed forbidden)
    string(TOUPPER ${file} key)
    set(source ${WORK}/${file}.cpp)
    file(WRITE ${source} "#include \"${${key}}\"\n")
    execute_process(COMMAND ${COMPILER} -std=c++17 -E -I${VIEW} ${source}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    set(${file}_result ${result})
    set(${file}_errors "${errors}")
endforeach()
if(NOT allowed_result EQUAL 0)
    message(FATAL_ERROR "${ALLOWED} does not compile with ${VIEW}:\n${allowed_errors}")
endif()
if(forbidden_result EQUAL 0)
    message(FATAL_ERROR "${FORBIDDEN} compiles with ${VIEW}: the layering is not enforced")
endif()
get_filename_component(forbidden_name ${FORBIDDEN} NAME)
if(NOT forbidden_errors MATCHES "${forbidden_name}")
    message(FATAL_ERROR "${FORBIDDEN} failed for another reason:\n${forbidden_errors}")
endif()
message(STATUS "${FORBIDDEN} refused, ${ALLOWED} found")
