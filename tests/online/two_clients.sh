# Sourced by the two-client tests, after they set server_bin, client_bin and work: a real server on
# a free loopback port with its output in $work, and the client tool against it.

# Fails the test with the tail of every log in $work.
fail() { echo "FAIL: $*" >&2; for f in "$work"/*.log; do echo "--- $f" >&2; tail -20 "$f" >&2; done; exit 1; }

# Starts the server on an in-memory database (extra options appended) and waits for its address in $url.
start_server() {
  "$server_bin" --port 0 --db :memory: "$@" > "$work/server.out" 2> "$work/server.log" &
  server_pid=$!
  url=
  for _ in $(seq 200); do
    url=$(sed -n 's/^http //p' "$work/server.out")
    [ -n "$url" ] && break
    sleep 0.05
  done
  [ -n "$url" ] || fail "the server did not start"
}

# In the foreground only: a client in the background is started directly, so that its pid is its own.
client() { "$client_bin" --server "$url" --profile "$work/$1" "${@:2}"; }
# The value of a "NAME value" line a client printed.
field() { sed -n "s/^$1 //p" "$2"; }
# Sets $code to the lobby code a host prints into FILE, waiting up to 20 s for it.
wait_for_code() {
  code=
  for _ in $(seq 400); do
    code=$(field code "$1")
    [ -n "$code" ] && return 0
    sleep 0.05
  done
  fail "the host printed no lobby code"
}
