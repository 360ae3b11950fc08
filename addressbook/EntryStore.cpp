// addressbook/EntryStore.cpp: the entries' bytes in chunks, their pieces, and the index.
#include "addressbook/EntryStore.h"
#include <algorithm>
#include <cstring>
#include <new>

namespace {

// 64 KB chunks hold the texts of about 1,500 typical entries; an entry of more than an eighth
// of that gets a chunk of its own, so at most an eighth of a chunk is left unused at its end.
const std::size_t CHUNK_SIZE = 64 * 1024;
const std::size_t OWN_CHUNK_OVER = CHUNK_SIZE / 8;

// A length in 7-bit groups, low first, the high bit set on every byte but the last: one byte
// for a text under 128 bytes, and no limit.
std::size_t SizeBytes(std::size_t size)
{
    // 127 takes one byte, 128 and 300 take two. Place reserves by this count, so it must match
    // what WriteText writes.
    std::size_t bytes = 1;
    for (; size >= 0x80; size >>= 7)
        ++bytes;
    return bytes;
}

// Returns the position after the text, so calls can be chained. The caller must have reserved
// SizeBytes(size) + size bytes. A size of 300 is written as 0xAC 0x02.
char* WriteText(char* out, std::string_view text)
{
    std::size_t size = text.size();
    for (; size >= 0x80; size >>= 7)
        *out++ = char(size | 0x80);
    *out++ = char(size);
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

} // namespace

// A length of more than one byte, low 7 bits first.
std::string_view EntryStore::ReadLongText(const char*& in)
{
    // 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
    std::size_t size = 0;
    for (unsigned shift = 0;; shift += 7) {
        unsigned char byte = static_cast<unsigned char>(*in++);
        size |= std::size_t(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    // The view points into the stored bytes, and in is left after them, where an entry's address
    // follows its name.
    std::string_view text(in, size);
    in += size;
    return text;
}

char* EntryStore::Reserve(std::size_t bytes)
{
    // m_free is left alone, so the chunk being filled goes on being used after a large entry.
    if (bytes > OWN_CHUNK_OVER) {
        m_chunks.emplace_back(new char[bytes]);
        return m_chunks.back().get();
    }
    if (m_freeSize < bytes) {
        m_chunks.emplace_back(new char[CHUNK_SIZE]);
        m_free = m_chunks.back().get();
        m_freeSize = CHUNK_SIZE;
    }
    char* out = m_free;
    m_free += bytes;
    m_freeSize -= bytes;
    return out;
}

const char*& EntryStore::TextsAt(std::size_t arrival) const
{
    // The blocks have a fixed size, so the arrival number alone gives block and slot.
    return m_texts[arrival / TEXTS_PER_BLOCK][arrival % TEXTS_PER_BLOCK];
}

void EntryStore::PlaceInNewPiece(GroupItem group)
{
    auto found = m_runOf.find(group);
    std::size_t run;
    if (found != m_runOf.end()) {
        run = found->second;
    } else {
        run = m_runs.size();
        m_runOf.emplace(group, run);
        m_runs.push_back(RunOfGroup{group, 0});
    }
    m_pieces.push_back(Piece{0, m_count, 0, run});
    m_lastGroup = group;
    m_lastRunCount = &m_runs[run].count;
}

char* EntryStore::Place(GroupItem group, std::size_t bytes)
{
    assert(!m_appending && "the store is added to while a SplitAppender holds its room");
    // Consecutive entries of one group, the usual case, extend the last piece without a lookup.
    if (group != m_lastGroup || m_pieces.empty())
        PlaceInNewPiece(group);
    Count(1);

    char* out;
    if (bytes <= m_freeSize && bytes <= OWN_CHUNK_OVER) {
        out = m_free;
        m_free += bytes;
        m_freeSize -= bytes;
    } else {
        out = Reserve(bytes);
    }
    if (m_nextText == m_textsEnd) {
        m_texts.emplace_back(new const char*[TEXTS_PER_BLOCK]);
        m_nextText = m_texts.back().get();
        m_textsEnd = m_nextText + TEXTS_PER_BLOCK;
    }
    *m_nextText++ = out;
    return out;
}

void EntryStore::Add(std::string_view name, std::string_view address, GroupItem group)
{
    char* out = Place(group, SizeBytes(name.size()) + name.size() + SizeBytes(address.size()) +
                                 address.size());
    WriteText(WriteText(out, name), address);
}

void EntryStore::AddSplit(std::string_view line, std::size_t colon, GroupItem group)
{
    if (!ShortTexts(line.size(), colon)) {
        Add(line.substr(0, colon), line.substr(colon + 1), group);
        return;
    }
    char* out = Place(group, 1 + line.size());
    std::memcpy(out + 1, line.data(), line.size());
    WriteShortLengths(out, line.size(), colon);
}

// A book's block asks for one range of its size, which a 32-bit process may not have free
// however much memory there is: that is told, not thrown.
char* EntryStore::LendBlock(std::size_t size)
{
    char* const block = new (std::nothrow) char[size];
    if (block)
        m_chunks.emplace_back(block);
    return block;
}

// Looked for from the end: a book's block is given back before the next book is read, so only
// chunks of the store's own can follow it.
void EntryStore::GiveBack(char* block)
{
    for (auto chunk = m_chunks.end(); chunk != m_chunks.begin();) {
        if ((--chunk)->get() == block) {
            m_chunks.erase(chunk);
            return;
        }
    }
}

// The pieces of each run keep their order of adding, so one counting pass places them all.
void EntryStore::UpdateIndex() const
{
    assert(!m_appending && "the store is read while a SplitAppender holds its room");
    if (!m_indexStale)
        return;
    m_runFirst.assign(m_runs.size(), 0);
    std::vector<std::size_t> piecesBefore(m_runs.size() + 1, 0);
    std::size_t first = 0;
    for (std::size_t run = 0; run < m_runs.size(); ++run) {
        m_runFirst[run] = first;
        first += m_runs[run].count;
    }
    for (const Piece& piece : m_pieces)
        ++piecesBefore[piece.run + 1];
    for (std::size_t run = 0; run < m_runs.size(); ++run)
        piecesBefore[run + 1] += piecesBefore[run];

    m_index.resize(m_pieces.size());
    std::vector<std::size_t> filled(m_runFirst);
    for (const Piece& piece : m_pieces) {
        Piece& placed = m_index[piecesBefore[piece.run]++];
        placed = piece;
        placed.indexFirst = filled[piece.run];
        filled[piece.run] += piece.count;
    }
    m_indexStale = false;
}

std::size_t EntryStore::PieceOf(std::size_t index) const
{
    // Finds the last piece that starts at or before index. The index must be current and index
    // below m_count; the first piece starts at 0, so the subtraction cannot go below zero.
    auto after = std::upper_bound(m_index.begin(), m_index.end(), index,
                                  [](std::size_t i, const Piece& piece) { return i < piece.indexFirst; });
    return std::size_t(after - m_index.begin()) - 1;
}

EntryView EntryStore::At(std::size_t piece, std::size_t index) const
{
    const Piece& in = m_index[piece];
    // A local copy of the pointer: reading the name moves it on to the address without touching
    // the stored one.
    const char* texts = TextsAt(in.arrivalFirst + (index - in.indexFirst));
    EntryView entry;
    entry.name = ReadText(texts);
    entry.address = ReadText(texts);
    entry.group = m_runs[in.run].group;
    return entry;
}

EntryView EntryStore::operator[](std::size_t index) const
{
    UpdateIndex();
    return At(PieceOf(index), index);
}

EntryStore::Run EntryStore::GroupRun(GroupItem group) const
{
    // Null means no node, so entries added under a null group are not found this way.
    if (!group)
        return Run{0, 0};
    auto found = m_runOf.find(group);
    if (found == m_runOf.end())
        return Run{0, 0};
    // Done only after the lookup succeeds, so an unknown group costs no rebuilding.
    UpdateIndex();
    return Run{m_runFirst[found->second], m_runs[found->second].count};
}

void EntryStore::PlaceIterator(const_iterator& at) const
{
    if (at.m_index >= m_count) {
        at.m_piece = m_index.size();
        at.m_text = at.m_stop = nullptr;
        return;
    }
    const Piece* piece = &m_index[at.m_piece];
    // One step is enough as long as at.m_piece holds the index or is the piece just before, since
    // each piece has at least one entry.
    if (at.m_index >= piece->indexFirst + piece->count)
        piece = &m_index[++at.m_piece];
    const std::size_t arrival = piece->arrivalFirst + (at.m_index - piece->indexFirst);
    const std::size_t inBlock = arrival % TEXTS_PER_BLOCK;
    const std::size_t leftInPiece = piece->indexFirst + piece->count - at.m_index;
    at.m_text = m_texts[arrival / TEXTS_PER_BLOCK].get() + inBlock;
    // The pointers are contiguous only up to the end of the piece or of the block, whichever comes
    // first; past that the iterator has to be placed again.
    at.m_stop = at.m_text + std::min(leftInPiece, TEXTS_PER_BLOCK - inBlock);
    at.m_group = m_runs[piece->run].group;
}

EntryStore::const_iterator EntryStore::begin() const
{
    return IteratorAt(0);
}

EntryStore::const_iterator EntryStore::end() const
{
    UpdateIndex();
    const_iterator at;
    at.m_store = this;
    at.m_index = m_count;
    at.m_piece = m_index.size();
    return at;
}

EntryStore::const_iterator EntryStore::IteratorAt(std::size_t index) const
{
    // Also covers an empty store, where PieceOf would have no piece to find.
    if (index >= m_count)
        return end();
    UpdateIndex();
    const_iterator at;
    at.m_store = this;
    at.m_index = index;
    at.m_piece = PieceOf(index);
    PlaceIterator(at);
    return at;
}
