// dialog/logic/CommitText.cpp: joining a field's text and the chosen addresses.
#include "dialog/logic/CommitText.h"

std::string AppendAddresses(const std::string& fieldText, const RecipientList& recipients)
{
    std::string text = fieldText;
    for (const AddressEntry& recipient : recipients) {
        if (!text.empty() || &recipient != &recipients.front())
            text += ',';
        text += recipient.address;
    }
    return text;
}
