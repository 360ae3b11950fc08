#!/usr/bin/env bash
# tools/wine-run.sh: runs a Windows program under Wine as the tests need it: code page 932,
# a private 32-bit prefix, quiet Wine, and the program's exit code passed through.
# Needs an X display (the test command runs everything under xvfb-run).
set -u
export LC_ALL=ja_JP.UTF-8
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
fi
# The dialogs ask for the Japanese system fonts by name; the IPA fonts stand in for them.
# Wine's own fonts (fonts-wine), Marlett among them, which draws the caption buttons' glyphs,
# lie in a folder that this Wine build does not search: the font path names it.
# Once per prefix: the marker tells a prefix that has these settings (a new marker name when
# they change, so that older prefixes get them too).
if [ ! -f "$WINEPREFIX/tolvar-fonts-2" ]; then
    fonts='HKCU\Software\Wine\Fonts'
    wine reg add "$fonts\Replacements" /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic' /f >/dev/null 2>&1
    wine reg add "$fonts\Replacements" /v 'ＭＳ ゴシック' /d 'IPAGothic' /f >/dev/null 2>&1
    wine reg add "$fonts\Replacements" /v 'MS UI Gothic' /d 'IPAPGothic' /f >/dev/null 2>&1
    wine reg add "$fonts" /v Path /d 'Z:\usr\share\wine\fonts' /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/tolvar-fonts-2"
fi
exec wine "$@"
