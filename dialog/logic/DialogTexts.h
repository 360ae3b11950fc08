// dialog/logic/DialogTexts.h: the texts of the dialog's message boxes, Shift_JIS bytes.
#pragma once
#include <string>

// "プラグインエラー": the caption of every error box, the plug-in's start-up error included.
extern const char PLUGIN_ERROR_CAPTION[];
// "送信アドレス選択": the caption of the search's box, the dialog's own title.
extern const char SEARCH_CAPTION[];

// A book that cannot be opened: the path as it was to be opened (for the standard book with
// its doubled separator), then "が所定の位置に見つかりませんでした｡" (half-width full stop).
std::string MissingBookText(const std::string& path);

// A book for which the process has no range of memory as large: the path as for a missing
// book, then "を読み込むためのメモリーが足りませんでした｡".
std::string TooLargeBookText(const std::string& path);

// A search that ran out of matches: '"' text '"', then "が見つかりません｡".
std::string NotFoundText(const std::string& searchText);
