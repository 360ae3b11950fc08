// dialog/logic/CommitText.cpp: joining a field's text and the chosen addresses.
#include "dialog/logic/CommitText.h"

std::string AppendAddresses(const std::string& fieldText, const RecipientList& recipients)
{
    std::string text = fieldText;
    for (std::size_t row = 0; row < recipients.size(); ++row) {
        if (!text.empty() || row != 0)
            text += ',';
        text += recipients.Address(row);
    }
    return text;
}
