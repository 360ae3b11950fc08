// plugin/PluginTexts.h: the plug-in's own user-visible texts, Shift_JIS bytes. The error
// boxes' caption is the dialog's PLUGIN_ERROR_CAPTION (dialog/logic/DialogTexts.h).
#pragma once

#include "TolvarVersion.h"

// PLGGetPlugName's result and the %s of the start-up error: "Tolvar Ver" and the project's
// version.
#define PLUGIN_NAME "Tolvar Ver" TOLVAR_VERSION_TEXT

// The version box's first line. The build mark after the version is fixed text of the box,
// the same in every release.
#define PLUGIN_VERSION_LINE PLUGIN_NAME " (Build:2010/03/07)"

// The version box's second line (after a lone LF).
#define PLUGIN_DESCRIPTION_LINE \
    "\x83\x41\x83h\x83\x8c\x83X\x92\xa0\x82\xa9\x82\xe7\x88\xb6\x90\xe6\x82\xf0\x91I\x82\xf1" \
    "\x82\xc5 To \x82\xc6 Cc \x82\xc9\x93\xfc\x97\xcd\x82\xb5\x82\xdc\x82\xb7"
    // アドレス帳から宛先を選んで To と Cc に入力します

#define PLUGIN_VERSION_CAPTION \
    "Tolvar\x83v\x83\x89\x83O\x83\x43\x83\x93\x8f\xee\x95\xf1"  // Tolvarプラグイン情報

// wsprintfA format; %s is PLUGIN_NAME.
#define PLUGIN_STARTUP_ERROR_FORMAT \
    "\x83v\x83\x89\x83O\x83\x43\x83\x93\x81u%s\x81v\x82\xc5\x83G\x83\x89\x81[\x82\xaa\x94\xad" \
    "\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\r\n"                                      \
    "Tamsel32\x82\xc6\x83v\x83\x89\x83O\x83\x43\x83\x93\x82\xcc\x83o\x81[\x83W\x83\x87\x83\x93" \
    "\x82\xf0\x8am\x94\x46\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2"
    // プラグイン「%s」でエラーが発生しました。\r\n
    // Tamsel32とプラグインのバージョンを確認してください

// The menu command the plug-in adds to the host's menus.
#define PLUGIN_MENU_TEXT \
    "\x91\x97\x90M\x83\x41\x83h\x83\x8c\x83X\x91I\x91\xf0(&S)..."  // 送信アドレス選択(&S)...

// A dialog that failed part way and closed: "送信アドレス選択でエラーが発生したため、
// ダイアログを閉じました。宛先は変更していません。"
#define PLUGIN_DIALOG_FAILED_TEXT \
    "\x91\x97\x90M\x83\x41\x83h\x83\x8c\x83X\x91I\x91\xf0\x82\xc5\x83G\x83\x89\x81[\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xbd\x82\xbd\x82\xdf\x81\x41\x83_\x83\x43\x83\x41" \
    "\x83\x8d\x83O\x82\xf0\x95\xc2\x82\xb6\x82\xdc\x82\xb5\x82\xbd\x81\x42\x88\xb6\x90\xe6\x82\xcd\x95\xcf\x8dX\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42"
