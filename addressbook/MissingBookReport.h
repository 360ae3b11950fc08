// addressbook/MissingBookReport.h: where the loader reports a book that cannot be opened, or
// cannot be held in memory.
#pragma once
#include <string>

class MissingBookReport
{
public:
    virtual ~MissingBookReport() = default;
    // path as it was to be opened. The dialog tells the user and ends itself with -1; tools
    // record the path.
    virtual void ReportMissingBook(const std::string& path) = 0;
    // A book that opened but for which the process has no range of memory of its size: told
    // as a missing book is, and the book adds nothing.
    virtual void ReportBookTooLarge(const std::string& path) = 0;
};
