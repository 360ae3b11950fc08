// tools/book/Main.cpp: tolvar-book, the address book inspector: what the picker will show
// for a mailbox folder, and why.
#include "tools/book/LoadedMailbox.h"
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

const char USAGE[] =
    "usage: tolvar-book show MAILBOX_DIR\n"
    "       tolvar-book dump MAILBOX_DIR\n"
    "       tolvar-book search MAILBOX_DIR [--by name|address] TEXT ACTIONS\n"
    "MAILBOX_DIR is the folder that holds Mailbox.ini (a trailing separator is added when\n"
    "missing). show prints the group trees with warnings, dump one record a line: missing,\n"
    "node, entry or no-address-file-list, fields separated by TAB. search runs the dialog's\n"
    "search for TEXT once per letter of ACTIONS: s (Search) or n (Next).\n";

int Usage()
{
    std::fputs(USAGE, stderr);
    return 2;
}

bool IsActions(const char* actions)
{
    return std::strspn(actions, "sn") == std::strlen(actions);
}

void Write(const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// A book too large for this process's memory ends the dialog as a missing book does, with a
// box that names it: here, an error that names it, and no output.
bool LoadedWhole(const LoadedMailbox& loaded)
{
    for (const std::string& path : loaded.missing.tooLarge) {
        const std::string text = TerminalText(path);
        std::fprintf(stderr, "tolvar-book: %s: too large to be read into memory; the dialog says so and "
                     "closes without being shown\n", text.c_str());
    }
    return loaded.missing.tooLarge.empty();
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The machine form is compared byte for byte: LF must not become CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc < 3 || argv[2][0] == '\0')
        return Usage();
    const std::string command = argv[1];
    LoadedMailbox loaded;

    if ((command == "dump" || command == "show") && argc == 3) {
        LoadMailbox(argv[2], loaded);
        if (!LoadedWhole(loaded))
            return 1;
        Write(command == "dump" ? DumpText(loaded) : TerminalText(ShowText(loaded)));
        return 0;
    }
    if (command == "search" && (argc == 5 || argc == 7)) {
        // --by only right after the folder, so a TEXT that begins with '-' is just a text.
        std::string byField;
        int next = 3;
        if (argc == 7) {
            if (std::strcmp(argv[3], "--by") != 0)
                return Usage();
            byField = argv[4];
            if (byField != "name" && byField != "address")
                return Usage();
            next = 5;
        }
        if (!IsActions(argv[next + 1]))
            return Usage();
        LoadMailbox(argv[2], loaded);
        if (!LoadedWhole(loaded))
            return 1;
        Write(SearchText(loaded, byField, ShiftJisFromTerminal(argv[next]), argv[next + 1]));
        return 0;
    }
    return Usage();
}
