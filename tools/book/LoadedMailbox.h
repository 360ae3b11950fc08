// tools/book/LoadedMailbox.h: the mailbox loaded as the dialog loads it, and the texts that the
// inspector's commands make of it.
#pragma once
#include "addressbook/AddressBookTypes.h"
#include "addressbook/EntryStore.h"
#include "addressbook/GroupModel.h"
#include <string>
#include <string_view>
#include <vector>

// What the dialog's initialisation holds once it has read Mailbox.ini and every book.
struct LoadedMailbox
{
    std::string folder;             // the folder string, ending with a separator
    bool haveList = false;          // false: no AddressFile value, nothing was loaded
    AddressFileList files;
    GroupModel tree;
    EntryStore entries;
    MissingBookList missing;        // books that could not be opened, in load order
};

// The folder string as the host returns it: with a trailing separator (added when missing).
// On Windows a "/" at the end counts as one, and a "\" that is the second byte of a Shift_JIS
// character does not.
std::string MailboxFolderString(const std::string& mailboxDir);

// The book's path as the sources step opens it: the standard book for "*", else the item.
std::string BookPath(const std::string& folder, const std::string& item);

// Reads the folder's Mailbox.ini with the platform's profile reader and loads every book.
void LoadMailbox(const std::string& mailboxDir, LoadedMailbox& loaded);

// A field of the machine form: "\" "\\", TAB "\t", LF "\n", CR "\r", other bytes below 0x20
// and 0x7F "\xHH" (lower-case hex); every other byte as it is.
std::string EscapeField(std::string_view bytes);

// The machine form: no-address-file-list alone, or the missing, node and entry records.
std::string DumpText(const LoadedMailbox& loaded);

// The readable form, still in Shift_JIS: each book's tree with its entries and the warnings
// that a per-line reading of the book finds.
std::string ShowText(const LoadedMailbox& loaded);

// Shift_JIS text converted for the terminal (the locale's character set); bytes that do not
// convert are written as "\xHH". On Windows the console reads Shift_JIS: no conversion.
std::string TerminalText(const std::string& shiftJis);
// A command-line text in Shift_JIS: converted from the locale's character set when all of it
// converts, else taken as it is. On Windows the arguments arrive in Shift_JIS already.
std::string ShiftJisFromTerminal(const std::string& text);

// One search per action ('s' Search, 'n' Next) over a dialog fresh from its initialisation:
// "found\tnode-id\trow" or "not-found" for each; nothing for an empty text. byField is "name",
// "address", or empty for the radio that the initialisation leaves checked.
std::string SearchText(const LoadedMailbox& loaded, const std::string& byField,
                       const std::string& text, const std::string& actions);
