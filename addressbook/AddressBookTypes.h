// addressbook/AddressBookTypes.h: the shared types of the address book: entries, group handles,
// the list of book files, and the platform's path separator.
#pragma once
#include <string>
#include <vector>

// Handle of a node of the group tree: a tree-view item on Windows, a model node elsewhere.
// A group's identity is its handle, never its label; null means no node.
typedef struct GroupItemTag* GroupItem;

struct AddressEntry
{
    std::string name;       // display name, Shift_JIS bytes
    std::string address;    // mail address, Shift_JIS bytes
    GroupItem group = nullptr;
};

// The book files named by Mailbox.ini, in order; "*" stands for the standard book.
typedef std::vector<std::string> AddressFileList;

const char STANDARD_BOOK_MARK[] = "*";

#ifdef _WIN32
const char PATH_SEPARATOR = '\\';
#else
const char PATH_SEPARATOR = '/';
#endif
