#!/usr/bin/env bash
# Makes the built game the handler of zarvo:// links for this user: a desktop entry in the user's
# applications folder (never the system's), made the default for the scheme when xdg-mime is there.
# Safe to run again; prints one line.
set -euo pipefail
program=${1:?usage: register-url-handler.sh PATH-OF-BREEZEWAY}
program=$(realpath -- "$program")
[ -x "$program" ] || { echo "register-url-handler: $program is not an executable" >&2; exit 1; }

data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
folder=$data_home/applications
entry_name=breezeway-url-handler.desktop
entry=$folder/$entry_name

# The Exec key's rules: a path with reserved characters is quoted, and inside the quotes ", `, $ and \
# are escaped; a literal % is written %%.
exec_path=${program//%/%%}
if [[ $exec_path =~ [^A-Za-z0-9_./+-] ]]; then
    exec_path=${exec_path//\\/\\\\\\\\}
    exec_path=${exec_path//\"/\\\\\"}
    exec_path=${exec_path//\`/\\\\\`}
    exec_path=${exec_path//\$/\\\\\$}
    exec_path="\"$exec_path\""
fi

wanted="[Desktop Entry]
Type=Application
Name=BreezeWay (zarvo:// links)
Comment=Hands zarvo:// links, such as a sign-in's answer, to the running game
Exec=$exec_path %u
Icon=breezeway
Terminal=false
NoDisplay=true
MimeType=x-scheme-handler/zarvo;"

mkdir -p -- "$folder"
if [ "$(cat -- "$entry" 2>/dev/null || true)" != "$wanted" ]; then
    printf '%s\n' "$wanted" > "$entry.tmp"
    mv -- "$entry.tmp" "$entry"
fi

notes=()
if command -v update-desktop-database > /dev/null; then
    update-desktop-database -q -- "$folder" || notes+=("update-desktop-database failed")
else
    notes+=("update-desktop-database not found, skipped")
fi
if command -v xdg-mime > /dev/null; then
    xdg-mime default "$entry_name" x-scheme-handler/zarvo || notes+=("xdg-mime default failed")
else
    notes+=("xdg-mime not found, not made the default")
fi

line="zarvo:// links open $program (desktop entry $entry)"
[ ${#notes[@]} -eq 0 ] || line="$line; $(IFS=';'; echo "${notes[*]}" | sed 's/;/; /g')"
echo "$line"
