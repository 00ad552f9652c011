# Sourced by the cross-build scripts: fetches a Debian source package through
# apt with a private state folder. Its deb-src entries are derived from this
# machine's own Debian sources, so no system file is changed and no archive
# address is written by us.
#   fetch_debian_source PACKAGE WORK_FOLDER   (unpacks PACKAGE-* into WORK_FOLDER)
fetch_debian_source() {
    local package=$1 work=$2 file
    mkdir -p "$work"/apt/{sources,lists/partial,cache/archives/partial}
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed -E 's/^Types:.*$/Types: deb-src/' "$file" >"$work/apt/sources/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -nE 's/^deb[[:space:]]+/deb-src /p' "$file" >"$work/apt/sources/derived-$(basename "$file")"
    done
    local apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/apt/sources"
        -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
        -o "APT::Sandbox::User=$(id -un)")
    echo "== fetching the $package source package"
    apt-get "${apt_options[@]}" update -qq
    (cd "$work" && apt-get "${apt_options[@]}" source -qq "$package" >/dev/null 2>&1) && return 0
    # The newest version may be missing from a mirror (a security update, say):
    # try each version the lists name, newest first.
    local version
    for version in $(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
        echo "== trying $package $version"
        (cd "$work" && apt-get "${apt_options[@]}" source -qq "$package=$version" >/dev/null 2>&1) && return 0
    done
    echo "no source of $package could be fetched" >&2
    return 1
}
