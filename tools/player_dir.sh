# The player's own game folder, shared by tools/play.sh and tools/settings.sh (which use the
# game folder of a build) and by the installed vantle-play and vantle-settings (which use the
# installed one). It lives outside the game's content: $XDG_DATA_HOME/vantle, by default
# ~/.local/share/vantle.
game_dir=${XDG_DATA_HOME:-$HOME/.local/share}/vantle

# prepare_game_dir SHIPPED: makes $game_dir ready for the complete game folder SHIPPED. What the
# player owns is copied once and never overwritten: save/ (settings, key bindings, best scores)
# and webnook.yml. Everything else is a link into SHIPPED, so that a rebuilt or upgraded game is
# what the next play uses.
prepare_game_dir() {
  local shipped=$1 f name
  mkdir -p "$game_dir/save"
  for f in "$shipped"/save/*; do
    name=$(basename "$f")
    case "$name" in
      *.html|*.css) ln -sfn "$f" "$game_dir/save/$name" ;;
      *) [ -e "$game_dir/save/$name" ] || cp "$f" "$game_dir/save/$name" ;;
    esac
  done
  for f in "$shipped"/*; do
    name=$(basename "$f")
    case "$name" in
      save) ;;
      webnook.yml) [ -e "$game_dir/$name" ] || cp "$f" "$game_dir/$name" ;;
      *)
        if [ -d "$game_dir/$name" ] && [ ! -L "$game_dir/$name" ]; then
          echo "$game_dir/$name is a folder of its own; move it away to use the shipped one" >&2
        else
          ln -sfn "$f" "$game_dir/$name"
        fi ;;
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
