// tests/unit/DialogTextsTest.cpp: the texts of the dialog's message boxes, byte for byte.
#include "dialog/logic/DialogTexts.h"
#include <gtest/gtest.h>

namespace {

TEST(DialogTexts, MissingBookNamesThePathAsGiven)
{
    // The leading space must survive: the path goes in untrimmed and unquoted, directly before the
    // message, which ends in the single-byte full stop 0xA1.
    EXPECT_EQ(MissingBookText(" missing.txt"),
              " missing.txt"
              "\x82\xaa\x8f\x8a\x92\xe8\x82\xcc\x88\xca\x92\x75\x82\xc9\x8c\xa9\x82\xc2\x82\xa9"
              "\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\xa1");  // が所定の位置に見つかりませんでした｡
    // EXPECT_STREQ compares the bytes up to the NUL; EXPECT_EQ on two C strings would compare
    // their addresses.
    EXPECT_STREQ(PLUGIN_ERROR_CAPTION,
                 "\x83\x76\x83\x89\x83\x4f\x83\x43\x83\x93\x83\x47\x83\x89\x81\x5b");  // プラグインエラー
}

TEST(DialogTexts, TooLargeBookNamesThePath)
{
    EXPECT_EQ(TooLargeBookText("C:\\big.txt"),
              "C:\\big.txt"
              "\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xde\x82\xbd\x82\xdf\x82\xcc\x83\x81\x83\x82\x83\x8a"
              "\x81\x5b\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\xa1");  // を読み込むためのメモリーが足りませんでした｡
}

TEST(DialogTexts, NotFoundQuotesTheSearchText)
{
    // Unlike the path above, the search text stands between ASCII double quotes.
    EXPECT_EQ(NotFoundText("abc"),
              "\"abc\"\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\xa1");  // "abc"が見つかりません｡
    EXPECT_STREQ(SEARCH_CAPTION,
                 "\x91\x97\x90\x4d\x83\x41\x83\x68\x83\x8c\x83\x58\x91\x49\x91\xf0");  // 送信アドレス選択
}

} // namespace
