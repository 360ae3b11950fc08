// addressbook/SplitAppender.h: the usual entry lines of a book stored where they were read,
// a run of them at a time.
#pragma once
#include "addressbook/EntryStore.h"

// The loader's way with the usual entry line, a name and an address under 128 bytes each in a
// block the store lent the reader (EntryStore::LendBlock): the line stays where it is, and the
// appender takes the room left in the store's last block of pointers into fields of its own,
// which a caller's loop keeps in registers. Its entries are counted in their piece, their run
// and the store only when it gives the room back.
//
// The protocol: the appender holds the room from its construction or a Resume until a Flush
// (or its end), and adds only while it holds it. Meanwhile the store is neither added to nor
// read, and no other appender takes the room: a line the appender does not take goes Flush,
// then the store's own Add or AddSplit if it is an entry, then Resume. Debug builds assert it.
class EntryStore::SplitAppender
{
public:
    // group: that of the lines to come.
    SplitAppender(EntryStore& store, GroupItem group) : m_store(store) { Resume(group); }
    SplitAppender(const SplitAppender&) = delete;
    SplitAppender& operator=(const SplitAppender&) = delete;
    ~SplitAppender() { Flush(); }

    // The entry whose name is the size bytes at line before colon and whose address those
    // after it, left in place: the name's length takes the place of the byte before the line
    // and the address's that of its colon, so the line and that byte must be the caller's to
    // write, and must last as long as the store. False, with nothing added, when a text is
    // 128 bytes or longer or when no room is held for the group: after a Flush, when the
    // block of pointers is full, or when the last entry was of another group.
    bool AddInPlace(char* line, std::size_t size, std::size_t colon)
    {
        if (m_next == m_stop || !ShortTexts(size, colon))
            return false;
        *m_next++ = line - 1;
        WriteShortLengths(line - 1, size, colon);
        return true;
    }

    // Gives the room back, the entries added in it counted in the store, which is then as if
    // each had come by AddSplit.
    void Flush()
    {
        const std::size_t added = std::size_t(m_next - m_store.m_nextText);
        m_store.m_nextText = m_next;
        m_stop = m_next;
        if (added != 0)
            m_store.Count(added);
#ifndef NDEBUG
        m_store.m_appending = false;
#endif
    }

    // Takes the room again, for lines of group.
    void Resume(GroupItem group)
    {
        assert(!m_store.m_appending && "a SplitAppender takes the room it or another holds");
#ifndef NDEBUG
        m_store.m_appending = true;
#endif
        m_next = m_store.m_nextText;
        // Only lines that continue the last entry's piece: a store with a free slot has had an
        // entry, so m_lastGroup is that entry's group.
        m_stop = group == m_store.m_lastGroup ? m_store.m_textsEnd : m_next;
    }

private:
    EntryStore& m_store;
    const char** m_next;                // the next entry's slot
    const char** m_stop;                // where the room ends: m_next when none is held
};
