// tools/host/Main.cpp: the test host Tamsel.exe. A composition window with the host's
// menus and fields, the plug-in loaded into it, and either a user or a script at it.
//   Tamsel.exe [--plugin DLL] [--script FILE [--out FILE] [--watchdog MS] [--times] [--check]] MAILBOX_DIR
#include "tools/host/Check.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/HostState.h"
#include "tools/host/Plugin.h"
#include "tools/host/Report.h"
#include "tools/host/Script.h"
#include "tools/host/WindowFinder.h"
#include <commctrl.h>
#include <cstdlib>
#include <cstring>

namespace {

const int EXIT_USAGE = 3;

struct Options
{
    std::string plugin;
    std::string script;
    std::string out;
    std::string mailbox;
    DWORD watchdog = 8000;
    bool times = false;
    bool check = false;
};

// Tolvar.dll beside the exe.
std::string DefaultPluginPath()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    std::size_t slash = folder.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + "Tolvar.dll";
}

// Forward slashes from the command line become backslashes, as a Windows caller would
// name the file.
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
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
        else if (argv[i][0] != '-' && options->mailbox.empty())
            options->mailbox = argv[i];
        else
            return false;
    }
    return !options->mailbox.empty() && (!options->check || !options->script.empty());
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        Report("usage: Tamsel.exe [--plugin DLL] [--script FILE [--out FILE] [--watchdog MS] [--times] [--check]] MAILBOX_DIR");
        return EXIT_USAGE;
    }
    if (!OpenReport(options.out.empty() ? std::string() : FullPath(options.out))) {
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
