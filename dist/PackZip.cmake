# dist/PackZip.cmake: the package ZIP from the members in FOLDER (named with their folder in
# it), each entry dated with the time of the commit the build comes from (COMMIT_TIME, written
# by CommitTime.cmake) in Japan, so that one commit packs the same bytes whenever it is built.
# The archive is written beside ZIP first and replaces it only when its bytes differ.
#   cmake -DPERL=perl -DCOMMIT_TIME=commit-time.txt -DFOLDER=package "-DMEMBERS=a/b a/c"
#         -DZIP=Tolvar.zip -P PackZip.cmake
cmake_minimum_required(VERSION 3.16)
separate_arguments(MEMBERS UNIX_COMMAND "${MEMBERS}")
file(READ ${COMMIT_TIME} dated)
string(STRIP "${dated}" dated)
string(REPLACE " " ";" dated "${dated}")
list(GET dated 0 epoch)
# A ZIP's dates are local time, with no zone: the users are in Japan, so the entries carry
# the time there, JST (UTC+9, no summer time). PackZip.pl writes the entries with the date
# alone: cmake -E tar would add each file's access and change times. Perl and its
# IO::Compress::Zip come with git.
set(ENV{TZ} JST-9)
math(EXPR japan "${epoch} + 9 * 3600")
set(ENV{SOURCE_DATE_EPOCH} ${japan})
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S JST" UTC)
file(REMOVE ${ZIP}.new)
execute_process(COMMAND ${PERL} ${CMAKE_CURRENT_LIST_DIR}/PackZip.pl ${ZIP}.new ${epoch} ${MEMBERS}
    WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "packing ${ZIP} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZIP}.new ${ZIP})
# The time and the commit it is that of, for the package's test: a commit made since the build
# does not make this package any other commit's.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${COMMIT_TIME} ${ZIP}.dated)
file(REMOVE ${ZIP}.new)
message(STATUS "${ZIP}: dated ${mtime}")
