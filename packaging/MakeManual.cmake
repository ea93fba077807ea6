# Makes the manual page of a program from its --help and --version with help2man, plus the sections that
# the help text does not hold (NAME, FILES, EXAMPLES, ...) from the page's include file, and compresses it.
# help2man makes an unindented heading of the help text ("Commands:", "Exit status:") a subsection of
# DESCRIPTION or OPTIONS: here each becomes a section of its own, as the manual page conventions have it.
# usage: cmake -DPROGRAM=name -DBIN_DIR=dir -DINCLUDE=page.h2m -DOUTPUT=page.1.gz -P MakeManual.cmake
set(page ${OUTPUT})
string(REGEX REPLACE "\\.gz$" "" page "${page}")
# The program is run by its bare name, so that the synopsis does not show the build folder.
set(ENV{PATH} "${BIN_DIR}:$ENV{PATH}")
# The page speaks English, as manual pages in section 1 do.
set(ENV{ORRELIS_LANGUAGE} en)
execute_process(COMMAND help2man --no-info --section=1 --manual=User\ Commands --locale=C.UTF-8
                        --include=${INCLUDE} --output=${page} ${PROGRAM}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
file(READ ${page} text)
string(REGEX MATCHALL "\n\\.SS \"[^\"\n]*:\"\n" headings "${text}")
foreach(heading ${headings})
    string(REGEX REPLACE "\n\\.SS \"([^\"\n]*):\"\n" "\\1" name "${heading}")
    string(TOUPPER "${name}" name)
    string(REPLACE "${heading}" "\n.SH \"${name}\"\n" text "${text}")
endforeach()
file(WRITE ${page} "${text}")
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip failed on ${page}")
endif()
