#!/bin/sh
# Draws the gallery of screens with orv-print: one PNG for each view and
# window, in both orientations and in black and white, and two HTML pages, all
# on 3 October 2024 (Rosh HaShanah 5785 falls in that week), and writes
# doc/gallery.md, which shows them with the command behind each one.
#
# Usage: doc/gallery/make_gallery.sh [ORV_PRINT]
# ORV_PRINT defaults to $ORV_BINARY_DIR/print/orv-print, else build/print/orv-print.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
print=${1:-${ORV_BINARY_DIR:-$here/../../build}/print/orv-print}
date=2024-10-03
page=$here/../gallery.md
list=$(mktemp)
pages=$(mktemp)
trap 'rm -f "$list" "$pages"' EXIT

# shot FILE "KEYS" "SWITCHES" "what the screen shows"
shot() {
    file=$1 keys=$2 switches=$3 what=$4
    # shellcheck disable=SC2086 # the switches are separate words
    "$print" --date "$date" --keys "$keys" --format png --output "$here/$file" -- $switches
    command="orv-print --date $date"
    [ -n "$keys" ] && command="$command --keys \"$keys\""
    command="$command --format png --output $file"
    [ -n "$switches" ] && command="$command -- $switches"
    printf '%s\t%s\t%s\n' "$file" "$what" "$command" >>"$list"
}

shot civil-month.png "" "" \
    "The civil-month view of October 2024 with today's cell and the festival labels of Tishre."
shot hebrew-month.png "F3 5 7 8 5 Enter" "" \
    "The Hebrew-month view: Tishre 5785 with its civil dates, after the year was entered with F3."
shot menu.png "F1 Down Down" "" \
    "The menu (F1) with its third item current."
shot year-dialog.png "F3 5 7 8" "" \
    "The Hebrew-year dialog (F3) part-way through an entry, the cursor after the digits."
shot holidays.png "F4" "" \
    "The holidays window (F4) of the civil-month view: Tu B'Shvat 2024 to Hanukkah."
shot holidays-hebrew-month.png "F3 5 7 8 5 Enter F4" "" \
    "The holidays window of the Hebrew-month view: the festivals and fasts of 5785."
shot statistics.png "F5" "" \
    "The statistics window (F5): the molad of every month of 5784, its type and length."
shot readings.png "F6" "" \
    "The weekly-readings window (F6): six Sabbaths from the first Saturday of the month shown."
shot notice.png "F7" "" \
    "The notice that the bar-mitzva calculation is not implemented (F7)."

shot civil-month-lh.png "" "-lh" \
    "The civil-month view in Hebrew orientation: the week runs from right to left, in the loaded Hebrew font."
shot hebrew-month-lh.png "F3 5 7 8 5 Enter" "-lh" \
    "The Hebrew-month view of Tishre 5785 in Hebrew orientation."
shot menu-lh.png "F1 Down Down" "-lh" \
    "The menu in Hebrew orientation."
shot year-dialog-lh.png "F2 1 9 4" "-lh" \
    "The civil-year dialog (F2) in Hebrew orientation, part-way through an entry."
shot holidays-lh.png "F4" "-lh" \
    "The holidays window in Hebrew orientation, festival names in Hebrew letters."
shot statistics-lh.png "F5" "-lh" \
    "The statistics window in Hebrew orientation."
shot readings-lh.png "F6" "-lh" \
    "The weekly-readings window in Hebrew orientation."
shot notice-lh.png "F7" "-lh" \
    "The not-implemented notice in Hebrew orientation."

shot civil-month-b.png "" "-b" \
    "The civil-month view with the black-and-white attributes (-b)."
shot menu-b.png "F1 Down Down" "-b" \
    "The menu in black and white."
shot holidays-b.png "F4" "-b" \
    "The holidays window in black and white."
shot readings-lh-b.png "F6" "-lh -b" \
    "The weekly-readings window in Hebrew orientation and black and white."

# html_page FILE "KEYS" "SWITCHES" "what the page shows"
html_page() {
    file=$1 keys=$2 switches=$3 what=$4
    # shellcheck disable=SC2086 # the switches are separate words
    "$print" --date "$date" --keys "$keys" --format html --output "$here/$file" -- $switches
    command="orv-print --date $date"
    [ -n "$keys" ] && command="$command --keys \"$keys\""
    command="$command --format html --output $file"
    [ -n "$switches" ] && command="$command -- $switches"
    printf '%s\t%s\t%s\n' "$file" "$what" "$command" >>"$pages"
}

html_page readings-lh.html "F6" "-lh" \
    "The weekly-readings window in Hebrew orientation, as a page."
html_page holidays.html "F4" "" \
    "The holidays window, as a page."

{
    echo "# Gallery"
    echo
    echo "Screens of the calendar as an EGA shows them, each drawn by \`orv-print\` from"
    echo "the command under it (run from \`doc/gallery/\`), all on 3 October 2024."
    echo "\`doc/gallery/make_gallery.sh\` draws them all again and rewrites this page."
    while IFS="$(printf '\t')" read -r file what command; do
        echo
        echo "$what"
        echo
        echo "![$file](gallery/$file)"
        echo
        echo "    $command"
    done <"$list"
    echo
    echo "## As HTML pages"
    echo
    echo "The same screens as pages to open in a browser (download the file, or open"
    echo "it from a checkout): the screen stays text, which can be selected and copied,"
    echo "drawn in the program's own 8 x 14 glyphs embedded in the page, so every cell"
    echo "is 8 x 14 pixels and the page looks as the PNG does in any browser."
    while IFS="$(printf '\t')" read -r file what command; do
        echo
        echo "[$file](gallery/$file): $what"
        echo
        echo "    $command"
    done <"$pages"
} >"$page"
