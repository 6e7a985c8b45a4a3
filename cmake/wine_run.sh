#!/bin/sh
# Runs a Windows program under Wine, as the tests and the sample board do.
# Now and then Wine's 64-bit loader finds the fixed address of its shared
# user data taken (status c0000018) and ends with status 1 before the
# program starts; such a start is made again, up to three times. The
# loader's own error is the only one kept from Wine's messages.
#   wine_run.sh PROGRAM.exe [ARGUMENT...]
export WINEDEBUG=-all,err+virtual
said=$(mktemp)
trap 'rm -f "$said"' EXIT
for try in 1 2 3; do
  wine "$@" 2>"$said"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "failed to map the shared user data" "$said"; then
    grep -v -e "^err:virtual" -e "wine32 is missing" -e "multiarch needs" -e 'execute "dpkg' -e "apt-get install wine32" "$said" >&2
    exit "$status"
  fi
done
cat "$said" >&2
exit "$status"
