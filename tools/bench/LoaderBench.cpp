// tools/bench/LoaderBench.cpp: the book loader's throughput against a bare memchr line split of
// the same file, its growth on the book that a backward-scanning store would make quadratic,
// and the heap that the loaded store holds against the size of the book.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/GroupModel.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The heap in use, counted by the replaced operator new and delete below: the bytes malloc
// made usable for each block (its request rounded up), so slack inside blocks counts too.
std::size_t s_heapInUse = 0;

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    s_heapInUse += malloc_usable_size(block);
    return block;
}

// GCC takes the free of a block from this operator new for a mismatch once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    if (block) {
        s_heapInUse -= malloc_usable_size(block);
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

const char GROUP_WORD[] = "\x83\x4f\x83\x8b\x81\x5b\x83\x76";   // グループ
const char NAME_WORD[] = "\x8e\x52\x93\x63 \x91\xbe\x98\x59";   // 山田 太郎

class BenchFolder
{
public:
    BenchFolder()
    {
        m_path = std::filesystem::temp_directory_path() /
                 ("tolvar_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_path);
    }
    ~BenchFolder() { std::filesystem::remove_all(m_path); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::string path = (m_path / name).string();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

private:
    std::filesystem::path m_path;
};

std::string EntryLine(std::size_t n, const char* lineEnd)
{
    char line[128];
    std::snprintf(line, sizeof line, "%s%06zu:user.%06zu@example.co.jp%s", NAME_WORD, n, n, lineEnd);
    return line;
}

// 100,000 entries in 300 groups, every third group nested in the one before it.
std::string TypicalBook(const char* lineEnd)
{
    const std::size_t GROUPS = 300, ENTRIES = 100000;
    std::string book;
    std::size_t entry = 0;
    for (std::size_t g = 0; g < GROUPS; ++g) {
        bool nested = g % 3 == 1;
        if (!nested && g > 0)
            book += std::string("End group") + lineEnd;
        book += std::string("Group ") + GROUP_WORD + std::to_string(g) + lineEnd;
        std::size_t last = ENTRIES * (g + 1) / GROUPS;
        for (; entry < last; ++entry)
            book += EntryLine(entry, lineEnd);
        if (nested)
            book += std::string("End group") + lineEnd;
    }
    book += std::string("End group") + lineEnd;
    return book;
}

// 20 entries of 60,000-byte addresses: lines that are long, but each within one read block.
std::string LongLinesBook(const char* lineEnd)
{
    std::string book;
    for (int i = 0; i < 20; ++i)
        book += "n" + std::to_string(i) + ":" + std::string(60000, 'a') + lineEnd;
    return book;
}

// One root entry, a group of n entries, then n root entries: each of those belongs before the
// group's run, so a store that scans back for the group's last entry and inserts there moves
// the whole run for every one of them.
std::string AdversarialBook(std::size_t n)
{
    std::string book = EntryLine(0, "\r\n") + "Group " + GROUP_WORD + "\r\n";
    for (std::size_t i = 1; i <= n; ++i)
        book += EntryLine(i, "\r\n");
    book += "End group\r\n";
    for (std::size_t i = n + 1; i <= 2 * n; ++i)
        book += EntryLine(i, "\r\n");
    return book;
}

// The heap the store holds once the book is loaded and read as the dialog reads it, over the
// book's size: the store's own bytes, not the group tree's.
double StoreHeapPerBookByte(const std::string& path, std::size_t bytes, std::size_t& entries)
{
    GroupModel tree;
    auto store = std::make_unique<EntryStore>();
    MissingBookList report;
    LoadAddressBook(path, tree, *store, report, FILE_NAME_LABEL);
    for (EntryView entry : *store)
        benchmark::DoNotOptimize(entry.name.size());
    entries = store->size();
    const std::size_t withStore = s_heapInUse;
    store.reset();
    return double(withStore - s_heapInUse) / double(bytes);
}

// What the dialog does with a book: load it, then read the store once.
void Load(benchmark::State& state, const std::string& path, std::size_t bytes)
{
    std::size_t entries = 0;
    const double storeHeap = StoreHeapPerBookByte(path, bytes, entries);
    state.counters["store/book"] = storeHeap;
    state.counters["store_B/entry"] = entries ? storeHeap * double(bytes) / double(entries) : 0;
    state.counters["book_B/entry"] = entries ? double(bytes) / double(entries) : 0;
    for (auto _ : state) {
        GroupModel tree;
        EntryStore store;
        MissingBookList report;
        LoadAddressBook(path, tree, store, report, FILE_NAME_LABEL);
        std::size_t textBytes = 0;
        for (EntryView entry : store)
            textBytes += entry.name.size() + entry.address.size();
        benchmark::DoNotOptimize(textBytes);
        entries = store.size();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["entries"] = double(entries);
}

// The floor: read the file in blocks and find every LF.
void Split(benchmark::State& state, const std::string& path, std::size_t bytes)
{
    static char block[64 * 1024];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::size_t lines = 0, got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
            for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(block + got - p)))) != nullptr; ++p)
                ++lines;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

// Prints the runs as usual, then the time of each load over that of the split of its book.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only for a terminal, so that a saved run reads plainly.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                m_names.push_back(run.benchmark_name());
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            }
        }
    }

    void PrintRatios() const
    {
        for (const std::string& name : m_names) {
            if (name.compare(0, 5, "load/") != 0)
                continue;
            auto split = m_seconds.find("split/" + name.substr(5));
            if (split != m_seconds.end())
                std::printf("ratio %-28s %7.2f (load time / memchr split time)\n", name.c_str(),
                            m_seconds.at(name) / split->second);
        }
    }

private:
    std::vector<std::string> m_names;
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchFolder folder;

    struct Book { std::string name, bytes; };
    std::vector<Book> books = {{"typical_crlf", TypicalBook("\r\n")},
                               {"typical_lf", TypicalBook("\n")},
                               {"long_lines_crlf", LongLinesBook("\r\n")},
                               {"long_lines_lf", LongLinesBook("\n")}};
    for (const Book& book : books) {
        std::string path = folder.Write(book.name + ".txt", book.bytes);
        std::size_t size = book.bytes.size();
        benchmark::RegisterBenchmark(("load/" + book.name).c_str(),
                                     [path, size](benchmark::State& s) { Load(s, path, size); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("split/" + book.name).c_str(),
                                     [path, size](benchmark::State& s) { Split(s, path, size); })
            ->Unit(benchmark::kMillisecond);
    }

    std::map<std::int64_t, std::pair<std::string, std::size_t>> adversarial;
    for (std::int64_t n : {25000, 50000, 100000, 200000}) {
        std::string bytes = AdversarialBook(std::size_t(n));
        adversarial[n] = {folder.Write("adversarial_" + std::to_string(n) + ".txt", bytes), bytes.size()};
    }
    auto scaled = [&adversarial](void (*run)(benchmark::State&, const std::string&, std::size_t)) {
        return [&adversarial, run](benchmark::State& s) {
            const auto& book = adversarial.at(s.range(0));
            run(s, book.first, book.second);
            s.SetComplexityN(s.range(0));
        };
    };
    for (auto [name, run] : {std::make_pair("load/adversarial", &Load), std::make_pair("split/adversarial", &Split)}) {
        benchmark::RegisterBenchmark(name, scaled(run))
            ->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
