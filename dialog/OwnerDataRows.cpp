// dialog/OwnerDataRows.cpp: OwnerDataRows: what a cell of an owner-data list shows and where
// typing in the list goes.
#include "dialog/OwnerDataRows.h"
#include "dialog/logic/ShownText.h"
#include <string>
#include <string_view>

namespace {

// A row's picture and texts, as the rows show them (CopyShownText). The text goes into the
// list's buffer, pszText of cchTextMax bytes, which the list may hand on as it is to whoever
// reads the cell (the wide form is converted from it).
void FillRow(NMLVDISPINFOA* pInfo, const EntryView& record)
{
    LVITEMA& item = pInfo->item;
    if (item.mask & LVIF_IMAGE)
        item.iImage = 0;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    CopyShownText(item.iSubItem == 0 ? record.name : record.address, item.pszText,
                  std::size_t(item.cchTextMax));
}

// The text of a find notification in the code page of the dialog: the list view sends the
// wide form (LVN_ODFINDITEMW) when it keeps its text as UTF-16 whatever its parent is, as
// Wine's does, and the ANSI form to an ANSI parent otherwise.
std::string FindText(const NMHDR* pNMHDR)
{
    if (pNMHDR->code != LVN_ODFINDITEMW)
        return reinterpret_cast<const NMLVFINDITEMA*>(pNMHDR)->lvfi.psz;
    const wchar_t* wide = reinterpret_cast<const NMLVFINDITEMW*>(pNMHDR)->lvfi.psz;
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string text(std::size_t(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, &text[0], bytes, nullptr, nullptr);
    text.resize(std::size_t(bytes - 1));
    return text;
}

// Typing in a list goes to the next row whose name begins with the typed text, ignoring
// case, as in a list that holds its own texts: from iStart on, round to the top with
// LVFI_WRAP. Returns the row, or -1.
LRESULT FindRowByName(const NMHDR* pNMHDR, const ShownRows& shown)
{
    // The A and W forms differ only in the type of psz.
    const auto* pFind = reinterpret_cast<const NMLVFINDITEMA*>(pNMHDR);
    const LVFINDINFOA& find = pFind->lvfi;
    std::size_t rows = shown.count;
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || find.psz == nullptr || rows == 0)
        return -1;
    std::string typed = FindText(pNMHDR);
    std::string_view text(typed);
    bool partial = (find.flags & LVFI_PARTIAL) != 0;
    std::size_t start = pFind->iStart >= 0 && std::size_t(pFind->iStart) < rows ? std::size_t(pFind->iStart) : 0;
    std::size_t tries = (find.flags & LVFI_WRAP) ? rows : rows - start;
    for (std::size_t i = 0; i < tries; ++i) {
        std::size_t row = (start + i) % rows;
        std::string_view name = ShownText(shown.row(row).name);
        if (partial ? name.size() < text.size() : name.size() != text.size())
            continue;
        if (::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), int(text.size()),
                             text.data(), int(text.size())) == CSTR_EQUAL)
            return LRESULT(row);
    }
    return -1;
}

} // namespace

LRESULT OwnerDataRows::Notify(NMHDR* pNMHDR) const
{
    ShownRows shown = m_shown();
    if (pNMHDR->code != LVN_GETDISPINFOA)
        return FindRowByName(pNMHDR, shown);
    auto* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    if (pInfo->item.iItem >= 0 && std::size_t(pInfo->item.iItem) < shown.count)
        FillRow(pInfo, shown.row(std::size_t(pInfo->item.iItem)));
    return 0;
}
