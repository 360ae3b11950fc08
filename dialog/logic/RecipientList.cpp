// dialog/logic/RecipientList.cpp: finding records by their texts, adding and removing recipients.
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/ShownText.h"
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// One string for a (name, address) pair: the length prefix keeps "ab"+"c" and "a"+"bc"
// apart.
std::string TextsKey(std::string_view name, std::string_view address)
{
    std::string key = std::to_string(name.size());
    key += ':';
    key += name;
    key += address;
    return key;
}

// The record as the recipient lists hold it: its texts as the rows show them.
AddressEntry ShownRecord(const AddressEntry& entry)
{
    return AddressEntry{std::string(ShownText(entry.name)), std::string(ShownText(entry.address)),
                        entry.group};
}

} // namespace

std::vector<std::size_t> GroupEntryIndexes(const EntryStore& entries, GroupItem group)
{
    std::vector<std::size_t> indexes;
    if (!group)
        return indexes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].group == group)
            indexes.push_back(i);
    }
    return indexes;
}

const AddressEntry* FindEntryByTexts(const EntryStore& entries, const std::string& name,
                                     const std::string& address)
{
    for (const AddressEntry& entry : entries) {
        if (ShownText(entry.name) == name && ShownText(entry.address) == address)
            return &entry;
    }
    return nullptr;
}

bool HasRecipientNamed(const RecipientList& recipients, const std::string& name)
{
    return std::any_of(recipients.begin(), recipients.end(),
                       [&name](const AddressEntry& recipient) { return recipient.name == name; });
}

bool AddRecipient(RecipientList& recipients, const EntryStore& entries,
                  const std::string& name, const std::string& address)
{
    const std::string shownName(ShownText(name));
    if (HasRecipientNamed(recipients, shownName))
        return false;
    const AddressEntry* record = FindEntryByTexts(entries, shownName, std::string(ShownText(address)));
    if (!record)
        return false;
    recipients.push_back(ShownRecord(*record));
    return true;
}

// Selecting every row of a large group and pressing Add must not cost rows x entries
// comparisons: the first record of every wanted pair is found in one walk of the store.
std::size_t AddRecipients(RecipientList& recipients, const EntryStore& entries,
                          const std::vector<EntryTexts>& rows)
{
    std::unordered_map<std::string, const AddressEntry*> firstRecord;
    for (const EntryTexts& row : rows)
        firstRecord.emplace(TextsKey(ShownText(row.first), ShownText(row.second)), nullptr);
    for (const AddressEntry& entry : entries) {
        auto found = firstRecord.find(TextsKey(ShownText(entry.name), ShownText(entry.address)));
        if (found != firstRecord.end() && !found->second)
            found->second = &entry;
    }

    std::unordered_set<std::string> listed;
    for (const AddressEntry& recipient : recipients)
        listed.insert(recipient.name);

    std::size_t added = 0;
    for (const EntryTexts& row : rows) {
        std::string name(ShownText(row.first));
        if (listed.count(name))
            continue;
        const AddressEntry* record = firstRecord[TextsKey(name, ShownText(row.second))];
        if (!record)
            continue;
        recipients.push_back(ShownRecord(*record));
        listed.insert(name);
        ++added;
    }
    return added;
}

// Removing the first record of a name, once per time the name is given, leaves the same list
// as removing the first n records of that name where n is how often it is given; that is one
// stable pass instead of one search and one shift per name.
void RemoveRecipientsNamed(RecipientList& recipients, const std::vector<std::string>& names)
{
    std::unordered_map<std::string, std::size_t> toRemove;
    for (const std::string& name : names)
        ++toRemove[name];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        auto found = toRemove.find(recipients[i].name);
        if (found != toRemove.end() && found->second > 0) {
            --found->second;
            continue;
        }
        if (kept != i)
            recipients[kept] = std::move(recipients[i]);
        ++kept;
    }
    recipients.resize(kept);
}
