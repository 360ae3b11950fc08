// tests/fuzz/fuzz_search.cpp: the dialog's search over stores and presses made from the input:
// one or two dialogs open at once, each over a store of its own, sharing one search state;
// each press is a Search or Next with an edit text, a radio, and a tree that may refuse the
// selection. What the search tells the tree (a fake view) and what it decides for the entry
// list are compared, press by press, with what a plain model of the rules kept here says. Texts hold the pairs
// of the canonical form's list under each of their codes.
#include "addressbook/GroupModel.h"
#include "addressbook/CanonicalText.h"
#include "dialog/logic/Search.h"
#include "dialog/logic/SearchPattern.h"
#include <fuzzer/FuzzedDataProvider.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes texts are made of: ASCII letters, 'A' and '\' (the usual second bytes of a
// double-byte character), lead bytes of both ranges, 0xFA and 0x58 (together the IBM code of
// ㈱), a half-width kana, and last a NUL, which only book texts hold: an edit control's text
// has none. Besides the bytes, a character may be any pair of the canonical form's list, under
// either of its codes.
const char ALPHABET[] = {'a', 'b', 'A', '\\', '\x83', '\x95', '\xe0', '\xfa', '\x58', '\xb1', '\0'};
const std::size_t ALPHABET_SIZE = sizeof ALPHABET;

const std::size_t MAX_GROUPS = 8;
const std::size_t MAX_ENTRIES = 48;   // enough for rows past 15 in one group, which scroll
const std::size_t MAX_PRESSES = 64;
const std::size_t MAX_LONG_TEXT = 12;   // characters: up to 24 bytes, three words
const std::size_t MAX_LONG_EDIT = 5;

std::string MakeText(FuzzedDataProvider& input, std::size_t maxLength, std::size_t alphabetSize)
{
    const std::size_t characters = input.ConsumeIntegralInRange<std::size_t>(0, maxLength);
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) {
        std::size_t choice = input.ConsumeIntegralInRange<std::size_t>(0, alphabetSize);
        if (choice < alphabetSize) {
            text += ALPHABET[choice];
            continue;
        }
        const CanonicalPair& pair =
            CANONICAL_PAIRS[input.ConsumeIntegralInRange<std::size_t>(0, CANONICAL_PAIR_COUNT - 1)];
        unsigned code = input.ConsumeBool() ? pair.code : pair.canonical;
        text += char(code >> 8);
        text += char(code & 0xff);
    }
    return text;
}

// --- The rules, plainly -------------------------------------------------------------------

struct ModelEntry
{
    std::size_t group;   // node id, from 1
    std::string name, address;
};

// What the dialog shows of a book text: its bytes before the first NUL.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (char c : text) {
        if (c == '\0')
            break;
        shown += c;
    }
    return shown;
}

bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// The text occurs in the field where a character of the field begins. A lead byte and the
// byte after it are one character; a lead byte at the very end is one of its own.
bool Contains(const std::string& field, const std::string& text)
{
    if (text.empty())
        return true;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < field.size(); i += IsLeadByte(static_cast<unsigned char>(field[i])) ? 2 : 1)
        starts.push_back(i);
    for (std::size_t start : starts) {
        if (start + text.size() <= field.size() && field.substr(start, text.size()) == text)
            return true;
    }
    return false;
}

// Each pair of the list stands for its canonical pair; every other character for itself.
std::string Canonical(const std::string& text)
{
    static const std::map<unsigned, unsigned> canonicalOf = [] {
        std::map<unsigned, unsigned> pairs;
        for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i)
            pairs[CANONICAL_PAIRS[i].code] = CANONICAL_PAIRS[i].canonical;
        return pairs;
    }();
    std::string canonical;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLeadByte(static_cast<unsigned char>(text[i])) || i + 1 == text.size()) {
            canonical += text[i];
            continue;
        }
        unsigned pair = unsigned(static_cast<unsigned char>(text[i])) << 8 | static_cast<unsigned char>(text[i + 1]);
        auto found = canonicalOf.find(pair);
        if (found != canonicalOf.end())
            pair = found->second;
        canonical += char(pair >> 8);
        canonical += char(pair & 0xff);
        ++i;
    }
    return canonical;
}

// A field matches when it holds the text, both as the rows show them and in canonical form.
bool Matches(const std::string& field, const std::string& text)
{
    return Contains(Canonical(Shown(field)), Canonical(text));
}

struct ModelDialog
{
    std::vector<std::size_t> parent;   // parent[id - 1]: the node's parent id, 0 for a root
    std::vector<ModelEntry> added;     // in the order they were added
    std::vector<ModelEntry> store;     // as the dialog orders them (OrderStore)
    std::string searchText;
    std::size_t caret = 0;             // the tree's selected node, 0 for none

    // Groups in the order of their first entry, each with its entries in the order added.
    void OrderStore()
    {
        std::vector<std::size_t> groups;
        for (const ModelEntry& entry : added) {
            bool seen = false;
            for (std::size_t group : groups)
                seen = seen || group == entry.group;
            if (!seen)
                groups.push_back(entry.group);
        }
        for (std::size_t group : groups) {
            for (const ModelEntry& entry : added) {
                if (entry.group == group)
                    store.push_back(entry);
            }
        }
    }
};

// Shared by the dialogs, as the plug-in's static search state is.
struct ModelState
{
    int owner = -1;          // the dialog whose store the cursor is in; -1 before any search
    std::size_t cursor = 0;
    int lastRow = -1;
};

struct Press
{
    std::size_t dialog;
    SearchKind kind;
    std::string edit;
    SearchField radio;
    bool treeRefuses;    // the tree keeps its selection when asked to select the found group
};

// What the tree is told and what the press decides, one word each, the row last: "select 3
// expand 3 expand 1 list 3 row 16 top 9 =16". The message shows the text between quotes.
std::string ModelPress(std::vector<ModelDialog>& dialogs, ModelState& state, const Press& press)
{
    ModelDialog& dialog = dialogs[press.dialog];
    if (press.edit.empty())
        return "=-1";
    SearchKind kind = press.kind;
    if (press.edit != dialog.searchText) {
        dialog.searchText = press.edit;
        kind = SEARCH_FRESH;
    }
    const std::string& text = dialog.searchText;
    const std::size_t count = dialog.store.size();
    std::string told;

    if (kind == SEARCH_NEXT && state.owner == int(press.dialog) && state.cursor < count) {
        ++state.cursor;
    } else {
        state.owner = int(press.dialog);
        state.cursor = 0;
        state.lastRow = -1;
    }
    bool found = false;
    if (press.radio != SEARCH_BY_NONE) {
        for (; state.cursor < count; ++state.cursor) {
            const ModelEntry& entry = dialog.store[state.cursor];
            if (Matches(press.radio == SEARCH_BY_NAME ? entry.name : entry.address, text)) {
                found = true;
                break;
            }
        }
    }
    if (state.cursor == count)
        told += "message \"" + text + "\" ";
    if (!found)
        return told + "=-1";

    const std::size_t group = dialog.store[state.cursor].group;
    told += "select " + std::to_string(group) + " ";
    if (!press.treeRefuses)
        dialog.caret = group;
    for (std::size_t node = group; node != 0; node = dialog.parent[node - 1])
        told += "expand " + std::to_string(node) + " ";

    told += "list " + std::to_string(dialog.caret) + " ";
    std::vector<std::string> cells;
    for (const ModelEntry& entry : dialog.store) {
        if (dialog.caret != 0 && entry.group == dialog.caret)
            cells.push_back(press.radio == SEARCH_BY_ADDRESS ? entry.address : entry.name);
    }
    int row = -1;
    for (std::size_t r = std::size_t(state.lastRow + 1); row == -1 && r < cells.size(); ++r) {
        if (Matches(cells[r], text))
            row = int(r);
    }
    for (std::size_t r = 0; row == -1 && r < cells.size(); ++r) {
        if (Matches(cells[r], text))
            row = int(r);
    }
    if (row != -1) {
        told += "row " + std::to_string(row) + " ";
        if (row >= 15)
            told += "top " + std::to_string(row - 7) + " ";
    }
    state.lastRow = row;
    return told + "=" + std::to_string(row);
}

// --- The real search over a fake tree -----------------------------------------------------

class FakeView : public SearchView
{
public:
    explicit FakeView(const GroupModel& tree) : m_tree(tree) {}

    void SelectGroup(GroupItem group) override
    {
        Tell("select", GroupModel::IdOf(group));
        if (!m_press->treeRefuses)
            m_caret = group;
    }
    void ExpandGroup(GroupItem group) override { Tell("expand", GroupModel::IdOf(group)); }
    GroupItem GetParentGroup(GroupItem group) override { return m_tree.Parent(group); }
    bool IsGroupShown(GroupItem) override { return false; }
    GroupItem GetSelectedGroup() override { return m_caret; }

    // What the press decided, after the tree's moves, in the model's words.
    void TellOutcome(const SearchOutcome& outcome, const std::string& searchText)
    {
        if (outcome.notFound)
            m_told += "message \"" + searchText + "\" ";
        if (outcome.listsGroup)
            Tell("list", GroupModel::IdOf(outcome.shownGroup));
        if (outcome.row != -1)
            Tell("row", std::size_t(outcome.row));
        if (outcome.topRow != 0)
            Tell("top", std::size_t(outcome.topRow));
        m_told += "=" + std::to_string(outcome.row);
    }

    const Press* m_press = nullptr;
    std::string m_told;

private:
    void Tell(const char* what, std::size_t value)
    {
        m_told += what;
        m_told += ' ';
        m_told += std::to_string(value);
        m_told += ' ';
    }

    const GroupModel& m_tree;
    GroupItem m_caret = nullptr;
};

struct RealDialog
{
    GroupModel tree;
    EntryStore entries;
    std::string searchText;
    std::unique_ptr<FakeView> view;
};

// Nodes and entries for one dialog, into both the real store and the model.
void MakeStore(FuzzedDataProvider& input, RealDialog& real, ModelDialog& model)
{
    const std::size_t nodes = 1 + input.ConsumeIntegralInRange<std::size_t>(0, MAX_GROUPS);
    for (std::size_t id = 1; id <= nodes; ++id) {
        // The first node is a book's root; a later one starts another book when the number
        // chosen is past the nodes made so far.
        std::size_t parent = id == 1 ? 0 : input.ConsumeIntegralInRange<std::size_t>(1, id);
        if (parent == id)
            parent = 0;
        real.tree.InsertNode(parent ? GroupModel::ItemOf(parent) : nullptr, "group");
        model.parent.push_back(parent);
    }
    const std::size_t entries = input.ConsumeIntegralInRange<std::size_t>(0, MAX_ENTRIES);
    for (std::size_t i = 0; i < entries; ++i) {
        ModelEntry entry;
        entry.group = input.ConsumeIntegralInRange<std::size_t>(1, nodes);
        // Mostly short texts, which meet often; now and then one of a few words, which the
        // walk takes a word at a time.
        entry.name = MakeText(input, input.ConsumeBool() ? 3 : MAX_LONG_TEXT, ALPHABET_SIZE);
        entry.address = MakeText(input, input.ConsumeBool() ? 3 : MAX_LONG_TEXT, ALPHABET_SIZE);
        real.entries.Add(entry.name, entry.address, GroupModel::ItemOf(entry.group));
        model.added.push_back(entry);
    }
    model.OrderStore();
    real.view.reset(new FakeView(real.tree));
}

// A text's bytes in hex, NULs and all.
std::string Hex(std::string_view text)
{
    std::string hex;
    char byte[4];
    for (char c : text) {
        std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned char>(c));
        hex += byte;
    }
    return hex;
}

void Fail(const std::string& what, const std::string& real, const std::string& model)
{
    std::fprintf(stderr, "%s\n  search: %s\n  rules:  %s\n", what.c_str(), real.c_str(), model.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::size_t dialogCount = input.ConsumeBool() ? 2 : 1;
    std::vector<RealDialog> real(dialogCount);
    std::vector<ModelDialog> model(dialogCount);
    for (std::size_t d = 0; d < dialogCount; ++d)
        MakeStore(input, real[d], model[d]);

    SearchState state;
    ModelState modelState;
    std::string lastEdit;
    for (std::size_t n = 0; n < MAX_PRESSES && input.remaining_bytes() > 0; ++n) {
        Press press;
        press.dialog = dialogCount == 2 && input.ConsumeBool() ? 1 : 0;
        press.kind = input.ConsumeBool() ? SEARCH_NEXT : SEARCH_FRESH;
        // Often the text of the press before, so that Next goes on rather than starting over.
        press.edit = input.ConsumeBool()
                         ? lastEdit
                         : MakeText(input, input.ConsumeBool() ? 2 : MAX_LONG_EDIT, ALPHABET_SIZE - 1);
        lastEdit = press.edit;
        press.radio = SearchField(input.ConsumeIntegralInRange<int>(SEARCH_BY_NAME, SEARCH_BY_NONE));
        press.treeRefuses = input.ConsumeIntegralInRange<int>(0, 7) == 0;

        RealDialog& dialog = real[press.dialog];
        dialog.view->m_press = &press;
        dialog.view->m_told.clear();
        const SearchOutcome outcome = RunSearchPress(state, dialog.entries, dialog.searchText,
                                                     SearchPress{press.kind, press.edit, press.radio}, *dialog.view);
        dialog.view->TellOutcome(outcome, dialog.searchText);
        const std::string& told = dialog.view->m_told;
        const std::string expected = ModelPress(model, modelState, press);
        const std::string step = "press " + std::to_string(n) + " in dialog " + std::to_string(press.dialog);
        if (told != expected)
            Fail(step + ": the controls are told otherwise", told, expected);
        // The walk's test of each field on its own, by name and by address.
        const SearchPattern pattern(press.edit);
        const std::vector<ModelEntry>& store = model[press.dialog].store;
        for (std::size_t i = 0; i < store.size(); ++i) {
            const EntryView entry = dialog.entries[i];
            const bool name = Matches(store[i].name, press.edit);
            if (pattern.FoundInShown(entry.name) != name)
                Fail(step + ": the name " + Hex(entry.name) + "of entry " + std::to_string(i) +
                         " against " + Hex(press.edit),
                     name ? "no match" : "a match", name ? "a match" : "no match");
            const bool address = Matches(store[i].address, press.edit);
            if (pattern.FoundInShown(entry.address) != address)
                Fail(step + ": the address " + Hex(entry.address) + "of entry " + std::to_string(i) +
                         " against " + Hex(press.edit),
                     address ? "no match" : "a match", address ? "a match" : "no match");
        }
        if (dialog.searchText != model[press.dialog].searchText)
            Fail(step + ": the search text differs", dialog.searchText, model[press.dialog].searchText);
        if (state.lastFoundRow != modelState.lastRow)
            Fail(step + ": the last found row differs", std::to_string(state.lastFoundRow),
                 std::to_string(modelState.lastRow));
        if (modelState.owner >= 0 &&
            (state.owner != &real[std::size_t(modelState.owner)].entries || state.searchCursor != modelState.cursor)) {
            const int owner = state.owner == &real[0].entries ? 0 : state.owner == &real.back().entries ? 1 : -1;
            Fail(step + ": the cursor differs (dialog, entry)",
                 std::to_string(owner) + ", " + std::to_string(state.searchCursor),
                 std::to_string(modelState.owner) + ", " + std::to_string(modelState.cursor));
        }
    }
    return 0;
}
