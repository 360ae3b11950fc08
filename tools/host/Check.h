// tools/host/Check.h: --check, the host's own comparison of its report with the transcript:
// the report must be the transcript's expected lines, that is every line but comments ("#"
// first) and blank lines (none but blanks and tabs), in order and byte for byte. The test
// runners of the build and of the test kit both take the host's word for it.
#pragma once
#include <string>

// The exit code of a checked run whose report differs from the transcript, the run having
// ended as scripts end. A run the watchdog ended (2) or with a bad script (3) keeps its own.
const int EXIT_DIFFERS = 1;

// The report is kept from now on, to be checked against the transcript when the run ends.
void CheckAgainst(const std::string& transcript);

// The exit code of a run that ends with `code`. Unchecked, `code`. Checked, the verdict
// first goes to stdout as one line: "passed" (and 0 is returned) or "failed", with
// " (exit code N)" when the run itself failed, and where the report first differs:
//   failed at line 12: expected "list 2003: rows=2 top=0", got "list 2003: rows=1 top=0"
//   failed at line 30: expected "> cancel", got the end of the report
//   failed after line 31, the last: expected the end of the report, got "fields: ..."
// (line numbers are the transcript's), or ": the report is as expected" when it does not.
int EndOfRun(int code);
