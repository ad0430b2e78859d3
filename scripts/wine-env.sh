# shellcheck shell=bash
# A private, headless wine for the end-to-end tests and the demo. Source it, then:
#
#   wine_setup DIR                  fresh prefix and home under DIR, own Xvfb, wineserver kept alive
#   wine_test_setup NAME [BIN_DIR [PROGRAM...]]
#                                   wine_setup in a fresh temporary folder, removed at exit; with
#                                   BIN_DIR, first checks that it holds each PROGRAM, names the
#                                   build of its programs (WINE_BUILD) and for i686 checks that
#                                   the emulation works
#   wine_build_of EXE               i686 or x86_64, from the program's header
#   wine_run TIMEOUT EXE [ARG...]   run a program to its end; returns its exit code (124: timed out)
#   wine_start TIMEOUT EXE [ARG...] start a program in the background; its process id in WINE_PID
#   wine_wait PID [SECONDS]         the exit code of a program started by wine_start, once it has
#                                   ended; waits at most SECONDS (default 30), then returns 124
#                                   and leaves it to the teardown
#   wine_reg_add KEY NAME TYPE DATA     write a value (default view; HKCU\Software is shared)
#   wine_reg_add32 KEY NAME TYPE DATA   write a value into the 32-bit view, where the simulator's are
#   wine_reg_delete KEY [NAME]          delete a value or a whole key, in both views
#   wine_reg_values32 KEY               the values of a key in the 32-bit view, "NAME=DATA" a
#                                       line in name order; nothing when the key is not there
#   wine_path LINUX_PATH            the path as the programs see it (drive_c is C:, the rest Z:)
#   wine_unix_path WINDOWS_PATH     and back
#   wine_own PATH...                let the wine user own files the test made (WINE_AS_NOBODY=1)
#   wait_for TIMEOUT CMD [ARG...]   poll until CMD succeeds; 1 after TIMEOUT seconds
#   wine_running PID                whether a program started by wine_start still runs
#   wine_ended PID                  whether it has ended
#   wine_window_exists TITLE        a window whose title matches the regular expression TITLE
#   wine_key TITLE KEY...           send keys (xdotool names: "space", "Tab") to that window
#   wine_screenshot FILE            the whole screen as an image
#   wine_on_exit CMD [ARG...]       run CMD at exit, after the teardown
#   wine_teardown                   end the wineserver and Xvfb (runs by itself at exit)
#
# After wine_setup: WINEPREFIX, WINE_DRIVE_C (the prefix's drive_c), DISPLAY, and after each
# wine_run: WINE_RC, WINE_OUT and WINE_ERR (files with the program's output).
#
# WINE_KEEP_PREFIX=1, set before wine_setup, keeps a prefix that DIR already holds (for a
# developer's repeated runs by hand); tests always start from a fresh one.
#
# WINE_AS_NOBODY=1, set before wine_setup, runs every wine process as uid 65534 with a prefix
# that user owns: wine running as root ignores missing write permission on Linux files and
# folders, so a folder that refuses new files can only be tested this way. DIR is then opened
# for others to pass through (a+x), and files the test makes must be handed over with wine_own.

WINE_LOADER_BIN=/usr/lib/wine/wine64
WINE_SERVER_BIN=/usr/lib/wine/wineserver64
WINE_NOBODY_UID=65534
# A wineserver outlives its last client by this many seconds, so that the programs start fast;
# bounded, so that a server left behind by a killed test ends by itself.
WINE_SERVER_PERSIST=${WINE_SERVER_PERSIST:-120}
WINE_SETUP_TIMEOUT=${WINE_SETUP_TIMEOUT:-180}

WINE_DIR=""
WINE_XVFB_PID=""
WINE_RUN_COUNT=0
WINE_EXIT_COMMANDS=()

_wine_log() { printf 'wine-env: %s\n' "$*" >&2; }

# _wine_exec TIMEOUT OUT ERR PROGRAM ARGS...: one wine command under a time limit, its output
# in files. Never a pipe: processes that wine starts on demand inherit it and keep it open.
_wine_exec() {
  local limit=$1 out=$2 err=$3
  shift 3
  # shellcheck disable=SC2016 # expanded by the inner shell
  timeout --kill-after=5 "$limit" bash -c '
    if [ "${WINE_AS_NOBODY:-0}" = 1 ]; then
      exec setpriv --reuid="$0" --regid="$0" --clear-groups -- "$@"
    fi
    exec "$@"' "$WINE_NOBODY_UID" "$@" </dev/null >"$out" 2>"$err"
}

wine_on_exit() {
  local quoted
  printf -v quoted '%q ' "$@"
  WINE_EXIT_COMMANDS+=("$quoted")
}

_wine_at_exit() {
  local rc=$? command
  wine_teardown
  for command in "${WINE_EXIT_COMMANDS[@]}"; do eval "$command" || true; done
  return "$rc"
}

_wine_start_xvfb() {
  local fd_file=$WINE_DIR/xvfb.display
  : >"$fd_file"
  # -displayfd lets Xvfb take the first free display itself and report it once it listens.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
    3>"$fd_file" </dev/null >"$WINE_DIR/xvfb.log" 2>&1 &
  WINE_XVFB_PID=$!
  if ! wait_for 30 grep -q '^[0-9][0-9]*$' "$fd_file"; then
    _wine_log "Xvfb did not start; its log: $(cat "$WINE_DIR/xvfb.log")"
    return 1
  fi
  DISPLAY=":$(head -n 1 "$fd_file")"
  export DISPLAY
  if ! wait_for 30 xdpyinfo >/dev/null 2>&1; then
    _wine_log "Xvfb on $DISPLAY does not answer"
    return 1
  fi
}

wine_setup() {
  local dir=${1:?wine_setup needs a folder}
  mkdir -p "$dir"
  WINE_DIR=$(cd "$dir" && pwd)
  # Signals end the script through its EXIT trap, so that nothing of this wine stays behind.
  trap _wine_at_exit EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 141' PIPE
  trap 'exit 143' TERM

  export WINELOADER=$WINE_LOADER_BIN
  export WINESERVER=$WINE_SERVER_BIN
  export WINEARCH=win64
  export WINEPREFIX=$WINE_DIR/prefix
  export HOME=$WINE_DIR/home
  export WINEDEBUG=-all
  # 32-bit wine runs under qemu-user (scripts/setup-emulation.sh); without a cap on the guest's
  # address space every 32-bit process, wineboot's included, takes about a minute to start.
  export QEMU_RESERVED_VA=${QEMU_RESERVED_VA:-0x80800000}
  # qemu puts a 32-bit process's memory at this offset in the host process, and wine reads
  # another process's memory at the host address of the same number: a tool that reads an
  # emulated process's memory (taskkill /im and tasklist read each module name there) reads the
  # wrong bytes and does not find it. Left to qemu, the offset follows the machine's lowest
  # mappable address; pinned, every emulated machine misreads alike and such a test fails on
  # all of them, not on some.
  export QEMU_GUEST_BASE=${QEMU_GUEST_BASE:-0x10000}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINE_DRIVE_C=$WINEPREFIX/drive_c
  unset WINE_OUT WINE_ERR WINE_RC
  local keep=0
  [ "${WINE_KEEP_PREFIX:-0}" = 1 ] && [ -f "$WINEPREFIX/system.reg" ] && keep=1
  [ "$keep" = 1 ] || rm -rf "$WINEPREFIX" "$HOME"
  mkdir -p "$HOME" "$WINE_DIR/log"
  mkdir -p "$WINEPREFIX"
  if [ "${WINE_AS_NOBODY:-0}" = 1 ]; then
    chmod a+x "$WINE_DIR"
    # wine refuses a prefix that another user owns.
    chown "$WINE_NOBODY_UID:$WINE_NOBODY_UID" "$WINEPREFIX" "$HOME" "$WINE_DIR/log"
  fi

  _wine_start_xvfb || return 1

  local log=$WINE_DIR/log/setup
  if [ "$keep" = 1 ] || _wine_copy_template; then
    _wine_start_session "$log"
    return
  fi
  if ! _wine_exec "$WINE_SETUP_TIMEOUT" "$log.out" "$log.err" "$WINELOADER" wineboot --init; then
    _wine_log "creating the prefix failed: $(cat "$log.err")"
    return 1
  fi

  # Without a window manager wine stalls when it hides a managed window and never sets the
  # keyboard focus; no sound device, so no audio driver either.
  local settings=$WINE_DRIVE_C/wine-env-settings.reg
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Audio"=""' '' >"$settings"
  wine_own "$settings"
  if ! _wine_exec 60 "$log.out" "$log.err" "$WINELOADER" regedit /S 'C:\wine-env-settings.reg'; then
    _wine_log "importing the wine settings failed: $(cat "$log.err")"
    return 1
  fi
  rm -f "$settings"

  # The settings take effect in a new server, which then stays for the whole run.
  _wine_exec 60 /dev/null /dev/null "$WINESERVER" -k || true
  _wine_exec 60 /dev/null /dev/null "$WINESERVER" -w || true
  _wine_save_template
  _wine_start_session "$log"
}

# A new prefix takes 10 s to make, 30 s with its 32-bit half; a copy of one made before takes
# 2 s. Templates are kept per wine version, wine user, 32-bit support and version of this file,
# in WINE_PREFIX_CACHE; WINE_PREFIX_CACHE= (empty) makes every prefix anew.
WINE_PREFIX_CACHE=${WINE_PREFIX_CACHE-${TMPDIR:-/tmp}/gondivar-wine-prefixes}

_wine_template_dir() {
  [ -n "$WINE_PREFIX_CACHE" ] || return 1
  local recipe bits=64 user=root
  recipe=$(cat "${BASH_SOURCE[0]}" /usr/lib/wine/wine64 2>/dev/null | md5sum | cut -c1-12)
  [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] || [ -e /usr/lib/wine/wine-preloader ] && bits=32+64
  [ "${WINE_AS_NOBODY:-0}" = 1 ] && user=nobody
  echo "$WINE_PREFIX_CACHE/$recipe/$user-$bits"
}

_wine_copy_template() {
  local template old_home link
  template=$(_wine_template_dir) && [ -f "$template/ready" ] || return 1
  rm -rf "$WINEPREFIX"
  cp -a "$template/prefix" "$WINEPREFIX" || { rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"; return 1; }
  # The user's folders link into the home of the run that made the template.
  old_home=$(cat "$template/home")
  while IFS= read -r -d '' link; do
    [ "$(readlink "$link")" = "$old_home" ] && ln -sfn "$HOME" "$link"
  done < <(find "$WINEPREFIX/drive_c/users" -type l -print0)
  return 0
}

_wine_save_template() {
  local template
  template=$(_wine_template_dir) && [ ! -f "$template/ready" ] || return 0
  mkdir -p "$template"
  (
    flock 9
    [ -f "$template/ready" ] && exit 0
    rm -rf "$template/prefix.new"
    cp -a "$WINEPREFIX" "$template/prefix.new" && mv "$template/prefix.new" "$template/prefix" &&
      printf '%s\n' "$HOME" >"$template/home" && touch "$template/ready"
    # Templates of an older wine or an older version of this file are of no use any more.
    for old in "$WINE_PREFIX_CACHE"/*/; do
      [ "${old%/}" = "${template%/*}" ] || rm -rf "$old"
    done
    exit 0
  ) 9>"$template.lock" || true
}

# _wine_start_session LOG: a wineserver kept alive for the run, and the session's desktop.
_wine_start_session() {
  local log=$1
  _wine_exec 60 /dev/null "$log.err" "$WINESERVER" -p"$WINE_SERVER_PERSIST" || {
    _wine_log "the wineserver did not start: $(cat "$log.err")"
    return 1
  }

  # The session's services and its desktop (explorer) start with the first program and the
  # first window; start them here, once, so that no test program runs beside their start.
  if ! _wine_exec 60 "$log.out" "$log.err" "$WINELOADER" rundll32.exe user32.dll,GetDesktopWindow
  then
    _wine_log "starting the desktop failed: $(cat "$log.err")"
    return 1
  fi
}

wine_build_of() {
  local exe=${1:?wine_build_of needs a program} offset machine
  # The PE header's offset stands at 0x3c; its machine field follows "PE\0\0".
  offset=$(od -An -t u4 -j 60 -N 4 "$exe" | tr -d ' ') || return 1
  machine=$(od -An -t x2 -j $((offset + 4)) -N 2 "$exe" | tr -d ' ') || return 1
  case $machine in
    014c) echo i686 ;;
    8664) echo x86_64 ;;
    *) _wine_log "$exe: unknown machine $machine"; return 1 ;;
  esac
}

wine_test_setup() {
  local dir name=${1:?wine_test_setup needs a name} bin=${2:-} exe
  for exe in "${@:3}"; do
    if [ ! -f "$bin/$exe" ]; then
      echo "FAIL: $bin/$exe is missing; build its preset first"
      return 1
    fi
  done
  if [ -n "$bin" ]; then
    for exe in "$bin"/*.exe; do break; done
    WINE_BUILD=$(wine_build_of "$exe") || return 1
    echo "build: $WINE_BUILD ($bin)"
    if [ "$WINE_BUILD" = i686 ] &&
      ! "$(dirname "${BASH_SOURCE[0]}")/setup-emulation.sh" --check; then
      return 1
    fi
  fi
  dir=$(mktemp -d "${TMPDIR:-/tmp}/$name-e2e.XXXXXX")
  wine_on_exit rm -rf "$dir"
  wine_setup "$dir"
}

# Debian's wine keeps the server's socket in /tmp/wine-XXXXXX/server-DEV-INODE (DEV and INODE
# of the prefix, in hex) and leaves them behind with the lock file; only this prefix's go,
# once its server has ended.
_wine_remove_server_dir() {
  local dev inode dir
  dev=$(stat -c %D "$WINEPREFIX") && inode=$(stat -c %i "$WINEPREFIX") || return 0
  for dir in /tmp/wine-*/"$(printf 'server-%x-%x' "0x$dev" "$inode")"; do
    [ -d "$dir" ] || continue
    rm -f "$dir/lock" "$dir/socket"
    # The parent stays while another wineserver of this user runs.
    { rmdir "$dir" && rmdir "${dir%/*}"; } 2>/dev/null || true
  done
  return 0
}

wine_teardown() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    _wine_exec 30 /dev/null /dev/null "$WINE_SERVER_BIN" -k || true
    _wine_exec 30 /dev/null /dev/null "$WINE_SERVER_BIN" -w || true
    _wine_remove_server_dir
  fi
  if [ -n "$WINE_XVFB_PID" ]; then
    kill "$WINE_XVFB_PID" 2>/dev/null || true
    wait "$WINE_XVFB_PID" 2>/dev/null || true
    WINE_XVFB_PID=""
  fi
}

_wine_next_log() {
  WINE_RUN_COUNT=$((WINE_RUN_COUNT + 1))
  local base=$WINE_DIR/log/run-$WINE_RUN_COUNT
  WINE_OUT=$base.out
  WINE_ERR=$base.err
  : >"$WINE_OUT"
  : >"$WINE_ERR"
  wine_own "$WINE_OUT" "$WINE_ERR"
}

wine_run() {
  local limit=${1:?wine_run needs a time limit} exe=${2:?wine_run needs a program}
  shift 2
  _wine_next_log
  WINE_RC=0
  _wine_exec "$limit" "$WINE_OUT" "$WINE_ERR" "$WINELOADER" "$exe" "$@" || WINE_RC=$?
  if [ "$WINE_RC" = 124 ] || [ "$WINE_RC" = 137 ]; then
    _wine_log "timed out after ${limit}s: $exe $*"
  fi
  return "$WINE_RC"
}

wine_start() {
  local limit=${1:?wine_start needs a time limit} exe=${2:?wine_start needs a program}
  shift 2
  _wine_next_log
  _wine_exec "$limit" "$WINE_OUT" "$WINE_ERR" "$WINELOADER" "$exe" "$@" &
  # shellcheck disable=SC2034 # for the caller
  WINE_PID=$!
}

wine_wait() {
  local pid=${1:?wine_wait needs a process id} limit=${2:-30} rc=0
  wait_for "$limit" wine_ended "$pid" || return 124
  wait "$pid" || rc=$?
  return "$rc"
}

# _wine_reg_once ARGS...: reg.exe with ARGS; it prints nothing useful, and its errors go to the
# log.
_wine_reg_once() {
  _wine_next_log
  _wine_exec 60 "$WINE_OUT" "$WINE_ERR" "$WINELOADER" reg "$@" && return 0
  _wine_log "reg $* failed: $(cat "$WINE_OUT" "$WINE_ERR")"
  return 1
}

# _wine_reg ARGS...: the same, tried once more after a failure: now and then reg.exe fails on
# its way out, after its work is done (the dynamic loader's teardown asserts). An added value
# may be added again.
_wine_reg() { _wine_reg_once "$@" || _wine_reg_once "$@"; }

wine_reg_add() { _wine_reg add "$1" /v "$2" /t "$3" /d "$4" /f; }
wine_reg_add32() { _wine_reg add "$1" /v "$2" /t "$3" /d "$4" /f /reg:32; }

wine_reg_delete() {
  local key=$1 view
  for view in /reg:32 /reg:64; do
    if [ $# -ge 2 ]; then
      _wine_reg_once delete "$key" /v "$2" /f "$view" 2>/dev/null || true
    else
      _wine_reg_once delete "$key" /f "$view" 2>/dev/null || true
    fi
  done
}

wine_reg_values32() {
  local key=${1:?wine_reg_values32 needs a key}
  _wine_next_log
  _wine_exec 60 "$WINE_OUT" "$WINE_ERR" "$WINELOADER" reg query "$key" /reg:32 || return 0
  # "    NAME    REG_TYPE    DATA"; a value without a name is the key's default.
  sed -n 's/\r$//; s/^    \(.*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p' "$WINE_OUT" | LC_ALL=C sort
}

wine_path() {
  local path=${1:?wine_path needs a path}
  case $path in
    /*) ;;
    *) path=$PWD/$path ;;
  esac
  case $path in
    "$WINE_DRIVE_C") printf 'C:\\\n' ;;
    "$WINE_DRIVE_C"/*) path=${path#"$WINE_DRIVE_C"/}; printf 'C:\\%s\n' "${path//\//\\}" ;;
    *) printf 'Z:%s\n' "${path//\//\\}" ;;
  esac
}

wine_unix_path() {
  local path=${1:?wine_unix_path needs a path} drive rest
  drive=${path:0:2}
  rest=${path:2}
  rest=${rest//\\//}
  rest=${rest#/}
  case $drive in
    [Cc]:) printf '%s\n' "$WINE_DRIVE_C${rest:+/$rest}" ;;
    [Zz]:) printf '/%s\n' "$rest" ;;
    *) _wine_log "no Linux path for $path"; return 1 ;;
  esac
}

wine_own() {
  [ "${WINE_AS_NOBODY:-0}" = 1 ] || return 0
  chown -R "$WINE_NOBODY_UID:$WINE_NOBODY_UID" "$@"
}

wait_for() {
  local limit=${1:?wait_for needs a time limit}
  shift
  local deadline=$((SECONDS + limit))
  # Whole seconds from SECONDS are coarse; the last try comes after the limit, never before.
  until "$@"; do
    if [ "$SECONDS" -gt "$deadline" ]; then
      _wine_log "gave up after ${limit}s waiting for: $*"
      return 1
    fi
    sleep 0.05
  done
}

wine_window_exists() {
  xdotool search --onlyvisible --name "${1:?wine_window_exists needs a title}" >/dev/null 2>&1
}

# Keys sent to a window arrive without it having the X focus (there is no window manager).
# A program that ends on a key press leaves the key down in wine's shared key state and the
# next program's window misses its next key: to close a box or dialog, prefer a key that acts
# on its release (space on a focused button) to Return.
wine_key() {
  local title=${1:?wine_key needs a title}
  shift
  xdotool search --onlyvisible --name "$title" key --window %1 "$@" >/dev/null 2>&1
}

wine_running() { kill -0 "${1:?wine_running needs a process id}" 2>/dev/null; }
wine_ended() { ! wine_running "$1"; }

wine_screenshot() {
  import -window root "${1:?wine_screenshot needs a file}"
}
