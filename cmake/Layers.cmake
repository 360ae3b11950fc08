# cmake/Layers.cmake: which folders a library's sources may include, enforced by the build.
#
# Every include of the project's own headers is written from the project root
# ("addressbook/EntryStore.h", "afx/Wnd.h"). A library does not get the root on its include
# path; it gets a view of it: a folder in the build tree holding links to the source folders it
# may use, and nothing else. An include of a folder above it in the layering then finds no file
# and the build stops there, in the file that made the mistake:
#
#   base                   (header-only helpers, portable, below every layer)
#   addressbook            base (portable core)
#   dialog/logic           base, addressbook
#   afx                    base (Win32 only)
#   dialog                 base, addressbook, dialog/logic, afx, res
#   plugin                 all of the above
#
# The programs and tests in tools/ and tests/ see the whole root.

# tolvar_layer(TARGET FOLDER...): TARGET's sources may include from the FOLDERs (paths from
# the project root) and from nowhere else of the project.
function(tolvar_layer target)
    set(view ${CMAKE_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${view})
    foreach(folder IN LISTS ARGN)
        get_filename_component(parent ${view}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PRIVATE ${view})
    set_property(TARGET ${target} PROPERTY TOLVAR_LAYER_VIEW ${view})
endfunction()

# tolvar_layer_test(TARGET ALLOWED FORBIDDEN): a test that TARGET's view finds ALLOWED and
# refuses FORBIDDEN (an include planted against the layering).
function(tolvar_layer_test target allowed forbidden)
    get_property(view TARGET ${target} PROPERTY TOLVAR_LAYER_VIEW)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/layer-${target})
    file(MAKE_DIRECTORY ${work})
    add_test(NAME layer_${target}
             COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DVIEW=${view}
                     -DALLOWED=${allowed} -DFORBIDDEN=${forbidden} -DWORK=${work}
                     -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake)
endfunction()
