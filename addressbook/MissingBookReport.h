// addressbook/MissingBookReport.h: where the loader reports a book that cannot be opened.
#pragma once
#include <string>

class MissingBookReport
{
public:
    virtual ~MissingBookReport() = default;
    // path as it was to be opened. The dialog tells the user and ends itself with -1; tools
    // record the path.
    virtual void ReportMissingBook(const std::string& path) = 0;
};
