// dialog/logic/RecipientList.cpp: finding records by their texts, adding and removing recipients.
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/ShownText.h"
#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// A (name, address) pair of texts as the rows show them, viewed where they are held.
typedef std::pair<std::string_view, std::string_view> TextsKey;

struct TextsKeyHash
{
    std::size_t operator()(const TextsKey& key) const
    {
        std::hash<std::string_view> hash;
        return hash(key.first) * 31 + hash(key.second);
    }
};

// The record as the recipient lists hold it: its texts as the rows show them.
AddressEntry ShownRecord(const EntryView& entry)
{
    return AddressEntry{std::string(ShownText(entry.name)), std::string(ShownText(entry.address)),
                        entry.group};
}

} // namespace

std::vector<std::size_t> GroupEntryIndexes(const EntryStore& entries, GroupItem group)
{
    EntryStore::Run run = entries.GroupRun(group);
    std::vector<std::size_t> indexes(run.count);
    std::iota(indexes.begin(), indexes.end(), run.first);
    return indexes;
}

std::optional<EntryView> FindEntryByTexts(const EntryStore& entries, const std::string& name,
                                          const std::string& address)
{
    for (EntryView entry : entries) {
        if (ShownText(entry.name) == name && ShownText(entry.address) == address)
            return entry;
    }
    return std::nullopt;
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
    std::optional<EntryView> record = FindEntryByTexts(entries, shownName, std::string(ShownText(address)));
    if (!record)
        return false;
    recipients.push_back(ShownRecord(*record));
    return true;
}

// Selecting every row of a large group and pressing Add must not cost rows x entries
// comparisons: the first record of every wanted pair is found in one walk of the store, which
// copies no text (the keys view the rows' texts and the store's).
std::size_t AddRecipients(RecipientList& recipients, const EntryStore& entries,
                          const std::vector<EntryTexts>& rows)
{
    std::unordered_map<TextsKey, std::optional<EntryView>, TextsKeyHash> firstRecord;
    for (const EntryTexts& row : rows)
        firstRecord.emplace(TextsKey(ShownText(row.first), ShownText(row.second)), std::nullopt);
    for (EntryView entry : entries) {
        auto found = firstRecord.find(TextsKey(ShownText(entry.name), ShownText(entry.address)));
        if (found != firstRecord.end() && !found->second)
            found->second = entry;
    }

    std::unordered_set<std::string> listed;
    for (const AddressEntry& recipient : recipients)
        listed.insert(recipient.name);

    std::size_t added = 0;
    for (const EntryTexts& row : rows) {
        std::string name(ShownText(row.first));
        if (listed.count(name))
            continue;
        const std::optional<EntryView>& record =
            firstRecord.at(TextsKey(ShownText(row.first), ShownText(row.second)));
        if (!record)
            continue;
        recipients.push_back(ShownRecord(*record));
        listed.insert(name);
        ++added;
    }
    return added;
}

std::size_t AddRecipientsAt(RecipientList& recipients, const EntryStore& entries,
                            const std::vector<std::size_t>& indexes)
{
    // The set views the names in the list: room is made first, so adding moves none of them.
    recipients.reserve(recipients.size() + indexes.size());
    std::unordered_set<std::string_view> listed;
    listed.reserve(recipients.size() + indexes.size());
    for (const AddressEntry& recipient : recipients)
        listed.insert(recipient.name);
    std::size_t added = 0;
    for (std::size_t index : indexes) {
        if (index >= entries.size())
            continue;
        EntryView entry = entries[index];
        if (listed.count(ShownText(entry.name)))
            continue;
        recipients.push_back(ShownRecord(entry));
        listed.insert(recipients.back().name);
        ++added;
    }
    return added;
}

void RemoveRecipientsAt(RecipientList& recipients, const std::vector<std::size_t>& positions)
{
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        if (next < positions.size() && positions[next] == i) {
            ++next;
            continue;
        }
        if (kept != i)
            recipients[kept] = std::move(recipients[i]);
        ++kept;
    }
    recipients.resize(kept);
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
