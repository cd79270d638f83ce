#!/usr/bin/env bash
# Proves that the README's set-up holds on a bare Debian 12, where nothing is installed but git
# and ca-certificates: a machine that already has the packages would hide a missing one.
#
# In a minimal Debian 12 root (debootstrap --variant=minbase, from the Debian source the host's
# apt configuration already uses) it copies a committed tree (git archive), runs the
# install scripts as the README's commands run them, then tries each piece they install: the
# format check, both CMake presets, the release game (a few headless frames with the bot), the
# web tool chain, the web build's configuration and the browser test's driver opening chromium.
# The first step that fails is named in one line (its log is kept in build/fresh-install/) and
# the script fails. CI runs it after scripts/test.sh (.ci/run).
#
#   sudo scripts/check-fresh-install.sh          # the commit checked out (HEAD)
#   sudo scripts/check-fresh-install.sh REV      # any other commit
#
# Needs root (debootstrap, mount, chroot); it skips itself with one line where it cannot have
# them, or when it already runs inside such a root. Kept outside the checkout, in
# ${QUIVER_FRESH_CACHE:-~/.cache/quiver-fresh}: the base root's tarball, the downloaded .deb
# archives, a copy of the web libraries and a ccache folder for the release build (ccache is
# installed in the root after the install scripts, so it hides nothing they miss), so a second
# run neither bootstraps, downloads nor compiles again. Every mount it makes is undone on every
# way out.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

revision=${1:-HEAD}
suite=bookworm
user_cache=${XDG_CACHE_HOME:-${HOME:-/root}/.cache}
cache=${QUIVER_FRESH_CACHE:-$user_cache/quiver-fresh}
web_cache=${QUIVER_WEB_CACHE:-$user_cache/quiver-web}
logs=$repo/build/fresh-install
project=/home/player/project

say() { echo "check-fresh-install: $*"; }
skip() {
  say "skipped: $*"
  exit 0
}
die() {
  echo "check-fresh-install: FAILED: $*" >&2
  exit 1
}

# --- where it can run ---------------------------------------------------------------------------
[ "$(id -u)" -eq 0 ] || skip "it needs root for debootstrap, mount and chroot (CI runs it as root)"
# Inside a chroot no mount is listed at "/": the root is a folder of a file system mounted outside.
if ! awk '$5 == "/" { found = 1 } END { exit !found }' /proc/self/mountinfo 2>/dev/null; then
  skip "already inside a chroot (such as the one this check makes), which cannot make another"
fi
for tool in git tar gzip chroot mount umount flock timeout apt-get; do
  command -v "$tool" >/dev/null || die "'$tool' is not on this machine's PATH"
done
commit=$(git rev-parse --verify -q "$revision^{commit}" 2>/dev/null) ||
  die "'$revision' names no commit of a git checkout here (the check copies a committed tree)"

# The Debian 12 repositories the host's apt reads: "URI release" lines, the main archive first.
repositories=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 2>/dev/null |
  awk -v s="$suite" '$2 == s || $2 == s "-updates" || $2 == s "-security"' | sort -u -k2,2)
mirror=$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$repositories")
[ -n "$mirror" ] || die "the apt configuration names no Debian '$suite' source to bootstrap from"

mkdir -p "$cache/debs" "$cache/work" "$cache/ccache" "$logs"
rm -f "$logs"/*.log

# --- clean-up on every way out ------------------------------------------------------------------
root=""
cleanup() {
  local status=$?
  [ -n "$root" ] || return "$status"
  # Whatever still runs inside the root (a step cut off by its time limit) ends first.
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -9 "${proc#/proc/}" 2>/dev/null
  done
  unmount_below "$root"
  if grep -q " $root/" /proc/mounts; then
    echo "check-fresh-install: mounts remain under $root; it is left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  return "$status"
}
# Deepest first; a busy mount is detached lazily so nothing stays mounted into the tree.
unmount_below() {
  local mounts
  mounts=$(awk -v r="$1/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r)
  local point
  for point in $mounts; do umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'echo "check-fresh-install: stopped by a signal; cleaning up" >&2; exit 130' INT TERM HUP

# Roots left by runs that were killed outright (their folder names carry their process ids).
for stale in "$cache"/work/root.* "$cache"/work/base.*; do
  [ -d "$stale" ] || continue
  owner=${stale##*/}
  owner=${owner#*.}
  owner=${owner%%.*}
  kill -0 "$owner" 2>/dev/null && continue
  unmount_below "$stale"
  grep -q " $stale/" /proc/mounts || rm -rf --one-file-system "$stale"
done

# --- the base root: minbase Debian 12, made once ------------------------------------------------
base=$cache/$suite-minbase.tar.gz
if [ ! -f "$base" ] && ! command -v debootstrap >/dev/null; then
  say "installing debootstrap on this machine"
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap; } \
    >"$logs/debootstrap.log" 2>&1 || skip "debootstrap is missing and could not be installed"
fi
make_base() {
  root=$(mktemp -d "$cache/work/base.$BASHPID.XXXXXX")
  say "bootstrapping a minimal Debian $suite (once; the tarball is kept in $cache)"
  local attempt
  for attempt in 1 2 3; do
    # A run cut short leaves a partial tree (and debootstrap's own mounts): start again clean.
    unmount_below "$root"
    rm -rf --one-file-system "${root:?}"/* 2>/dev/null || true
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >>"$logs/debootstrap.log" 2>&1 && break
    [ "$attempt" -lt 3 ] || die "debootstrap could not make a $suite root (see $logs/debootstrap.log)"
    sleep 10
  done
  unmount_below "$root"
  tar -C "$root" -czf "$base.new" .
  mv "$base.new" "$base"
}
ensure_base() {
  (
    trap cleanup EXIT
    trap 'exit 130' INT TERM HUP
    flock 9
    [ -f "$base" ] || make_base
  ) 9>"$cache/lock"
}
ensure_base

# --- this run's root ----------------------------------------------------------------------------
root=$(mktemp -d "$cache/work/root.$$.XXXXXX")
if ! tar -C "$root" -xzf "$base" 2>"$logs/base.log"; then
  # A damaged tarball (a disk that filled up, say) is made again once.
  say "the cached base root does not unpack ($(head -n1 "$logs/base.log")); making it again"
  rm -f "$base"
  rm -rf --one-file-system "${root:?}"/*
  ensure_base
  tar -C "$root" -xzf "$base" || die "the base root made just now does not unpack: $base"
fi
# The Debian sources the host uses and no others: a package from elsewhere would hide a gap.
awk '{ print "deb " $1 " " $2 " main" }' <<<"$repositories" >"$root/etc/apt/sources.list"
rm -f "$root"/etc/apt/sources.list.d/*
cat >"$root/etc/apt/apt.conf.d/80fresh-install-check" <<'APT'
// This machine's network, not the project, drops a connection now and then.
Acquire::Retries "5";
APT
# What dpkg writes is thrown away with the root: no need to sync every file.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/fresh-install-check"
# The packages' services are not started in a root with no init of its own.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# Locally added certificate authorities (a network that inspects TLS needs them), so the root
# reaches the registries as the host does; installing ca-certificates takes them in.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
node_ca=""
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$root/etc/node-extra-ca.pem"
  node_ca=/etc/node-extra-ca.pem
fi
# The .deb archives of earlier runs, hard-linked (the root sits beside them on one file system).
find "$cache/debs" -maxdepth 1 -name '*.deb' -exec ln -f -t "$root/var/cache/apt/archives" {} +
# The web libraries the host's scripts/build-web.sh made from the same Debian sources (copied,
# so nothing in the root can change them), else those an earlier run of this check made.
mkdir -p "$root/root/.cache/quiver-web"
for folder in "$web_cache"/*-em*-r* "$cache"/web/*-em*-r*; do
  [ -f "$folder/.done" ] || continue
  [ -e "$root/root/.cache/quiver-web/$(basename "$folder")" ] || cp -a "$folder" "$root/root/.cache/quiver-web/"
done
mkdir -p "$root$project"
git archive --format=tar "$commit" | tar -C "$root$project" -xf -
say "checking commit $(git rev-parse --short "$commit") in a bare Debian $suite root ($(nproc) cores)"

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"
mkdir -p "$root/var/cache/fresh-ccache"
mount --bind "$cache/ccache" "$root/var/cache/fresh-ccache"

# --- the steps ----------------------------------------------------------------------------------
# The line of a failed step's log that names what is missing: the scripts' own FAILED lines
# first, then the tools' usual ways of saying it.
first_problem() {
  local pattern
  for pattern in 'FAILED' 'Unable to locate package|has no installation candidate' \
    'Could NOT find|A required package was not found|not found' 'command not found|No such file' \
    '[Ee]rror'; do
    grep -m1 -E "$pattern" "$1" && return
  done
  tail -n1 "$1"
}

step_number=0
# step WHAT LIMIT_SECONDS ATTEMPTS COMMAND: runs COMMAND in the project inside the root as a
# login shell of a new machine would (nothing of the host's environment), within the limit.
step() {
  local what=$1 limit=$2 attempts=$3 command=$4
  step_number=$((step_number + 1))
  local log
  log=$logs/$(printf '%02d' "$step_number")-$(tr -c 'a-z0-9\n' '-' <<<"${what,,}" | cut -c1-40).log
  local started=$SECONDS attempt status
  for attempt in $(seq "$attempts"); do
    status=0
    timeout -k 20 "$limit" chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" \
      ${node_ca:+NODE_EXTRA_CA_CERTS=$node_ca} CCACHE_DIR=/var/cache/fresh-ccache \
      /bin/bash -c "cd $project && $command" >>"$log" 2>&1 &
    # Waited for in the background, so a signal stops the check at once, not after the step.
    wait $! || status=$?
    if [ "$status" -eq 0 ]; then
      say "ok: $what ($((SECONDS - started)) s)"
      return
    fi
    [ "$status" -ne 124 ] || echo "(cut off after $limit s)" >>"$log"
    if [ "$attempt" -lt "$attempts" ]; then
      echo "--- attempt $((attempt + 1)) ---" >>"$log"
      sleep 5
    fi
  done
  tail -n 20 "$log" | sed 's/^/    /' >&2
  die "$what: $(first_problem "$log" | cut -c1-300) (log: $log)"
}

# Keeps the .deb archives for the next run; "prune" first drops those the mirror no longer has.
keep_debs() {
  [ "${1:-}" != prune ] || chroot "$root" apt-get autoclean -qq >/dev/null 2>&1 || true
  (
    flock 9
    rm -rf "$cache/debs.new"
    mkdir -p "$cache/debs.new"
    find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec ln -f -t "$cache/debs.new" {} +
    rm -rf "$cache/debs.old"
    mv "$cache/debs" "$cache/debs.old"
    mv "$cache/debs.new" "$cache/debs"
    rm -rf "$cache/debs.old"
  ) 9>"$cache/lock"
}

started=$SECONDS
# The premise: a bare machine with git and ca-certificates.
step "git and ca-certificates, as on the bare machine" 600 3 \
  "apt-get update -q && apt-get install -y -q git ca-certificates"
# scripts/test.sh and scripts/run.sh begin with it.
step "scripts/install-deps.sh" 1500 3 "bash scripts/install-deps.sh"
keep_debs
step "the format check" 300 1 "bash scripts/format.sh --check"
step "gcc builds with ASan and UBSan" 120 1 \
  "printf 'int main() { return 0; }\n' | g++ -fsanitize=address,undefined -x c++ - -o /tmp/sanitized && /tmp/sanitized"
step "cmake --preset asan" 300 1 "cmake --preset asan"
# Only this check uses ccache: a compile it answers from the cache still needs every header the
# source includes, and the link is real.
step "ccache for this check's release build" 600 3 \
  "apt-get install -y -q --no-install-recommends ccache && ccache --max-size=2G >/dev/null"
step "the release game builds" 1800 1 \
  "cmake --preset release -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null &&
     cmake --build --preset release --target quiver -j \$(nproc) && { ccache --show-stats | grep -i -m2 hit || true; }"
step "the bot plays a few headless frames" 300 1 \
  "build/release/app/quiver --headless --bot --frames 90 --events /tmp/bot.jsonl && grep -q sceneLoaded /tmp/bot.jsonl"
step "clang links a libFuzzer target" 120 1 \
  "printf 'extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' |
     clang++ -fsanitize=fuzzer,address -x c++ - -o /tmp/fuzzer && /tmp/fuzzer -runs=10"
step "valgrind for the callgrind recipes" 60 1 "valgrind --version"
# scripts/test-web.sh begins with it; the README's web command too.
step "scripts/install-web-deps.sh" 1500 3 "bash scripts/install-web-deps.sh"
keep_debs prune
step "the web build configures" 1800 1 "bash scripts/build-web.sh --configure"
# Libraries this run had to build (neither the host nor an earlier run had them) are kept.
for folder in "$root"/root/.cache/quiver-web/*-em*-r*; do
  name=$(basename "$folder")
  [ -f "$folder/.done" ] && [ ! -e "$cache/web/$name" ] && [ ! -e "$web_cache/$name" ] || continue
  mkdir -p "$cache/web" && cp -a "$folder" "$cache/web/"
done
step "the browser test's driver opens chromium" 300 1 "node tests/web/driver-check.mjs"
say "passed: the README's set-up holds on a bare Debian $suite ($((SECONDS - started)) s in the root)"
