# Locales for Wine programs: Wine takes its system and user locale from
# LC_ALL, but only when glibc knows that locale. Sourced by env.sh and by
# scripts started under it (needs OMBRELIX_WINE_DIR).
#   ombrelix_wine_locale LOCALE              makes LOCALE usable; sets
#                                            ombrelix_locpath (empty when the
#                                            system has the locale)
#   ombrelix_wine_with_locale LOCALE CMD...  runs CMD under it

ombrelix_wine_locale() {
  local name=$1
  local wanted
  wanted=$(echo "$name" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
  ombrelix_locpath=
  if [ "$wanted" = c ] || [ "$wanted" = posix ] ||
    locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qx "$wanted"; then
    return 0
  fi
  # Compiled into the build tree: no root needed, glibc finds it by LOCPATH.
  local dir=$OMBRELIX_WINE_DIR/locales
  if [ ! -f "$dir/$name/LC_CTYPE" ]; then
    mkdir -p "$dir"
    local source=${name%%.*}
    local charset=${name#*.}
    [ "$charset" = "$name" ] && charset=ISO-8859-1
    (
      flock 9
      [ -f "$dir/$name/LC_CTYPE" ] || localedef -i "$source" -f "$charset" "$dir/$name" \
        >/dev/null 2>&1 </dev/null || true
    ) 9>"$dir/.lock"
    if [ ! -f "$dir/$name/LC_CTYPE" ]; then
      echo "wine env: cannot make the locale $name" >&2
      return 1
    fi
  fi
  ombrelix_locpath=$dir
}

ombrelix_wine_with_locale() {
  local name=$1
  shift
  ombrelix_wine_locale "$name" || return 1
  if [ -n "$ombrelix_locpath" ]; then
    LOCPATH=$ombrelix_locpath LC_ALL=$name LANG=$name "$@"
  else
    LC_ALL=$name LANG=$name "$@"
  fi
}
