// addressbook/CanonicalText.cpp: the canonical form, looked up in tables made once from the
// generated list of pairs.
#include "addressbook/CanonicalText.h"
#include "addressbook/ShiftJis.h"
#include <vector>

namespace {

// For each lead byte with pairs in the list, a row of 256 canonical pairs by trail byte (0:
// the pair is canonical); row 0 belongs to every other lead byte and stays all 0.
class CanonicalTable
{
public:
    CanonicalTable() : m_rows(1)
    {
        for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
            const CanonicalPair& pair = CANONICAL_PAIRS[i];
            unsigned char& row = m_rowOfLead[pair.code >> 8];
            if (row == 0) {
                row = static_cast<unsigned char>(m_rows.size());
                m_rows.emplace_back();
            }
            m_rows[row].canonical[pair.code & 0xff] = pair.canonical;
        }
    }

    bool MayChange(unsigned char lead) const { return m_rowOfLead[lead] != 0; }
    unsigned Canonical(unsigned char lead, unsigned char trail) const
    {
        return m_rows[m_rowOfLead[lead]].canonical[trail];
    }

private:
    struct Row
    {
        std::uint16_t canonical[256] = {};
    };
    unsigned char m_rowOfLead[256] = {};
    std::vector<Row> m_rows;
};

const CanonicalTable& Table()
{
    static const CanonicalTable table;
    return table;
}

} // namespace

unsigned CanonicalPairOf(unsigned pair)
{
    unsigned canonical = pair <= 0xffff ? Table().Canonical(pair >> 8, pair & 0xff) : 0;
    return canonical ? canonical : pair;
}

bool MayChangeInCanonicalForm(std::string_view text)
{
    const CanonicalTable& table = Table();
    for (char c : text) {
        if (table.MayChange(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

std::string CanonicalText(std::string_view text)
{
    const CanonicalTable& table = Table();
    std::string canonical(text);
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        unsigned char lead = static_cast<unsigned char>(canonical[i]);
        if (!IsShiftJisLeadByte(lead) || i + 1 == canonical.size())
            continue;
        ++i;
        if (unsigned pair = table.Canonical(lead, static_cast<unsigned char>(canonical[i]))) {
            canonical[i - 1] = char(pair >> 8);
            canonical[i] = char(pair & 0xff);
        }
    }
    return canonical;
}
