// tools/host/Report.h: the host's report, one UTF-8 line per observation.
#pragma once
#include <string>
#include <vector>

// Lines go to the file given (or stdout when empty), flushed one by one so that a run
// cut short still shows how far it came. They end with LF, or with CR LF when crlf is set
// (the test kit's results.txt, read in Notepad, holds the reports of failed cases).
bool OpenReport(const std::string& path, bool crlf);
void Report(const std::string& line);
// From now on every line is also kept, for the check of the whole report at the end of the
// run (Check.h); a run without it keeps nothing, however long it goes on.
void KeepReportLines();
const std::vector<std::string>& KeptReportLines();

// A Shift_JIS text as a quoted UTF-8 string. Control bytes, '"' and '\' are escaped
// (\r, \n, \t, \", \\, \xNN), and so is every byte that is not valid Shift_JIS. A run of 16
// or more of one character is written \{C*N}: N times the character C, quoted as above.
// Literal text never holds "\{", as its backslashes are doubled.
std::string Quote(const std::string& text);

// UTF-8 (script files) to Shift_JIS (everything the host and the plug-in hold).
std::string ToShiftJis(const std::string& utf8);
