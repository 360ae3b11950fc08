#!/usr/bin/env bash
# tests/wine/screenshot/check-screenshot.sh BUILD OUT: takes the screenshot of the dialog as
# `./build.sh run` does (tools/run-host.sh, headless) with the host and plug-in of BUILD, into
# the folder OUT, and checks that every control of the dialog is in the picture: each one's
# own area holds some pixel other than the dialog's background. A control's own area is its
# rectangle less those of the other controls in the picture, bar the windows it lies in: a
# button that reaches over the tab control must show above the tab, the recipient list
# inside the tab control must show within the tab's face.
set -uo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
build=$1
out=$2
mkdir -p "$out"
picture=$out/screenshot.png
report=$out/report.txt
if ! TOLVAR_BUILD=$build "$top/tools/run-host.sh" --screenshot "$picture" \
        "$top/tests/fixtures/sample_mailbox" >"$report" 2>&1; then
    cat "$report"
    echo "check-screenshot: run-host took no screenshot" >&2
    exit 1
fi

# The report's picture lines: "screenshot client: X,Y WxH" and
# "screenshot ID: X,Y WxH in=window|PARENT_ID", a control's children after it.
ids=() xs=() ys=() ws=() hs=() parents=()
client=
while read -r _ what place size within; do
    if [ "$what" = client: ]; then
        client=$place
        continue
    fi
    id=${what%:}
    parent=-1
    if [ "${within#in=}" != window ]; then
        for ((j = ${#ids[@]} - 1; j >= 0; --j)); do
            if [ "${ids[j]}" = "${within#in=}" ]; then parent=$j; break; fi
        done
    fi
    ids+=("$id") xs+=("${place%,*}") ys+=("${place#*,}") ws+=("${size%x*}") hs+=("${size#*x}")
    parents+=("$parent")
done < <(grep -E '^screenshot (client|[0-9]+): ' "$report")
if [ -z "$client" ]; then
    cat "$report"
    echo "check-screenshot: the report shows no dialog in the picture" >&2
    exit 1
fi

failed=0
# Every control of the template: the IDC_ numbers of res/resource.h, OK (1) and Cancel (2).
for id in 1 2 $(sed -n 's/^#define IDC_[A-Z0-9_]*[ \t]*\([0-9]*\).*/\1/p' "$top/res/resource.h"); do
    case " ${ids[*]} " in
    *" $id "*) ;;
    *) echo "check-screenshot: control $id is not in the picture"; failed=1 ;;
    esac
done

# The background: the client area's top left corner, where no control lies.
background=$(convert "$picture" -alpha off -depth 8 -format "%[hex:p{$((${client%,*} + 1)),$((${client#*,} + 1))}]" info:)
is_ancestor() {  # is_ancestor A I: control A is a window that control I lies in
    local i=$2
    while [ "${parents[i]}" -ge 0 ]; do
        i=${parents[i]}
        [ "$i" -eq "$1" ] && return 0
    done
    return 1
}
for ((i = 0; i < ${#ids[@]}; ++i)); do
    cover=()
    for ((j = 0; j < ${#ids[@]}; ++j)); do
        [ "$j" -eq "$i" ] && continue
        is_ancestor "$j" "$i" && continue
        cover+=(-draw "rectangle ${xs[j]},${ys[j]} $((xs[j] + ws[j] - 1)),$((ys[j] + hs[j] - 1))")
    done
    others=$(convert "$picture" -fill "#$background" "${cover[@]}" \
        -crop "${ws[i]}x${hs[i]}+${xs[i]}+${ys[i]}" +repage -alpha off -depth 8 \
        -format %c histogram:info:- | grep -vic "#$background ")
    if [ "$others" -eq 0 ]; then
        echo "check-screenshot: control ${ids[i]} at ${xs[i]},${ys[i]} ${ws[i]}x${hs[i]} shows only the background #$background"
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    cat "$report"
    echo "check-screenshot: the picture is $picture"
    exit 1
fi
echo "check-screenshot: ${#ids[@]} controls painted in $picture"
