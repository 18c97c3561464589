# The player's own game folder, shared by tools/play.sh and tools/settings.sh (which use the
# game folder of a build) and by the installed vantle-play and vantle-settings (which use the
# installed one). It lives outside the game's content: $XDG_DATA_HOME/vantle, by default
# ~/.local/share/vantle.
game_dir=${XDG_DATA_HOME:-$HOME/.local/share}/vantle

# player_owns NAME: true for the files of the game folder that are the player's own, by their
# path in the folder: webnook.yml and everything in save/ but the pages and their styles. The
# game writes in save/ too (score.rc, replays/).
player_owns() {
  case "$1" in
    webnook.yml) return 0 ;;
    save/*.html|save/*.css) return 1 ;;
    save/*) return 0 ;;
    *) return 1 ;;
  esac
}

# copy_once SOURCE TARGET: copies the file SOURCE to TARGET unless TARGET exists. The copy gets
# its final name only when complete, so an interrupted run leaves no half-written file that the
# next run would take for the player's.
copy_once() {
  [ -e "$2" ] && return 0
  cp "$1" "$2.partial"
  mv -f "$2.partial" "$2"
}

# link_to SOURCE TARGET: makes TARGET a link to SOURCE, unless TARGET is a folder of the
# player's own.
link_to() {
  if [ -d "$2" ] && [ ! -L "$2" ]; then
    echo "$2 is a folder of its own; move it away to use the shipped one" >&2
  else
    ln -sfn "$1" "$2"
  fi
}

# prepare_game_dir CONTENT [DEFAULTS]: makes $game_dir ready for the complete game folder
# CONTENT. The player's own files (player_owns) are copied once from DEFAULTS, a folder laid out
# like CONTENT that holds them as shipped (CONTENT itself when not given), and never overwritten.
# The rest of CONTENT is linked, so that a rebuilt or upgraded game is what the next play uses;
# what a play there leaves (its log out.txt, the game's own files in save/) is not the shipped
# content and is never taken over. A run interrupted half-way is finished by the next one.
prepare_game_dir() {
  local content=$1 defaults=${2:-$1} f name
  mkdir -p "$game_dir/save"
  # The game's log is written in the player's folder, never through a link into the content,
  # as an earlier version of this script made it.
  [ ! -L "$game_dir/out.txt" ] || rm -f "$game_dir/out.txt"
  for f in "$defaults"/webnook.yml "$defaults"/save/*; do
    name=${f#"$defaults"/}
    if [ -f "$f" ] && player_owns "$name"; then
      copy_once "$f" "$game_dir/$name"
    fi
  done
  for f in "$content"/* "$content"/save/*; do
    name=${f#"$content"/}
    case "$name" in
      save|out.txt) ;;
      *) [ ! -e "$f" ] || player_owns "$name" || link_to "$f" "$game_dir/$name" ;;
    esac
  done
}

# print_settings_address: prints where the settings server started in $game_dir answers, from
# the port in its webnook.yml.
print_settings_address() {
  local port
  port=$(sed -n 's/^Port:[[:space:]]*"\{0,1\}\([0-9]*\).*/\1/p' "$game_dir/webnook.yml" | head -n 1)
  echo "vantle settings: http://localhost:${port}/"
}
