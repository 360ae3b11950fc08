# dist/PackZip.cmake: the package ZIP from the members in FOLDER, each entry dated with the time
# of the commit the build comes from (SOURCE_DATE_EPOCH when set, else HEAD of the checkout in
# SOURCE), so that one commit packs the same bytes whenever it is built. The archive is written
# beside ZIP first and replaces it only when its bytes differ.
#   cmake -DGIT=git -DPERL=perl -DSOURCE=. -DFOLDER=package "-DMEMBERS=a b" -DZIP=Tolvar.zip
#         -P PackZip.cmake
cmake_minimum_required(VERSION 3.16)
separate_arguments(MEMBERS UNIX_COMMAND "${MEMBERS}")
set(commit -)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND ${GIT} -C ${SOURCE} log -1 --format=%ct%n%H
        OUTPUT_VARIABLE dated OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE asked)
    if(NOT asked EQUAL 0)
        message(FATAL_ERROR "${SOURCE} is no git checkout: set SOURCE_DATE_EPOCH to date the package")
    endif()
    string(REPLACE "\n" ";" dated "${dated}")
    list(GET dated 0 epoch)
    list(GET dated 1 commit)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the package's date \"${epoch}\" is no count of seconds")
endif()
# PackZip.pl writes the entries with the date alone: cmake -E tar would add each file's access
# and change times. Perl and its IO::Compress::Zip come with git.
set(ENV{TZ} UTC)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S UTC" UTC)
file(REMOVE ${ZIP}.new)
execute_process(COMMAND ${PERL} ${CMAKE_CURRENT_LIST_DIR}/PackZip.pl ${ZIP}.new ${epoch} ${MEMBERS}
    WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "packing ${ZIP} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZIP}.new ${ZIP})
# The date and the commit it is that of, for the package's test: a commit made since the build
# does not make this package any other commit's.
file(WRITE ${ZIP}.dated "${epoch} ${commit}\n")
file(REMOVE ${ZIP}.new)
message(STATUS "${ZIP}: dated ${mtime}")
