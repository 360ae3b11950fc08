// dialog/logic/RecipientList.h: the To and Cc lists as records, and the rules that fill and
// empty them. Rows of the dialog's lists carry only texts; these functions find the records.
#pragma once
#include "addressbook/EntryStore.h"
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Copies of store records in the order of adding, their texts as the rows show them
// (ShownText); a name occurs at most once.
typedef std::vector<AddressEntry> RecipientList;

// The rows of the entry list for a group: indexes into the store of the group's own entries
// (not those of its subgroups), in store order. A null group, or one that holds no entry,
// gives none.
std::vector<std::size_t> GroupEntryIndexes(const EntryStore& entries, GroupItem group);

// The first record whose name and address, as the rows show them (ShownText), both equal
// these texts byte for byte; none if there is no such record.
std::optional<EntryView> FindEntryByTexts(const EntryStore& entries, const std::string& name,
                                          const std::string& address);

bool HasRecipientNamed(const RecipientList& recipients, const std::string& name);

// Appends a copy of the first record with these texts and returns true. Returns false and
// stores nothing when the name is listed already (the address plays no part) or when no
// record has these texts. Texts count as the rows show them (ShownText), given and stored
// alike: a name with a NUL in it is its part before the NUL. The dialog shows a row only for
// a true result, so its rows and the records it commits never differ.
bool AddRecipient(RecipientList& recipients, const EntryStore& entries,
                  const std::string& name, const std::string& address);

// AddRecipient for each (name, address) in order, each seeing what the earlier ones added,
// in one pass over the store however many rows are given. Returns how many were added:
// they are the last records of the list, in the order of rows.
typedef std::pair<std::string, std::string> EntryTexts;   // name, address
std::size_t AddRecipients(RecipientList& recipients, const EntryStore& entries,
                          const std::vector<EntryTexts>& rows);

// AddRecipient for the store's records at these indexes, in order, each seeing what the
// earlier ones added: the rows of the entry list are their records, so no text is looked up.
// Costs one pass over the list and one over the indexes. Returns how many were added: they
// are the last records of the list, in the order of the indexes.
std::size_t AddRecipientsAt(RecipientList& recipients, const EntryStore& entries,
                            const std::vector<std::size_t>& indexes);

// Removes the records at these positions (ascending, each once) in one pass; the records
// behind them keep their order. Positions past the end change nothing.
void RemoveRecipientsAt(RecipientList& recipients, const std::vector<std::size_t>& positions);

// For each name in order, removes the first record with that name; the records behind it
// keep their order. A name that is not listed changes nothing.
void RemoveRecipientsNamed(RecipientList& recipients, const std::vector<std::string>& names);
