// tools/host/Check.cpp: the report held to the transcript's expected lines at the end of a run.
#include "tools/host/Check.h"
#include "tools/host/Report.h"
#include "tools/host/Script.h"
#include <cstdio>
#include <vector>

namespace {

bool s_checking = false;
std::string s_transcript;

struct ExpectedLine
{
    int number;     // 1-based, in the transcript
    std::string text;
};

bool IsExpected(const std::string& line)
{
    if (!line.empty() && line[0] == '#')
        return false;
    return line.find_first_not_of(" \t") != std::string::npos;
}

// The report's lines as its file holds them: a line reported with a line feed in it is two.
std::vector<std::string> ReportedLines()
{
    std::vector<std::string> lines;
    for (const std::string& kept : KeptReportLines()) {
        std::size_t start = 0;
        for (std::size_t end; (end = kept.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(kept.substr(start, end - start));
        lines.push_back(kept.substr(start));
    }
    return lines;
}

// Where the report first differs from the transcript, or "" when it does not.
std::string FirstDifference()
{
    std::vector<std::string> transcript;
    if (!ReadTranscript(s_transcript, &transcript))
        return ": cannot read " + s_transcript;
    std::vector<ExpectedLine> expected;
    for (std::size_t i = 0; i < transcript.size(); ++i) {
        if (IsExpected(transcript[i]))
            expected.push_back({int(i) + 1, transcript[i]});
    }
    std::vector<std::string> got = ReportedLines();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string where = " at line " + std::to_string(expected[i].number) + ": expected \"" +
                            expected[i].text + "\", got ";
        if (i == got.size())
            return where + "the end of the report";
        if (got[i] != expected[i].text)
            return where + "\"" + got[i] + "\"";
    }
    if (got.size() > expected.size()) {
        return " after line " + std::to_string(transcript.size()) +
               ", the last: expected the end of the report, got \"" + got[expected.size()] + "\"";
    }
    return std::string();
}

}  // namespace

void CheckAgainst(const std::string& transcript)
{
    s_checking = true;
    s_transcript = transcript;
    KeepReportLines();
}

int EndOfRun(int code)
{
    if (!s_checking)
        return code;
    std::string difference = FirstDifference();
    std::string verdict;
    if (difference.empty() && code == 0) {
        verdict = "passed";
    } else {
        verdict = "failed";
        if (code != 0)
            verdict += " (exit code " + std::to_string(code) + ")";
        verdict += difference.empty() ? ": the report is as expected" : difference;
    }
    std::fputs((verdict + "\n").c_str(), stdout);
    std::fflush(stdout);
    if (code != 0)
        return code;
    return difference.empty() ? 0 : EXIT_DIFFERS;
}
