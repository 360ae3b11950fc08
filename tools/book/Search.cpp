// tools/book/Search.cpp: the dialog's search run over a model of its controls.
#include "tools/book/LoadedMailbox.h"
#include "dialog/logic/Search.h"

namespace {

// The controls as the search sees them: the edit holds the text, one radio (or none) is
// checked, and the tree accepts every selection. The edit keeps the text's bytes where a real
// one would give back the canonical code of each character; the search compares canonical
// forms, so it finds the same rows either way.
class ModelSearchView : public SearchView
{
public:
    ModelSearchView(const GroupModel& tree, const std::string& text, SearchField field)
        : m_tree(tree), m_text(text), m_field(field) {}

    std::string GetSearchText() override { return m_text; }
    bool IsSearchByName() override { return m_field == SEARCH_BY_NAME; }
    bool IsSearchByAddress() override { return m_field == SEARCH_BY_ADDRESS; }
    void SelectGroup(GroupItem group) override { m_selectedGroup = group; }
    void ExpandGroup(GroupItem) override {}
    GroupItem GetParentGroup(GroupItem group) override { return m_tree.Parent(group); }
    bool IsGroupShown(GroupItem) override { return false; }
    GroupItem GetSelectedGroup() override { return m_selectedGroup; }
    void ShowGroupEntries(GroupItem) override { m_selectedRow = -1; }
    void SelectEntryRow(int row) override { m_selectedRow = row; }
    void ScrollEntryList(int) override {}
    void ShowNotFound(const std::string&) override { m_notFound = true; }

    // Forgets what the last action showed, so each action is reported on its own.
    void StartAction() { m_notFound = false; m_selectedRow = -1; }
    bool NotFound() const { return m_notFound; }
    GroupItem SelectedGroup() const { return m_selectedGroup; }
    int SelectedRow() const { return m_selectedRow; }

private:
    const GroupModel& m_tree;
    std::string m_text;
    SearchField m_field;
    GroupItem m_selectedGroup = nullptr;
    int m_selectedRow = -1;
    bool m_notFound = false;
};

} // namespace

std::string SearchText(const LoadedMailbox& loaded, const std::string& byField,
                       const std::string& text, const std::string& actions)
{
    // The initialisation checks "by name", unless it stopped early for want of a list; a
    // --by is the user's click on a radio afterwards.
    SearchField field = byField == "address" ? SEARCH_BY_ADDRESS
                        : byField == "name"   ? SEARCH_BY_NAME
                        : loaded.haveList     ? SEARCH_BY_NAME
                                              : SEARCH_BY_NONE;
    SearchState state;                  // as the plug-in's is when it has just been loaded
    std::string searchText;             // the dialog's, empty when it is constructed
    ModelSearchView view(loaded.tree, text, field);
    std::string out;
    for (char action : actions) {
        view.StartAction();
        int row = RunSearchPress(state, loaded.entries, searchText, view,
                                 action == 's' ? SEARCH_FRESH : SEARCH_NEXT);
        if (view.NotFound())
            out += "not-found\n";
        else if (row != -1)
            out += "found\t" + std::to_string(GroupModel::IdOf(view.SelectedGroup())) + '\t' +
                   std::to_string(row) + '\n';
    }
    return out;
}
