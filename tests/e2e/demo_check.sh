#!/usr/bin/env bash
# The demo without a display: it names the folder of its screenshots, writes the login view there,
# a second start says that the running one took its arguments over, and stopping the demo stops
# the local back-end too. Arguments: the source folder and the build folder.
set -euo pipefail
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="$work/shots"
out="$work/out.txt"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DEMO_SKIP_BUILD=1 BUILD_DIR="$build" \
  KELVORAN_SCREENSHOT_DIR="$shots" "$root/scripts/demo" >"$out" 2>&1 &
demo=$!
login=
for _ in $(seq 300); do
  login=$(ls "$shots"/*-LoginView.png 2>/dev/null | head -n 1 || true)
  [ -n "$login" ] && break
  kill -0 "$demo" 2>/dev/null || break
  sleep 0.1
done
# A second start while it runs hands its arguments over, says so, and ends well.
second= second_rc=none refused= refused_rc=none
if [ -n "$login" ]; then
  second=$(QT_QPA_PLATFORM=offscreen KELVORAN_CONFIG_SERVER_URL=http://127.0.0.1:9/elders/ \
    timeout 10 "$build/src/app/kelvoran" kelvoran://home 2>/dev/null) && second_rc=0 || second_rc=$?
  # One whose arguments cannot be handed over (a NUL) says so and ends with an error.
  refused=$(QT_QPA_PLATFORM=offscreen timeout 10 "$build/src/app/kelvoran" 'kelvoran://login?x=%00' 2>&1 >/dev/null) \
    && refused_rc=0 || refused_rc=$?
fi
port=$(sed -n 's|.*local back-end on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$out" | head -n 1)
kill -TERM "$demo" 2>/dev/null || true
wait "$demo" 2>/dev/null || true
cat "$out"

fail() { echo "demo check: $*" >&2; exit 1; }
[ -n "$login" ] || fail "no screenshot of the login view in $shots"
[ "$(head -c 8 "$login" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$login is no PNG"
grep -q "screenshot of it is written to $shots" "$out" || fail "the screenshot folder was not named"
grep -q "Ctrl+C stops the application and the local back-end" "$out" || fail "how to stop it was not said"
[ -n "$port" ] || fail "the back-end's address was not printed"
[ "$second_rc" = 0 ] || fail "a second start ended with $second_rc"
echo "$second" | grep -q "the running application took the arguments over" || fail "a second start said: $second"
[ "${refused_rc:-0}" != 0 ] || fail "a second start with a NUL in its arguments ended well"
echo "${refused:-}" | grep -q "cannot be handed to it" || fail "a refused second start said: ${refused:-}"
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "demo check: ok ($login)"; exit 0; }
  sleep 0.1
done
fail "the local back-end still answers on port $port after the demo stopped"
