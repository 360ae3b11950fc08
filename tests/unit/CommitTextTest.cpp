// tests/unit/CommitTextTest.cpp: the text OK writes into the To and Cc fields.
#include "dialog/logic/CommitText.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct CommitCase
{
    const char* name;
    std::string field;
    std::vector<std::string> addresses;
    std::string result;
};
void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.name; }

// A field read through a 255-byte buffer came back as its first 254 bytes.
const std::string LONG_FIELD = std::string(300, 'x') + "@example.jp";
const std::string LONG_ADDRESS = std::string(600, 'y') + "@example.jp";

const CommitCase COMMIT_CASES[] = {
    {"EmptyFieldNoAddresses", "", {}, ""},
    {"FieldKeptWithoutAddresses", "X", {}, "X"},
    {"EmptyFieldOneAddress", "", {"Y"}, "Y"},
    {"FieldThenTwoAddresses", "X", {"Y", "Z"}, "X,Y,Z"},
    {"FieldEndingWithACommaIsNotTrimmed", "X,", {"Y"}, "X,,Y"},
    {"SameAddressTwice", "", {"Y", "Y"}, "Y,Y"},
    {"FieldLongerThan254Bytes", LONG_FIELD, {"Y"}, LONG_FIELD + ",Y"},
    {"LongAddress", "X", {LONG_ADDRESS}, "X," + LONG_ADDRESS},
    {"ShiftJisAddress", "\x83\x41@a.jp", {"\x95\x5c@b.jp"}, "\x83\x41@a.jp,\x95\x5c@b.jp"},  // ア, 表
    // An empty address still takes its place between commas.
    {"EmptyAddresses", "", {"", "Y"}, ",Y"},
    // A control holds a text up to its first NUL, and OK writes what the rows show.
    {"AddressWithNulIsWrittenAsShown", "X", {std::string("Y\0Z", 3), "W"}, "X,Y,W"},
};

class AppendAddressesTest : public ::testing::TestWithParam<CommitCase> {};

TEST_P(AppendAddressesTest, FieldText)
{
    const CommitCase& c = GetParam();
    EntryStore entries;
    std::vector<std::size_t> rows;
    for (const std::string& address : c.addresses) {
        rows.push_back(entries.size());
        entries.Add("Name of " + std::to_string(rows.size()), address, nullptr);
    }
    RecipientList recipients(entries);
    ASSERT_EQ(recipients.Add(rows), rows.size());
    std::string result = AppendAddresses(c.field, recipients);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(result.find("Name of"), std::string::npos);   // only addresses are written
}
INSTANTIATE_TEST_SUITE_P(Commit, AppendAddressesTest, ::testing::ValuesIn(COMMIT_CASES),
                         [](const ::testing::TestParamInfo<CommitCase>& info) { return info.param.name; });

} // namespace
