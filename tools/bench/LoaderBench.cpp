// tools/bench/LoaderBench.cpp: the book loader's throughput against a bare memchr line split of
// the same file (and against cat and wc -l of it), its growth on the book that a
// backward-scanning store would make quadratic, and the heap that the loaded store holds
// against the size of the book. It pins itself to one core and reports medians of many runs;
// where valgrind is installed, callgrind also counts the instructions of one load and of one
// split, which the machine's other work does not change.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/GroupModel.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
// The same in UTF-8, for the book as today's editors save it.
const char GROUP_WORD_UTF8[] = "\xe3\x82\xb0\xe3\x83\xab\xe3\x83\xbc\xe3\x83\x97";
const char NAME_WORD_UTF8[] = "\xe5\xb1\xb1\xe7\x94\xb0 \xe5\xa4\xaa\xe9\x83\x8e";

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

std::string EntryLine(std::size_t n, const char* lineEnd, const char* name = NAME_WORD)
{
    char line[128];
    std::snprintf(line, sizeof line, "%s%06zu:user.%06zu@example.co.jp%s", name, n, n, lineEnd);
    return line;
}

// 100,000 entries in 300 groups, every third group nested in the one before it; in Shift_JIS,
// or with utf8 the same in UTF-8.
std::string TypicalBook(const char* lineEnd, bool utf8 = false)
{
    const char* const groupWord = utf8 ? GROUP_WORD_UTF8 : GROUP_WORD;
    const char* const nameWord = utf8 ? NAME_WORD_UTF8 : NAME_WORD;
    const std::size_t GROUPS = 300, ENTRIES = 100000;
    std::string book;
    std::size_t entry = 0;
    for (std::size_t g = 0; g < GROUPS; ++g) {
        bool nested = g % 3 == 1;
        if (!nested && g > 0)
            book += std::string("End group") + lineEnd;
        book += std::string("Group ") + groupWord + std::to_string(g) + lineEnd;
        std::size_t last = ENTRIES * (g + 1) / GROUPS;
        for (; entry < last; ++entry)
            book += EntryLine(entry, lineEnd, nameWord);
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

// What the dialog does with a book: load it, then read the store once. Out of line, so that
// callgrind can count it alone.
__attribute__((noinline)) std::size_t LoadOnce(const std::string& path, std::size_t& entries)
{
    GroupModel tree;
    EntryStore store;
    MissingBookList report;
    LoadAddressBook(path, tree, store, report, FILE_NAME_LABEL);
    std::size_t textBytes = 0;
    for (EntryView entry : store)
        textBytes += entry.name.size() + entry.address.size();
    entries = store.size();
    return textBytes;
}

// The floor: read the file in blocks and find every LF.
__attribute__((noinline)) std::size_t SplitOnce(const std::string& path)
{
    static char block[64 * 1024];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::size_t lines = 0, got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(block + got - p)))) != nullptr; ++p)
            ++lines;
    }
    std::fclose(file);
    return lines;
}

void Load(benchmark::State& state, const std::string& path, std::size_t bytes)
{
    std::size_t entries = 0;
    const double storeHeap = StoreHeapPerBookByte(path, bytes, entries);
    state.counters["store/book"] = storeHeap;
    state.counters["store_B/entry"] = entries ? storeHeap * double(bytes) / double(entries) : 0;
    state.counters["book_B/entry"] = entries ? double(bytes) / double(entries) : 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadOnce(path, entries));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["entries"] = double(entries);
}

void Split(benchmark::State& state, const std::string& path, std::size_t bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitOnce(path));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

// Runs program with args, its output to /dev/null; false when it cannot start or fails.
bool RunQuietly(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::vector<std::string> all(1, program);
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child;
    int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median wall time of running program on path, in ms; 0 when it does not run.
double ToolMs(const char* program, const std::vector<std::string>& args, int repeats)
{
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (!RunQuietly(program, args))
            return 0;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(ms);
}

// The instructions of one LoadOnce or SplitOnce of path ("load" or "split"), counted by
// callgrind running this program with --once; 0 without valgrind.
double Instructions(const std::string& what, const std::string& path, const std::string& outFile)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string function = what == "load" ? "*LoadOnce*" : "*SplitOnce*";
    if (!RunQuietly("valgrind", {"--tool=callgrind", "--callgrind-out-file=" + outFile,
                                 "--toggle-collect=" + function, self, "--once=" + what, path}))
        return 0;
    std::FILE* file = std::fopen(outFile.c_str(), "r");
    if (!file)
        return 0;
    char line[256];
    double total = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "summary:", 8) == 0 || std::strncmp(line, "totals:", 7) == 0)
            total = std::strtod(line + (line[0] == 's' ? 8 : 7), nullptr);
    }
    std::fclose(file);
    return total;
}

// Idle time of each core from /proc/stat, in clock ticks, by core number.
std::map<int, long long> IdleTicks()
{
    std::map<int, long long> idle;
    std::FILE* file = std::fopen("/proc/stat", "r");
    char line[512];
    while (file && std::fgets(line, sizeof line, file)) {
        int cpu;
        long long user, nice, system, idleTicks;
        if (std::sscanf(line, "cpu%d %lld %lld %lld %lld", &cpu, &user, &nice, &system, &idleTicks) == 5)
            idle[cpu] = idleTicks;
    }
    if (file)
        std::fclose(file);
    return idle;
}

// Keeps the process on one core, so that the scheduler moves it nowhere while it is timed: the
// allowed core that was idlest over half a second, since other work on the machine shares
// them. A process already kept to one core (taskset -c N) stays there. Returns the core.
int PinToOneCore()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    const std::map<int, long long> before = IdleTicks();
    if (CPU_COUNT(&allowed) > 1)
        usleep(500000);
    const std::map<int, long long> after = IdleTicks();
    int best = -1;
    long long bestIdle = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        auto was = before.find(cpu), is = after.find(cpu);
        long long idle = was != before.end() && is != after.end() ? is->second - was->second : 0;
        if (idle > bestIdle) {
            best = cpu;
            bestIdle = idle;
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(best, &one);
    sched_setaffinity(0, sizeof one, &one);
    return best;
}

std::string CpuModel()
{
    std::FILE* file = std::fopen("/proc/cpuinfo", "r");
    char line[512];
    std::string model = "unknown processor";
    while (file && std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "model name", 10) == 0) {
            const char* value = std::strchr(line, ':');
            model = value ? value + 2 : line;
            model.erase(model.find_last_not_of("\n") + 1);
            break;
        }
    }
    if (file)
        std::fclose(file);
    return model;
}

// Prints the runs as usual, and keeps each benchmark's median time (its only time when it ran
// once) for the table.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only for a terminal, so that a saved run reads plainly.
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1)
                m_ms[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    // 0 for a benchmark that did not run.
    double Ms(const std::string& name) const
    {
        auto found = m_ms.find(name);
        return found == m_ms.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv)
{
    // --once=load|split PATH: that body once, for callgrind to count.
    if (argc == 3 && std::strncmp(argv[1], "--once=", 7) == 0) {
        std::size_t entries = 0;
        std::size_t result = std::strcmp(argv[1] + 7, "load") == 0 ? LoadOnce(argv[2], entries) : SplitOnce(argv[2]);
        benchmark::DoNotOptimize(result);
        return 0;
    }
    const int cpu = PinToOneCore();
    // Medians of 21 runs unless the command line says otherwise, the runs of all benchmarks
    // interleaved, so that a change in the machine's load falls on the load and its split alike.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=21";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    bool repeatsGiven = false;
    for (int i = 1; i < argc; ++i)
        repeatsGiven = repeatsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!repeatsGiven) {
        args.push_back(repetitions.data());
        args.push_back(aggregates.data());
        args.push_back(interleaving.data());
    }
    int argCount = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&argCount, args.data());
    BenchFolder folder;

    struct Book { std::string name, bytes, path; };
    std::vector<Book> books = {{"typical_crlf", TypicalBook("\r\n"), ""},
                               {"typical_lf", TypicalBook("\n"), ""},
                               {"long_lines_crlf", LongLinesBook("\r\n"), ""},
                               {"long_lines_lf", LongLinesBook("\n"), ""},
                               {"typical_utf8", TypicalBook("\r\n", true), ""}};
    for (Book& book : books) {
        book.path = folder.Write(book.name + ".txt", book.bytes);
        std::string path = book.path;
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

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The floor: cat and wc -l of the same bytes, each a process of its own, whose start is
    // measured on an empty file and given beside.
    const int TOOL_RUNS = 21;
    const std::string empty = folder.Write("empty.txt", "");
    const double catStart = ToolMs("cat", {empty}, TOOL_RUNS);
    const double wcStart = ToolMs("wc", {"-l", empty}, TOOL_RUNS);
    std::printf("\nloader against a memchr split of the same bytes; medians of %s runs on core %d of %ld (%s)\n",
                repeatsGiven ? "the given" : "21", cpu, sysconf(_SC_NPROCESSORS_ONLN), CpuModel().c_str());
    std::printf("cat and wc -l: medians of %d processes, less their start on an empty file "
                "(cat %.2f ms, wc -l %.2f ms); instructions: callgrind, one load over one split\n",
                TOOL_RUNS, catStart, wcStart);
    std::printf("%-16s %6s %8s %7s %8s %7s %6s %7s %8s %6s\n", "book", "MB", "load ms", "MB/s",
                "split ms", "MB/s", "ratio", "cat ms", "wc -l ms", "instr");
    const std::string callgrindOut = folder.Write("callgrind.out", "");
    for (const Book& book : books) {
        const double load = reporter.Ms("load/" + book.name), split = reporter.Ms("split/" + book.name);
        if (load == 0 || split == 0)
            continue;
        const double mb = double(book.bytes.size()) / 1e6;
        const double cat = ToolMs("cat", {book.path}, TOOL_RUNS) - catStart;
        const double wc = ToolMs("wc", {"-l", book.path}, TOOL_RUNS) - wcStart;
        const double splitInstructions = Instructions("split", book.path, callgrindOut);
        const double loadInstructions = Instructions("load", book.path, callgrindOut);
        char instructions[32] = "-";
        if (splitInstructions > 0 && loadInstructions > 0)
            std::snprintf(instructions, sizeof instructions, "%.2f", loadInstructions / splitInstructions);
        // A book read faster than a process starts leaves a floor within the start's own spread.
        std::printf("%-16s %6.2f %8.3f %7.0f %8.3f %7.0f %6.2f %7.3f %8.3f %6s\n", book.name.c_str(), mb,
                    load, mb / load * 1e3, split, mb / split * 1e3, load / split, std::max(cat, 0.0),
                    std::max(wc, 0.0), instructions);
    }
    // The UTF-8 book is turned into the Shift_JIS one as it is read: against the load of that.
    const double utf8 = reporter.Ms("load/typical_utf8"), shiftJis = reporter.Ms("load/typical_crlf");
    if (utf8 > 0 && shiftJis > 0)
        std::printf("typical_utf8, the typical_crlf book in UTF-8: %.3f ms, %.2f times its load in "
                    "Shift_JIS (goal: at most 3)\n", utf8, utf8 / shiftJis);
    benchmark::Shutdown();
    return 0;
}
