// tests/fuzz/fuzz_load_book.cpp: any bytes as a book, loaded into the in-memory tree and the
// entry store, and compared with a plain model computed from the same bytes: lines cut by
// hand, every entry inserted after the last earlier entry of its group. The book is read from
// memory through the file's line reader, in whole reads and in reads of a few bytes, by the
// plain pass and by the scan pass (ScanLines, the usual entry lines stored without the
// grammar's machine), the scan pass also from reads copied into the reader's own blocks (the
// entries left in them), each compared with the reference; one input
// in FILE_SHARE is also written to a file and loaded from there, once more padded so that it
// straddles the end of the first 64 KB read.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookFile.h"
#include "addressbook/GroupModel.h"
#include "addressbook/LineGrammar.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string s_path;

// Writing and reading a file costs a hundred times what the loading does.
const std::uint32_t FILE_SHARE = 32;

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::vector<std::string> ReferenceLines(const std::string& bytes)
{
    std::string content = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\n' || (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')) {
            if (content[i] == '\r')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += content[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

struct ReferenceNode { std::size_t parent; std::string label; };
struct ReferenceEntry { std::size_t group; std::string name, address; };

void LoadReference(const std::string& bytes, std::vector<ReferenceNode>& nodes,
                   std::vector<ReferenceEntry>& entries)
{
    nodes.push_back(ReferenceNode{0, "book.txt"});
    std::size_t current = 1;
    std::vector<std::size_t> stack;
    ParsedLine parsed;
    for (std::string line : ReferenceLines(bytes)) {
        switch (ClassifyLine(parsed, line)) {
        case LINE_GROUP:
            stack.push_back(current);
            nodes.push_back(ReferenceNode{current, std::string(parsed.tail)});
            current = nodes.size();
            break;
        case LINE_END_GROUP:
            if (!stack.empty()) {
                current = stack.back();
                stack.pop_back();
            }
            break;
        case LINE_ENTRY: {
            std::size_t at = entries.size();
            while (at > 0 && entries[at - 1].group != current)
                --at;
            if (at == 0)
                at = entries.size();
            entries.insert(entries.begin() + std::ptrdiff_t(at),
                           ReferenceEntry{current, std::string(parsed.head), std::string(parsed.tail)});
            break;
        }
        }
    }
}

void CheckTree(const GroupModel& tree, const EntryStore& store,
               const std::vector<ReferenceNode>& nodes, const std::vector<ReferenceEntry>& entries)
{
    if (tree.NodeCount() != nodes.size() || tree.NodeAt(1).parent != 0)
        Fail("the nodes differ from the reference");
    for (std::size_t id = 2; id <= nodes.size(); ++id) {
        if (tree.NodeAt(id).parent != nodes[id - 1].parent || tree.NodeAt(id).label != nodes[id - 1].label)
            Fail("a node differs from the reference");
    }
    if (store.size() != entries.size())
        Fail("entry count differs from the reference");
    std::vector<bool> runEnded(nodes.size() + 1, false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::size_t group = GroupModel::IdOf(store[i].group);
        if (group != entries[i].group || store[i].name != entries[i].name ||
            store[i].address != entries[i].address)
            Fail("an entry differs from the reference");
        if (runEnded[group])
            Fail("the entries of a group are not contiguous");
        if (i > 0 && GroupModel::IdOf(store[i - 1].group) != group)
            runEnded[GroupModel::IdOf(store[i - 1].group)] = true;
    }
}

// Loads bytes (not copied: a read past them is the sanitizer's to see) from memory in reads
// of blockSize bytes, by each pass, and compares the results with the reference.
void CheckMemoryLoad(std::string_view bytes, std::size_t blockSize,
                     const std::vector<ReferenceNode>& nodes, const std::vector<ReferenceEntry>& entries)
{
    for (LoadPass pass : {PLAIN_PASS, SCAN_PASS}) {
        GroupModel tree;
        EntryStore store;
        BookFile book;
        book.OpenMemory(bytes, blockSize);
        LoadOpenedBook(book, "book.txt", tree, store, STANDARD_BOOK_LABEL, pass);
        CheckTree(tree, store, nodes, entries);
    }
    // Reads copied into the reader's own blocks, as a file's are: the scan pass leaves the
    // usual entry lines in them, and the store must keep every block they lie in.
    GroupModel tree;
    EntryStore store;
    {
        BookFile book;
        book.OpenMemory(bytes, blockSize, BookFile::COPIED_READS);
        LoadOpenedBook(book, "book.txt", tree, store, STANDARD_BOOK_LABEL, SCAN_PASS);
    }
    CheckTree(tree, store, nodes, entries);
}

// Loads bytes as a book file and compares the result with the reference.
void CheckFileLoad(const std::string& bytes, const std::vector<ReferenceNode>& nodes,
                   const std::vector<ReferenceEntry>& entries)
{
    std::FILE* file = std::fopen(s_path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Fail("cannot write the fuzz book");
    std::fclose(file);

    GroupModel tree;
    EntryStore store;
    MissingBookList report;
    LoadAddressBook(s_path, tree, store, report, STANDARD_BOOK_LABEL);
    if (!report.paths.empty())
        Fail("the fuzz book was reported missing");
    CheckTree(tree, store, nodes, entries);
}

// FNV-1a: which inputs go through the file, and the size of the short reads, follow from the
// bytes alone, so that a crashing input does the same again when it is run on its own.
std::uint32_t Hash(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char path[] = "/tmp/fuzz_load_book_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        Fail("cannot make the fuzz book");
    close(fd);
    s_path = path;
    std::atexit([] { unlink(s_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ReferenceNode> nodes;
    std::vector<ReferenceEntry> entries;
    LoadReference(bytes, nodes, entries);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::uint32_t hash = Hash(data, size);
    CheckMemoryLoad(input, BookFile::READ_BLOCK, nodes, entries);
    CheckMemoryLoad(input, 1 + hash % 16, nodes, entries);
    if (hash / 16 % FILE_SHARE != 0)
        return 0;
    CheckFileLoad(bytes, nodes, entries);
    if (size / 2 < BookFile::READ_BLOCK - 1) {
        // A line of blanks before it, so that the middle of the input is at the block's end.
        // It has no effect, so the reference stays that of the input alone.
        std::string padded(BookFile::READ_BLOCK - size / 2 - 1, ' ');
        padded += '\n';
        CheckFileLoad(padded + bytes, nodes, entries);
    }
    return 0;
}
