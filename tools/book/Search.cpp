// tools/book/Search.cpp: the dialog's search run over a model of its group tree.
#include "tools/book/LoadedMailbox.h"
#include "dialog/logic/Search.h"

namespace {

// The tree as the search sees it: it accepts every selection. The edit keeps the text's bytes
// where a real one would give back the canonical code of each character; the search compares
// canonical forms, so it finds the same rows either way.
class ModelSearchView : public SearchView
{
public:
    explicit ModelSearchView(const GroupModel& tree) : m_tree(tree) {}

    void SelectGroup(GroupItem group) override { m_selectedGroup = group; }
    void ExpandGroup(GroupItem) override {}
    GroupItem GetParentGroup(GroupItem group) override { return m_tree.Parent(group); }
    bool IsGroupShown(GroupItem) override { return false; }
    GroupItem GetSelectedGroup() override { return m_selectedGroup; }

private:
    const GroupModel& m_tree;
    GroupItem m_selectedGroup = nullptr;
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
    ModelSearchView view(loaded.tree);
    std::string out;
    for (char action : actions) {
        const SearchPress press{action == 's' ? SEARCH_FRESH : SEARCH_NEXT, text, field};
        const SearchOutcome outcome = RunSearchPress(state, loaded.entries, searchText, press, view);
        if (outcome.notFound)
            out += "not-found\n";
        else if (outcome.row != -1)
            out += "found\t" + std::to_string(GroupModel::IdOf(outcome.shownGroup)) + '\t' +
                   std::to_string(outcome.row) + '\n';
    }
    return out;
}
