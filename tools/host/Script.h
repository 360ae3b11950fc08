// tools/host/Script.h: scripted runs of the host. The script is a transcript: its lines
// "> STEP ..." are the steps, the others (comments, the report lines expected of them) are
// not the host's business. A thread timer runs one step per tick, so steps also run inside
// every modal loop of the host thread (the dialog's, a message box's, even one shown while
// the plug-in loads).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

enum StepResult
{
    STEP_DONE,  // go on with the next line at the next tick
    STEP_WAIT,  // call this step again at the next tick
};

// Flags of a step. STEP_AT_REST: wait until no call into the plug-in is running (and a
// posted command has been taken), so that what it reads or starts follows that call.
const UINT STEP_AT_REST = 0x1;

// What a step acts on, found by the runner before each call. A step whose window is
// missing is not called: the runner reports "NAME: no dialog" or "NAME ID: no control".
struct StepTarget
{
    enum Kind { NOTHING, DIALOG, CONTROL } kind;
    int word;       // CONTROL: the word that names the control, -1 for none
    int control;    // CONTROL without a word: the control's id
};
const StepTarget NO_TARGET = {StepTarget::NOTHING, -1, 0};
const StepTarget THE_DIALOG = {StepTarget::DIALOG, -1, 0};
// The control named by word `word` (a name of res/resource.h or a number); the step's least
// words must include it.
constexpr StepTarget ControlAt(int word)
{
    return StepTarget{StepTarget::CONTROL, word, 0};
}
constexpr StepTarget FixedControl(int id)
{
    return StepTarget{StepTarget::CONTROL, -1, id};
}

struct ScriptLine
{
    int number;                         // 1-based line number in the file
    std::string echo;                   // the line as written, "> " included
    std::string text;                   // the step: the line after "> "
    std::string name;
    std::vector<std::string> args;      // blank-separated words after the name
    std::vector<std::size_t> argStarts; // where each word starts in text
    int controlId;                      // the control the step acts on, 0 for none
};

// What a step's procedure gets at each of its ticks.
struct StepCall
{
    const ScriptLine& line;
    int phase;      // 0 at the first tick; kept between ticks when the step waits
    DWORD elapsed;  // milliseconds since the step's first tick
    HWND dialog;    // the plug-in's dialog, for steps with a target
    HWND control;   // the control, for steps with a CONTROL target

    // The i-th word, "" when absent.
    const std::string& Arg(std::size_t i) const;
    int IntArg(std::size_t i) const;
    // The text from the i-th word to the end of the line (free text with blanks).
    std::string Rest(std::size_t i) const;
    // The id of the step's control, as the report shows it.
    std::string ControlNumber() const;
};

typedef StepResult (*StepProc)(StepCall& call);

struct ScriptStep
{
    const char* name;
    int minArgs;
    int maxArgs;    // -1: any number (free text)
    UINT flags;
    StepTarget target;
    StepProc proc;
};

// The steps the language knows, in ScriptSteps.cpp.
extern const ScriptStep SCRIPT_STEPS[];
extern const std::size_t SCRIPT_STEP_COUNT;

// The lines of a UTF-8 transcript, without a byte order mark and without the CR of a CR LF
// line end; false when the file cannot be read.
bool ReadTranscript(const std::string& path, std::vector<std::string>* lines);

// Reads the steps of a UTF-8 transcript; reports every bad step line and returns false if
// there is one.
bool LoadScript(const std::string& path);

// With timing on, every step that ends is followed by "time: N.NNN ms": from its first tick
// to its end, and the repaint of the dialog after it, measured in this process.
void SetStepTiming(bool on);

// Starts the timer. Once the last step is done and no plug-in call is running, the
// composition window is destroyed and the host ends (exit code 0). A step that does
// not finish within the watchdog time ends the run: open boxes and the dialog are
// dismissed, and the host ends with exit code 2.
void StartScript(DWORD watchdogMilliseconds);
