#!/bin/sh
# The online table's Debian package: its control data, lintian's verdict,
# its files unpacked into a scratch root, the service unit checked by
# systemd-analyze (with its sandbox's exposure score printed), and the
# server started from the scratch root as the unit starts it: its user, its
# config file (with the paths moved into the scratch root), its working
# folder and umask. A ride is sent to it and listed; its health, its metrics
# (read by Prometheus' parser from python3-prometheus-client) and its JSON
# log are checked; SIGTERM ends it with 0.
#   server_package_test.sh DEB SOURCE_DIR
set -e
deb="$(realpath "$1")"
source="$(realpath "$2")"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -z "$server_pid" ] || kill -9 "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

echo "== control"
dpkg-deb --field "$deb" Package Version Architecture Depends
[ "$(dpkg-deb --field "$deb" Package)" = die-zepo-server ] || fail "the package is not die-zepo-server"
dpkg-deb --field "$deb" Depends | grep -q libpq5 || fail "no dependency on libpq5"
dpkg-deb --field "$deb" Depends | grep -q adduser || fail "no dependency on adduser"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q '^./conffiles$' || fail "no conffiles"

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports errors or warnings"

echo "== files"
root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/lib/die-zepo-server/die-zepo-server usr/lib/die-zepo-server/die-zepo-verify \
         usr/lib/die-zepo-server/DATA/BLOCKS.PIC usr/sbin/die-zepo-server \
         usr/share/die-zepo-server/web/index.html usr/share/die-zepo-server/web/service-worker.js \
         lib/systemd/system/die-zepo-server.service etc/die-zepo-server/die-zepo-server.conf \
         usr/share/man/man8/die-zepo-server.8.gz usr/share/doc/die-zepo-server/copyright \
         usr/share/doc/die-zepo-server/examples/nginx-site.conf; do
  [ -e "$root/$f" ] || fail "not in the package: $f"
done
[ "$(readlink "$root/usr/sbin/die-zepo-server")" = ../lib/die-zepo-server/die-zepo-server ] ||
  fail "/usr/sbin/die-zepo-server is no link to the server"

echo "== systemd-analyze"
unit="$root/lib/systemd/system/die-zepo-server.service"
# verify wants the programs the unit names, which the scratch root has, and
# the targets every Debian system has, which it takes from this one.
for target in /lib/systemd/system/*.target /lib/systemd/system/*.slice; do
  [ -e "$root$target" ] || cp "$target" "$root/lib/systemd/system/"
done
systemd-analyze verify --man=no --root="$root" /lib/systemd/system/die-zepo-server.service ||
  fail "systemd-analyze verify finds fault with the unit"
systemd-analyze security --offline=yes --root="$root" \
  /lib/systemd/system/die-zepo-server.service > "$work/security.txt" 2>&1 || true
tail -n 1 "$work/security.txt"
grep -q "Overall exposure level" "$work/security.txt" || fail "systemd-analyze security gave no score"
grep "✗" "$work/security.txt" || true

echo "== run as the unit does"
unit_value() { sed -n "s/^$1=//p" "$unit" | head -n 1; }
exec_start="$(unit_value ExecStart)"
user="$(unit_value User)"
[ "$user" = _die-zepo-server ] || fail "the unit runs as '$user'"
for setting in NoNewPrivileges=yes PrivateTmp=yes ProtectSystem=strict StateDirectory=die-zepo-server; do
  grep -q "^$setting\$" "$unit" || fail "the unit lacks $setting"
done
config="$(echo "$exec_start" | sed -n 's/.*--config \([^ ]*\).*/\1/p')"
[ -f "$root$config" ] || fail "the unit's config file $config is not in the package"
state="$root/var/lib/die-zepo-server"
mkdir -p "$state" "$work/tmp"
# The service's paths, moved into the scratch root; the port any free one.
sed -e "s|/var/lib/die-zepo-server|$state|; s|/usr/share/die-zepo-server|$root/usr/share/die-zepo-server|" \
    -e "s|^port = .*|port = 0|" "$root$config" > "$work/server.conf"
program="$root$(echo "$exec_start" | cut -d' ' -f1)"
run_as=""
if [ "$(id -u)" -eq 0 ]; then
  # The unit's own user does not exist here; nobody stands in for it.
  chown -R nobody "$state" "$work/tmp"
  chmod 755 "$work"
  run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups --no-new-privs"
fi
(cd "$state" && umask 077 && TMPDIR="$work/tmp" exec $run_as "$program" --config "$work/server.conf") \
  > "$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 600); do
  port="$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.log" | head -n 1)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; fail "the server ended at its start"; }
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log"; fail "the server does not listen"; }
base="http://127.0.0.1:$port"
curl -fsS -o "$work/page.html" "$base/"
grep -q '<html' "$work/page.html" || fail "the page is not served"
build="$(curl -fsS "$base/api/build")"
line="# build $(echo "$build" | jq -r .version) data $(echo "$build" | jq -r .data)"
awk -v line="$line" 'NR == 1 { print; print line; next } { print }' \
  "$source/assets/replays/perfect-ride.rec" > "$work/ride.rec"
jq -Rs '{name: "Paket", recording: .}' "$work/ride.rec" > "$work/ride.json"
answer="$(curl -sS -X POST -H 'Content-Type: application/json' --data-binary @"$work/ride.json" "$base/api/rides")"
id="$(echo "$answer" | jq -r .id)"
for _ in $(seq 1 600); do
  answer="$(curl -sS -D "$work/headers.txt" "$base/api/rides/$id")"
  echo "$answer" | jq -e '.state' >/dev/null || break
  sleep 0.1
done
echo "$answer" | jq -e '.name == "Autopilot" and .place == 1' >/dev/null || fail "the ride was not listed: $answer"
curl -fsS "$base/api/table" | jq -e '.rides[0].name == "Autopilot"' >/dev/null || fail "the table lacks the ride"

echo "== health, metrics, log"
health="$(curl -fsS "$base/api/health")"
echo "$health"
echo "$health" | jq -e '.status == "ok" and .database == true and .queued == 0 and .verifiers == 2' >/dev/null ||
  fail "the health answer is wrong"
curl -fsS "$base/metrics" > "$work/metrics.txt"
/usr/bin/python3 "$source/tests/hosting/metrics_check.py" "$work/metrics.txt" || fail "the metrics are wrong"
request_id="$(sed -n 's/^X-Request-Id: \([0-9a-f]*\).*/\1/ip' "$work/headers.txt")"
[ -n "$request_id" ] || fail "the answer has no X-Request-Id"
while IFS= read -r line; do
  echo "$line" | jq -e '.time and .level and .message' >/dev/null || fail "a log line is not one JSON object: $line"
done < "$work/server.log"
jq -e -s --arg id "$request_id" \
  'any(.[]; .event == "request" and .request == $id and .route == "/api/rides/:id")' \
  "$work/server.log" >/dev/null || fail "no log line of the request $request_id"
[ -f "$state/rides.sqlite" ] || fail "the rides are not in the state folder"
[ "$(stat -c %a "$state/rides.sqlite")" = 600 ] || fail "the table is readable by others (umask)"
kill -TERM "$server_pid"
status=0
wait "$server_pid" || status=$?
server_pid=""
[ "$status" -eq 0 ] || { cat "$work/server.log"; fail "SIGTERM ended the server with $status"; }
echo "the package installs a table that verifies, lists and stops cleanly"
