#!/usr/bin/env bash
# The project on a fresh Debian 12 or 13 machine: builds a minimal root with debootstrap (minbase
# plus make, g++ and git), clones the project's last commit into it, runs `make run` there on Qt's
# offscreen platform until the game has run for a few seconds, lists what that installed, then
# runs `make test` there. Fails if `make run` installed anything of setup/developer-packages.txt,
# if the game did not start, or if `make test` failed. The root is removed afterwards, whatever
# happened. Needs root; uses the host's Debian mirror and apt sources.
# Usage: clean-root.sh   (ROOT_SUITE=bookworm, the default, or trixie for the release; JOBS=N for
# the builds in the root, WERROR=ON to make warnings errors there, BUILD_TYPE=Release for an
# optimised build there, QUORBIN_NO_SKIPS=1 to fail on a skip there, TOLERATED="TEST..." for tests
# whose failure there is known and tolerated, KEEP_ROOT=1 to keep the root)
set -euo pipefail
src=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$src" rev-parse HEAD)
jobs=${JOBS:-$(nproc)}
here=$(dirname "$0")
# shellcheck source=tests/system/debian-root.sh
. "$here/debian-root.sh"
fail() { root_fail "$@"; }
root_work clean-root
root=$work/root

started=$SECONDS
phase() { printf 'clean-root: %s done, %d s from the start\n' "$1" $((SECONDS - started)); }

make_root "$root" make g++ git
phase "debootstrap"
mount_root "$root"

git clone -q "$src" "$root/root/quorbin"
git -C "$root/root/quorbin" checkout -q "$commit"
echo "clean-root: cloned $commit"

inside() {
    in_root "$root" JOBS="$jobs" WERROR="${WERROR:-OFF}" BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
        QUORBIN_NO_SKIPS="${QUORBIN_NO_SKIPS:-}" bash -c "cd /root/quorbin && $1"
}
inside "dpkg-query -W -f='\${Package}\n' | sort" > "$work/before"

# `make run` as a player types it. No Qt platform ends the game by itself, so it runs on the
# offscreen platform and is ended once it has been up for three seconds.
cat > "$root/root/run-game.sh" <<'EOF'
set -u
QT_QPA_PLATFORM=offscreen make run JOBS="$JOBS" > /root/make-run.log 2>&1 &
make=$!
game=
while kill -0 "$make" 2>/dev/null; do
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == /root/quorbin/build/quorbin ]] && game=${p#/proc/}
    done
    [[ -n $game ]] && break
    sleep 1
done
if [[ -z $game ]]; then
    tail -n 30 /root/make-run.log >&2
    echo "make run ended without starting the game" >&2
    exit 1
fi
sleep 3
kill -0 "$game" 2>/dev/null || { tail -n 30 /root/make-run.log >&2; echo "the game did not stay up" >&2; exit 1; }
kill -TERM "$game"
wait "$make"
echo "the game started and ran until it was ended"
EOF
step inside "bash /root/run-game.sh" || fail "make run failed"
phase "make run"

inside "dpkg-query -W -f='\${Package}\n' | sort" > "$work/after"
mapfile -t installed < <(comm -13 "$work/before" "$work/after")
echo "clean-root: make run installed ${#installed[@]} packages:"
printf '%s ' "${installed[@]}" | fold -s -w 96 | sed 's/^/    /'; echo
mapfile -t developer < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$src/setup/developer-packages.txt" | sort -u)
# Those that the set-up asked for by name, which apt marks as installed by hand: a package of both
# lists can come as a dependency of the player's (Debian 13's fontconfig-config brings
# fonts-dejavu-core).
mapfile -t manual < <(inside "apt-mark showmanual" | sort -u)
mapfile -t wrong < <(comm -12 <(printf '%s\n' "${installed[@]}" | sort -u) <(printf '%s\n' "${developer[@]}") |
    comm -12 - <(printf '%s\n' "${manual[@]}"))
[[ ${#wrong[@]} -eq 0 ]] || fail "make run installed packages of the developers' list: ${wrong[*]}"

# TOLERATED names tests (exact names, separated by spaces) whose failure alone does not fail the
# check, each said by name: for a known fault of one release that is being mended elsewhere. Any
# other failure fails it, and so does a make test that failed before ctest listed its failures.
passes="passes make test"
if ! step inside "make test JOBS=$jobs" > "$work/make-test.log" 2>&1; then
    passes="passes make test but for tolerated tests"
    if ! grep -q 'tests passed, [0-9]* tests failed out of' "$work/make-test.log" ||
        ! bash "$here/tolerated-failures.sh" "$root/root/quorbin/build/Testing/Temporary/LastTestsFailed.log" \
            "${TOLERATED:-}" | sed 's/^/clean-root: make test /'; then
        failed_output "$work/make-test.log"
        tail -n 60 "$work/make-test.log" >&2
        fail "make test failed in the root"
    fi
fi
grep -E '^(Installing:|[0-9]+% tests passed)' "$work/make-test.log" | sed 's/^/clean-root: /'
phase "make test"
untracked=$(inside "git status --porcelain")
[[ -z $untracked ]] || fail "make test left in the tree: $(tr '\n' ' ' <<< "$untracked")"
echo "clean-root: a fresh $root_release root plays with the player's list and $passes"
