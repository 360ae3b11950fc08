// tools/host/Script.cpp: reading a transcript's steps and running them one by one from a
// thread timer.
#include "tools/host/Script.h"
#include "tools/host/Check.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/ControlNames.h"
#include "tools/host/HostState.h"
#include "tools/host/Report.h"
#include "tools/host/WindowFinder.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const UINT TICK_MILLISECONDS = 10;
const int EXIT_WATCHDOG = 2;

std::vector<ScriptLine> s_lines;
std::vector<const ScriptStep*> s_steps;    // the step of each line
DWORD s_watchdog = 8000;

// The line to run next and its state; a step that blocks (a modal loop under it) has
// already moved s_next on, so the ticks inside that loop run the lines after it.
std::size_t s_next = 0;
bool s_begun = false;
int s_phase = 0;
DWORD s_started = 0;

// --times: each step's duration, from its first tick to its end and the repaint of what it
// changed, reported after it.
bool s_timing = false;
LARGE_INTEGER s_stepStart;

bool s_aborting = false;
DWORD s_abortStarted = 0;
UINT_PTR s_timer = 0;

const ScriptStep* FindStep(const std::string& name)
{
    for (std::size_t i = 0; i < SCRIPT_STEP_COUNT; ++i) {
        if (name == SCRIPT_STEPS[i].name)
            return &SCRIPT_STEPS[i];
    }
    return nullptr;
}

const std::string STEP_MARK = "> ";

ScriptLine ParseLine(int number, const std::string& echo)
{
    std::string text = echo.substr(STEP_MARK.size());
    ScriptLine line{number, echo, text, std::string(), {}, {}, 0};
    std::size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (pos == text.size())
            break;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        if (first) {
            line.name = text.substr(pos, end - pos);
            first = false;
        } else {
            line.args.push_back(text.substr(pos, end - pos));
            line.argStarts.push_back(pos);
        }
        pos = end;
    }
    return line;
}

void StopTimer()
{
    if (s_timer != 0)
        KillTimer(nullptr, s_timer);
    s_timer = 0;
}

void BeginAbort(const std::string& why)
{
    Report("watchdog: " + why);
    s_aborting = true;
    s_abortStarted = GetTickCount();
    SetExitCode(EXIT_WATCHDOG);
}

// One window a tick, topmost first: a box is answered with OK, the dialog cancelled.
// When the host is at rest it ends; if something never lets go, the process ends.
void AbortTick()
{
    if (HWND box = FindActiveMessageBox()) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    } else if (HWND dialog = FindPluginDialog()) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    } else if (!PluginCallInProgress()) {
        StopTimer();
        DestroyWindow(CompositionWindow());
    } else if (GetTickCount() - s_abortStarted > s_watchdog) {
        Report("watchdog: the plug-in did not return; ending the process");
        ExitProcess(UINT(EndOfRun(EXIT_WATCHDOG)));
    }
}

void FinishTick()
{
    if (!s_begun) {
        s_begun = true;
        s_started = GetTickCount();
    }
    if (!PluginCallInProgress()) {
        StopTimer();
        DestroyWindow(CompositionWindow());
    } else if (GetTickCount() - s_started > s_watchdog) {
        BeginAbort("the script ended while a call into the plug-in was still running");
    }
}

// The step's time includes the repaint of the dialog it changed: what the user waits for.
// A step that blocks (a box's loop under it) reports once the loop has ended, after the
// lines that ran inside it.
void ReportStepTime()
{
    if (HWND dialog = FindPluginDialog())
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    double ms = double(now.QuadPart - s_stepStart.QuadPart) * 1000.0 / double(frequency.QuadPart);
    char text[64];
    std::snprintf(text, sizeof text, "time: %.3f ms", ms);
    Report(text);
}

// Fills in the step's dialog and control; reports and returns false when one is missing.
bool FindTarget(const ScriptStep& step, StepCall& call)
{
    if (step.target.kind == StepTarget::NOTHING)
        return true;
    call.dialog = FindPluginDialog();
    if (call.dialog == nullptr) {
        Report(call.line.name + ": no dialog");
        return false;
    }
    if (step.target.kind == StepTarget::DIALOG)
        return true;
    call.control = FindControl(call.dialog, call.line.controlId);
    if (call.control == nullptr)
        Report(call.line.name + " " + call.ControlNumber() + ": no control");
    return call.control != nullptr;
}

// The word of the line that names the step's control; null when the step names none there.
const std::string* ControlWord(const ScriptStep& step, const ScriptLine& line)
{
    int word = step.target.word;
    if (step.target.kind != StepTarget::CONTROL || word < 0 || std::size_t(word) >= line.args.size())
        return nullptr;
    return &line.args[std::size_t(word)];
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_aborting) {
        AbortTick();
        return;
    }
    if (s_next >= s_lines.size()) {
        FinishTick();
        return;
    }
    std::size_t index = s_next;
    const ScriptLine& line = s_lines[index];
    const ScriptStep& step = *s_steps[index];
    if (!s_begun) {
        Report(line.echo);
        s_begun = true;
        s_phase = 0;
        s_started = GetTickCount();
        QueryPerformanceCounter(&s_stepStart);
    }
    DWORD elapsed = GetTickCount() - s_started;
    if (elapsed > s_watchdog) {
        BeginAbort("line " + std::to_string(line.number) + " did not complete: " + line.text);
        return;
    }
    if ((step.flags & STEP_AT_REST) && PluginCallInProgress())
        return;

    StepCall call{line, s_phase, elapsed, nullptr, nullptr};
    s_next = index + 1;
    s_begun = false;
    if (!FindTarget(step, call))
        return;
    if (step.proc(call) == STEP_WAIT) {
        // A waiting step returns at once, so no tick has run in between.
        s_next = index;
        s_begun = true;
        s_phase = call.phase;
    } else if (s_timing) {
        ReportStepTime();
    }
}

}  // namespace

const std::string& StepCall::Arg(std::size_t i) const
{
    static const std::string none;
    return i < line.args.size() ? line.args[i] : none;
}

int StepCall::IntArg(std::size_t i) const
{
    return std::atoi(Arg(i).c_str());
}

std::string StepCall::ControlNumber() const
{
    return std::to_string(line.controlId);
}

std::string StepCall::Rest(std::size_t i) const
{
    if (i >= line.argStarts.size())
        return std::string();
    std::string rest = line.text.substr(line.argStarts[i]);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();
    return rest;
}

bool ReadTranscript(const std::string& path, std::vector<std::string>* lines)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::stringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
        text.erase(0, 3);
    std::istringstream split(text);
    std::string line;
    while (std::getline(split, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines->push_back(line);
    }
    return true;
}

bool LoadScript(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadTranscript(path, &lines)) {
        Report("error: cannot open the script " + path);
        return false;
    }
    bool good = true;
    for (int number = 1; std::size_t(number) <= lines.size(); ++number) {
        const std::string& raw = lines[std::size_t(number) - 1];
        if (raw.empty() || raw[0] != '>')
            continue;
        std::string where = "error: line " + std::to_string(number) + ": ";
        if (raw.compare(0, STEP_MARK.size(), STEP_MARK) != 0) {
            Report(where + "a step line starts with \"" + STEP_MARK + "\"");
            good = false;
            continue;
        }
        ScriptLine line = ParseLine(number, raw);
        const ScriptStep* step = FindStep(line.name);
        int count = int(line.args.size());
        if (step == nullptr) {
            Report(where + "unknown step " + line.name);
            good = false;
        } else if (count < step->minArgs || (step->maxArgs >= 0 && count > step->maxArgs)) {
            Report(where + "wrong number of words for " + line.name);
            good = false;
        } else {
            const std::string* word = ControlWord(*step, line);
            if (word != nullptr)
                line.controlId = ControlIdFromWord(*word);
            else if (step->target.kind == StepTarget::CONTROL)
                line.controlId = step->target.control;
            if (word != nullptr && line.controlId == 0) {
                Report(where + "unknown control " + *word);
                good = false;
                continue;
            }
            s_lines.push_back(line);
            s_steps.push_back(step);
        }
    }
    return good;
}

void SetStepTiming(bool on)
{
    s_timing = on;
}

void StartScript(DWORD watchdogMilliseconds)
{
    s_watchdog = watchdogMilliseconds;
    s_timer = SetTimer(nullptr, 0, TICK_MILLISECONDS, OnTick);
}
