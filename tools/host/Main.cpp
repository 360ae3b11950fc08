// tools/host/Main.cpp: the test host Tamsel.exe. A composition window with the host's
// menus and fields, the plug-in loaded into it, and either a user or a script at it.
//   Tamsel.exe [--plugin DLL] [--script FILE [--out FILE [--crlf]] [--watchdog MS] [--times] [--check]] MAILBOX_DIR
//   Tamsel.exe --remove FOLDER
#include "tools/host/Check.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/HostState.h"
#include "tools/host/Plugin.h"
#include "tools/host/Report.h"
#include "tools/host/Script.h"
#include "tools/host/WindowFinder.h"
#include "tools/host/steps/Steps.h"
#include "addressbook/win32/LongPath.h"
#include <commctrl.h>
#include <cstdlib>
#include <cstring>

namespace {

const int EXIT_USAGE = 3;
// The file that the test kit's runner puts into its work folder, which alone --remove removes.
const char WORK_MARK[] = "made-by-run-tests.txt";

struct Options
{
    std::string plugin;
    std::string script;
    std::string out;
    std::string mailbox;
    DWORD watchdog = 8000;
    bool times = false;
    bool check = false;
    bool crlf = false;
    std::string remove;
};

// Tolvar.dll beside the exe.
std::string DefaultPluginPath()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // C:\host\Tamsel.exe gives C:\host\Tolvar.dll; a path without a separator gives the bare file
    // name.
    std::size_t slash = folder.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + "Tolvar.dll";
}

// Forward slashes from the command line become backslashes, as a Windows caller would
// name the file.
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // The call returns 0 on failure and the size needed when the buffer is too small; in both
    // cases the path is used as given.
    return length > 0 && length < MAX_PATH ? std::string(full) : path;
}

bool ParseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--plugin") == 0 && hasValue)
            options->plugin = argv[++i];
        else if (std::strcmp(argv[i], "--script") == 0 && hasValue)
            options->script = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && hasValue)
            options->out = argv[++i];
        else if (std::strcmp(argv[i], "--watchdog") == 0 && hasValue)
            options->watchdog = DWORD(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--times") == 0)
            options->times = true;
        else if (std::strcmp(argv[i], "--check") == 0)
            options->check = true;
        else if (std::strcmp(argv[i], "--crlf") == 0)
            options->crlf = true;
        else if (std::strcmp(argv[i], "--remove") == 0 && hasValue && argc == 3)
            options->remove = argv[++i];
        else if (argv[i][0] != '-' && options->mailbox.empty())
            options->mailbox = argv[i];
        else
            return false;
    }
    if (!options->remove.empty())
        return true;
    return !options->mailbox.empty() && (!options->check || !options->script.empty());
}

// --remove: the test kit's work folder, whatever paths past MAX_PATH a case left in it, which
// cmd's rd cannot remove (and Wine's, failing on them, may take the current folder for the
// one to empty). A folder without the kit's mark is left alone: 3. Gone: 0; else 1.
int RemoveWorkFolder(const std::string& folder)
{
    std::wstring longFolder = LongFullPath(folder);
    std::wstring mark = LongFullPath(folder + "\\" + WORK_MARK);
    if (longFolder.empty() || GetFileAttributesW(mark.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Report("error: " + folder + " holds no " + WORK_MARK + ": not the kit's work folder");
        return EXIT_USAGE;
    }
    return RemoveTree(longFolder) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        Report("usage: Tamsel.exe [--plugin DLL] [--script FILE [--out FILE [--crlf]] [--watchdog MS] [--times] [--check]] MAILBOX_DIR");
        Report("       Tamsel.exe --remove FOLDER");
        return EXIT_USAGE;
    }
    if (!options.remove.empty())
        return RemoveWorkFolder(options.remove);
    if (!OpenReport(options.out.empty() ? std::string() : FullPath(options.out), options.crlf)) {
        Report("error: cannot write " + options.out);
        return EXIT_USAGE;
    }
    SetMailboxFolder(options.mailbox);
    SetPluginPath(options.plugin.empty() ? DefaultPluginPath() : FullPath(options.plugin));

    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CreateCompositionWindow(GetModuleHandleA(nullptr));
    StartDialogWatch();

    if (!options.script.empty()) {
        // Nobody is at a scripted run: a crash ends it, not waiting in Windows' error report
        // box, so that a test runner (the test kit's on Windows) goes on to its next case.
        SetErrorMode(SetErrorMode(0) | SEM_NOGPFAULTERRORBOX);
        std::string script = FullPath(options.script);
        if (options.check)
            CheckAgainst(script);
        if (!LoadScript(script))
            return EndOfRun(EXIT_USAGE);
        SetStepTiming(options.times);
        StartScript(options.watchdog);
    } else {
        StartPlugin(PluginPath());
    }

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return EndOfRun(int(message.wParam));
}
