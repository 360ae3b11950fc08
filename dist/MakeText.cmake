# dist/MakeText.cmake: a text as the package carries it, Shift_JIS (code page 932) with CR LF
# line ends, as Notepad on Japanese Windows reads it, from the UTF-8 text with LF line ends that
# the repository keeps (the guide Tolvar.txt, LICENSE). With COMMIT_TIME (CommitTime.cmake's
# file), each @COMMIT_DATE@ becomes the date of the commit in Japan (JST, UTC+9), YYYY/MM/DD:
# the date of the guide's newest version, which the package's entries carry too.
#   cmake -DICONV=iconv -DIN=Tolvar.txt -DOUT=package/Tolvar.txt [-DCOMMIT_TIME=commit-time.txt]
#         -P MakeText.cmake
# A character that code page 932 lacks fails the conversion, and so the build.
cmake_minimum_required(VERSION 3.16)
file(READ ${IN} text)
if(text MATCHES "\r")
    message(FATAL_ERROR "${IN} holds a CR: its lines end with LF alone, CR LF is made here")
endif()
if(DEFINED COMMIT_TIME)
    file(READ ${COMMIT_TIME} dated)
    string(REGEX MATCH "^[0-9]+" epoch "${dated}")
    math(EXPR japan "${epoch} + 9 * 3600")
    set(ENV{SOURCE_DATE_EPOCH} ${japan})
    string(TIMESTAMP date "%Y/%m/%d" UTC)
    string(REPLACE "@COMMIT_DATE@" "${date}" text "${text}")
endif()
if(text MATCHES "@COMMIT_DATE@")
    message(FATAL_ERROR "${IN} names @COMMIT_DATE@, which only the guide's conversion fills in")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT}.crlf "${text}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${OUT}.crlf
    OUTPUT_FILE ${OUT}.sjis
    RESULT_VARIABLE converted
    ERROR_VARIABLE complaint)
file(REMOVE ${OUT}.crlf)
if(NOT converted EQUAL 0)
    file(REMOVE ${OUT}.sjis)
    message(FATAL_ERROR "${IN} does not convert to code page 932: ${complaint}")
endif()
file(RENAME ${OUT}.sjis ${OUT})
