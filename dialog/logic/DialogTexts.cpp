// dialog/logic/DialogTexts.cpp: the message box texts.
#include "dialog/logic/DialogTexts.h"

namespace {

// Spelled as hex escapes, the bytes stay Shift_JIS whatever encoding the compiler assumes for the
// source.
const char MISSING_BOOK_SUFFIX[] =
    "\x82\xaa\x8f\x8a\x92\xe8\x82\xcc\x88\xca\x92\x75\x82\xc9\x8c\xa9\x82\xc2\x82\xa9\x82\xe8"
    "\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\xa1";  // が所定の位置に見つかりませんでした｡
const char NOT_FOUND_SUFFIX[] =
    "\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\xa1";  // が見つかりません｡

} // namespace

// A const at namespace scope is internal by default; the header's extern declarations give both
// captions external linkage.
const char PLUGIN_ERROR_CAPTION[] =
    "\x83\x76\x83\x89\x83\x4f\x83\x43\x83\x93\x83\x47\x83\x89\x81\x5b";  // プラグインエラー
const char SEARCH_CAPTION[] =
    "\x91\x97\x90\x4d\x83\x41\x83\x68\x83\x8c\x83\x58\x91\x49\x91\xf0";  // 送信アドレス選択

std::string MissingBookText(const std::string& path)
{
    return path + MISSING_BOOK_SUFFIX;
}

std::string NotFoundText(const std::string& searchText)
{
    // The text goes in unescaped, and an empty one leaves just the two quotes before the suffix.
    return '"' + searchText + '"' + NOT_FOUND_SUFFIX;
}
