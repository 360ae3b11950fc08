// dialog/logic/CommitText.h: the text that OK writes into a recipient field.
#pragma once
#include "dialog/logic/RecipientList.h"
#include <string>

// The field's text, then the recipients' addresses, all joined by single commas; an empty
// field text adds no comma of its own. "X," with Y gives "X,,Y": the field is not trimmed.
// Addresses are written as the rows show them (ShownText).
std::string AppendAddresses(const std::string& fieldText, const RecipientList& recipients);
