#!/bin/sh
# Makes the C library's locales named (fr_FR.UTF-8 ...) when missing, then
# checks that each one is really there: a missing locale falls back to "C" in
# silence, and a suite run under it would prove nothing.
#   tools/locales.sh LOCALE...
set -eu
sh "$(dirname "$0")/paquets.sh" locales
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
for l in "$@"; do
  nom=${l%%.*}
  if [ -z "$(LC_ALL=$l locale 2>&1 >/dev/null)" ] && locale -a | grep -qix "$nom.utf-\?8"; then
    continue
  fi
  $sudo localedef -i "$nom" -f UTF-8 "$l"
  if [ -n "$(LC_ALL=$l locale 2>&1 >/dev/null)" ]; then
    echo "tools/locales.sh: the locale $l could not be made" >&2
    exit 1
  fi
done
