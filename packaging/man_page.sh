#!/bin/sh
# Makes the man page from the program's --help: its "Usage:" and "or:" lines
# make the synopsis and "Files:" the FILES section; help2man takes the other
# headings for subsections of OPTIONS, so the keys and the exit status are
# raised to sections of their own. SOURCE_DATE_EPOCH, when set, dates it.
#   packaging/man_page.sh HELP2MAN PROGRAM OUT
set -eu
help2man=$1
program=$2
out=$3
"$help2man" --section=1 --no-info --no-discard-stderr \
    --name="see how OpenGL's texture environment modes combine two texture units" \
    "$program" >"$out.new"
sed -i -e 's/^\.SS "Keys in the window:"$/.SH KEYS/' -e 's/^\.SS "Exit status:"$/.SH "EXIT STATUS"/' "$out.new"
for section in SYNOPSIS KEYS '"EXIT STATUS"' FILES; do
    grep -qx "\.SH $section" "$out.new" || { echo "the man page has no $section section" >&2; rm -f "$out.new"; exit 1; }
done
mv "$out.new" "$out"
