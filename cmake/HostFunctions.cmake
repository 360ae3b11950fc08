# cmake/HostFunctions.cmake: HOST_FUNCTIONS, the decorated names of plugin/HostFunctions.inc
# in its order: the plug-in's own list, from which the test host's export table and the checks
# of the hosts' exports are made.
set(HOST_FUNCTION_LIST ${CMAKE_SOURCE_DIR}/plugin/HostFunctions.inc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOST_FUNCTION_LIST})
file(STRINGS ${HOST_FUNCTION_LIST} host_function_lines REGEX "^HOST_FUNCTION\\(")
set(HOST_FUNCTIONS "")
foreach(line IN LISTS host_function_lines)
    string(REGEX MATCH "_HST[A-Za-z]+@[0-9]+" name "${line}")
    list(APPEND HOST_FUNCTIONS ${name})
endforeach()
