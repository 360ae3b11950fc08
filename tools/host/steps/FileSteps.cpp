// tools/host/steps/FileSteps.cpp: files and texts made by the script, byte for byte, for
// the bad-input cases: books and Mailbox.ini files of any content and size, a locked, a held or
// a vanishing book, a mailbox folder string of any length, paths longer than MAX_PATH, control
// texts that the script's UTF-8 cannot spell (a lone lead byte); and the pieces those texts
// are written in. Paths go to the wide file functions in their long form (LongFullPath).
#include "tools/host/steps/Steps.h"
#include "tools/host/HostState.h"
#include "tools/host/Report.h"
#include "addressbook/ShiftJis.h"
#include "addressbook/win32/LongPath.h"
#include <cstdlib>
#include <string>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The current folder's full path, with no separator at its end ("C:" for the root of C:).
std::string CurrentFolder()
{
    char folder[MAX_PATH] = "";
    DWORD length = GetCurrentDirectoryA(sizeof(folder), folder);
    std::string text(folder, length < sizeof(folder) ? length : 0);
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// One piece: the script's text in Shift_JIS with the escapes \r \n \t \0 \s (a blank) \\,
// \xHH and \c (the current folder, CurrentFolder), to be repeated *count times when it ends
// in *COUNT.
std::string PieceUnit(const std::string& piece, std::size_t* count)
{
    std::string text = piece;
    *count = 1;
    std::size_t star = text.rfind('*');
    if (star != std::string::npos && star + 1 < text.size()
        && text.find_first_not_of("0123456789", star + 1) == std::string::npos) {
        *count = std::strtoul(text.c_str() + star + 1, nullptr, 10);
        text.erase(star);
    }
    std::string raw = ToShiftJis(text);
    std::string bytes;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A character's trail byte is never an escape's backslash: 表 is 0x95 0x5C.
        if (IsShiftJisLeadByte(static_cast<unsigned char>(raw[i])) && i + 1 < raw.size()) {
            bytes.append(raw, i++, 2);
            continue;
        }
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            bytes += raw[i];
            continue;
        }
        char c = raw[++i];
        switch (c) {
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case '0': bytes += '\0'; break;
        case 's': bytes += ' '; break;
        case 'c': bytes += CurrentFolder(); break;
        case 'x':
            if (i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 && HexDigit(raw[i + 2]) >= 0) {
                bytes += char(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
                i += 2;
                break;
            }
            bytes += c;
            break;
        default: bytes += c; break;
        }
    }
    return bytes;
}

std::string PieceBytes(const std::string& piece)
{
    std::size_t count;
    std::string unit = PieceUnit(piece, &count);
    std::string repeated;
    repeated.reserve(unit.size() * count);
    for (std::size_t n = 0; n < count; ++n)
        repeated += unit;
    return repeated;
}

bool WriteAll(HANDLE file, const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD chunk = DWORD(size > (1u << 24) ? (1u << 24) : size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written != chunk)
            return false;
        data += chunk;
        size -= chunk;
    }
    return true;
}

// The folder enter-folder started in, and the first folder it made there, for leave-folder.
std::string s_enteredFrom;
std::string s_firstEntered;

HANDLE CreateForWriting(const std::string& path)
{
    return CreateFileW(LongFullPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateForWriting(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool whole = WriteAll(file, bytes.data(), bytes.size());
    CloseHandle(file);
    return whole;
}

// A path word of the script, in the code page the file functions read: `表.txt` is to reach
// the file functions as 0x95 0x5C, not as its UTF-8 bytes.
std::string ScriptPath(const StepCall& call, std::size_t word)
{
    return ToShiftJis(call.Arg(word));
}

// The file of lock-file or hold-file, open until unlock-file.
HANDLE s_held = INVALID_HANDLE_VALUE;

void HoldFile(const StepCall& call, DWORD access, DWORD sharing)
{
    if (s_held != INVALID_HANDLE_VALUE)
        CloseHandle(s_held);
    s_held = CreateFileW(LongFullPath(ScriptPath(call, 0)).c_str(), access, sharing, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (s_held == INVALID_HANDLE_VALUE)
        Report(call.line.name + ": cannot open " + call.Arg(0));
}

}  // namespace

std::string ScriptBytes(const StepCall& call, std::size_t first)
{
    std::string bytes;
    for (std::size_t i = first; !call.Arg(i).empty(); ++i)
        bytes += PieceBytes(call.Arg(i));
    return bytes;
}

// write-file PATH PIECE...: the file holds exactly the pieces' bytes. A repeated piece is
// written a megabyte at a time, so that the host's own memory stays small beside what the
// plug-in does with the file.
StepResult StepWriteFile(StepCall& call)
{
    HANDLE file = CreateForWriting(ScriptPath(call, 0));
    bool whole = file != INVALID_HANDLE_VALUE;
    for (std::size_t i = 1; whole && !call.Arg(i).empty(); ++i) {
        std::size_t count;
        std::string unit = PieceUnit(call.Arg(i), &count);
        if (unit.empty())
            continue;
        std::size_t perBlock = unit.size() >= (1u << 20) ? 1 : (1u << 20) / unit.size();
        std::string block;
        for (std::size_t n = 0; n < perBlock && n < count; ++n)
            block += unit;
        for (std::size_t left = count; whole && left > 0;) {
            std::size_t now = left < perBlock ? left : perBlock;
            whole = WriteAll(file, block.data(), now * unit.size());
            left -= now;
        }
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!whole)
        Report("write-file: cannot write " + call.Arg(0));
    return STEP_DONE;
}

// write-random PATH BYTES SEED [LEFT-OUT]: bytes of a fixed generator, the same for the same
// seed; the bytes of the piece LEFT-OUT are written as 'x' instead.
StepResult StepWriteRandom(StepCall& call)
{
    std::string bytes(std::size_t(call.IntArg(1)), '\0');
    unsigned long state = std::strtoul(call.Arg(2).c_str(), nullptr, 10);
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char((state >> 16) & 0xff);
    }
    std::string leftOut = call.Arg(3).empty() ? std::string() : PieceBytes(call.Arg(3));
    for (char& byte : bytes)
        if (leftOut.find(byte) != std::string::npos)
            byte = 'x';
    if (!WriteBytes(ScriptPath(call, 0), bytes))
        Report("write-random: cannot write " + call.Arg(0));
    return STEP_DONE;
}

StepResult StepMakeFolder(StepCall& call)
{
    if (!CreateDirectoryW(LongFullPath(ScriptPath(call, 0)).c_str(), nullptr))
        Report("make-folder: cannot make " + call.Arg(0));
    return STEP_DONE;
}

// enter-folder LENGTH: the current folder becomes a new one below it whose full path, with no
// separator at its end, is LENGTH characters long (at most 258, as SetCurrentDirectory allows),
// made of folders named d, dd, ...: book paths relative to it, or after \c, then have lengths
// the script knows.
StepResult StepEnterFolder(StepCall& call)
{
    std::string folder = CurrentFolder();
    const std::size_t length = std::size_t(call.IntArg(0));
    bool made = length > folder.size() + 1 && s_enteredFrom.empty();
    if (made)
        s_enteredFrom = folder;
    while (made && folder.size() < length) {
        // Each folder is one separator and at least one character; none is above 200.
        std::size_t left = length - folder.size();
        std::size_t name = left > 201 ? 150 : left - 1;
        folder += "\\" + std::string(name, 'd');
        made = CreateDirectoryW(LongFullPath(folder).c_str(), nullptr) != 0;
        if (made && s_firstEntered.empty())
            s_firstEntered = folder;
    }
    if (!made || !SetCurrentDirectoryA(folder.c_str()) || CurrentFolder() != folder)
        Report("enter-folder: cannot enter a folder of " + call.Arg(0) + " characters");
    return STEP_DONE;
}

// leave-folder: back in the folder enter-folder started in, and what it made there removed,
// with everything written below it: the paths past MAX_PATH, which the code page's file
// functions (and so cmd's rd and Explorer) cannot remove, go with the case that made them.
StepResult StepLeaveFolder(StepCall&)
{
    if (s_enteredFrom.empty()) {
        Report("leave-folder: no folder entered");
        return STEP_DONE;
    }
    if (!SetCurrentDirectoryA(s_enteredFrom.c_str()))
        Report("leave-folder: cannot go back to the folder it started in");
    else if (!s_firstEntered.empty() && !RemoveTree(LongFullPath(s_firstEntered)))
        Report("leave-folder: cannot remove the folders it made");
    s_enteredFrom.clear();
    s_firstEntered.clear();
    return STEP_DONE;
}

// A link (a junction, a symbolic link) is removed as itself: what it points to, which may lie
// anywhere, is never entered. A read-only file loses that attribute to be deleted.
bool RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    bool removed = true;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            DWORD attributes = found.dwFileAttributes;
            if (attributes & FILE_ATTRIBUTE_READONLY)
                SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
                removed = DeleteFileW(path.c_str()) && removed;
            else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                removed = RemoveDirectoryW(path.c_str()) && removed;
            else
                removed = RemoveTree(path) && removed;
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return RemoveDirectoryW(folder.c_str()) && removed;
}

// lock-file PATH: held open with no sharing until unlock-file, as another program may.
StepResult StepLockFile(StepCall& call)
{
    HoldFile(call, GENERIC_READ | GENERIC_WRITE, 0);
    return STEP_DONE;
}

// hold-file PATH: held open for writing until unlock-file, sharing everything, as an editor
// holds the file it is saving: only a reader that shares writing may open it meanwhile.
StepResult StepHoldFile(StepCall& call)
{
    HoldFile(call, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    return STEP_DONE;
}

StepResult StepUnlockFile(StepCall&)
{
    if (s_held != INVALID_HANDLE_VALUE)
        CloseHandle(s_held);
    s_held = INVALID_HANDLE_VALUE;
    return STEP_DONE;
}

// make-pipe NAME: a named pipe \\.\pipe\NAME that takes one reader and never writes, kept
// until the host ends: a book opened on it and read would wait for ever.
StepResult StepMakePipe(StepCall& call)
{
    std::string name = "\\\\.\\pipe\\" + ScriptPath(call, 0);
    HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        Report("make-pipe: cannot make " + call.Arg(0));
    return STEP_DONE;
}

// delete-at-mailbox-call N PATH: PATH is deleted when the plug-in asks for the mailbox folder
// for the N-th time from now on.
StepResult StepDeleteAtMailboxCall(StepCall& call)
{
    DeleteAtMailboxCall(call.IntArg(0), ScriptPath(call, 1));
    return STEP_DONE;
}

// set-mailbox PIECE...: the mailbox folder string the host gives (a backslash is added when
// it does not end with one).
StepResult StepSetMailbox(StepCall& call)
{
    SetMailboxFolder(ScriptBytes(call, 0));
    return STEP_DONE;
}

// setbytes CONTROL PIECE...: the control's text, byte for byte.
StepResult StepSetBytes(StepCall& call)
{
    SetWindowTextA(call.control, ScriptBytes(call, 1).c_str());
    return STEP_DONE;
}
