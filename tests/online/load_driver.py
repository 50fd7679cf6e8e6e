#!/usr/bin/env python3
"""vestrel-load on a few players against the server it starts itself: every operation and every
acknowledged write passes, and the open files it counted ahead for its players and kept
connections are never exceeded during the run. The same players spread over two driver processes
(as when one process may not open enough files) start together and are counted once, merged.
Then a hard limit below what the players need even spread out is refused at once, with the
figures, before anything starts (the driver without the right to raise it, as an ordinary user is).
usage: load_driver.py VESTREL_LOAD"""
import re
import shutil
import subprocess
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    load = sys.argv[1]
    run = subprocess.run([load, "--players", "60", "--seconds", "4", "--think-ms", "400", "--duel-share", "0.2",
                          "--shards", "2", "--db-connections", "8", "--cloud-connections", "4", "--auth-connections", "4"],
                         capture_output=True, text=True, timeout=150)
    print(run.stdout)
    if run.returncode != 0:
        fail("the short run did not pass:\n" + run.stderr[-2000:])
    needed = re.search(r"open files needed about (\d+)", run.stdout)
    peak = re.search(r"at most (\d+) open files and (\d+) threads", run.stdout)
    closing = re.search(r"^(\d+) passed, (\d+) failed$", run.stdout, re.M)
    if not needed or not peak or not closing:
        fail("the figures are missing")
    if int(closing.group(1)) == 0 or int(closing.group(2)) != 0:
        fail("expected operations and no failure: " + closing.group(0))
    if int(peak.group(1)) > int(needed.group(1)):
        fail(f"{peak.group(1)} files were open, more than the {needed.group(1)} counted ahead")
    if not re.search(r"^driver: [\d.]+ s of CPU in [\d.]+ s", run.stdout, re.M):
        fail("no CPU figure of the driver")
    if not re.search(r"^process \d+: [\d.]+ s of CPU in the run", run.stdout, re.M):
        fail("no CPU figure of the server it started")

    spread = subprocess.run([load, "--players", "40", "--seconds", "3", "--think-ms", "400", "--duel-share", "0.2",
                             "--processes", "2", "--shards", "2"], capture_output=True, text=True, timeout=150)
    print(spread.stdout)
    if spread.returncode != 0:
        fail("the run over two processes did not pass:\n" + spread.stderr[-2000:])
    setup = re.search(r"^set-up: (\d+) of (\d+) players .* \(2 driver processes\)$", spread.stdout, re.M)
    if not setup or setup.group(1) != "32" or setup.group(2) != "32":
        fail("the two processes' set-ups are not counted together")
    checked = re.search(r"^acknowledged writes checked for (\d+) players: 0 lost; 0 overwritten .*; 0 listeners short", spread.stdout, re.M)
    duels = re.search(r"^duels: (\d+) went through", spread.stdout, re.M)
    closing = re.search(r"^(\d+) passed, 0 failed$", spread.stdout, re.M)
    if not checked or checked.group(1) != "32" or not duels or int(duels.group(1)) == 0 or not closing:
        fail("the merged outcome is not whole")
    if len(re.findall(r"^operation ", spread.stdout, re.M)) != 1:
        fail("the table is printed more than once")

    if not shutil.which("prlimit") or not shutil.which("setpriv"):
        print("no prlimit/setpriv here: the refusal is not tried")
        return
    refused = subprocess.run(["prlimit", "--nofile=200:200", "setpriv", "--bounding-set", "-sys_resource", "--inh-caps",
                              "-sys_resource", load, "--players", "3000", "--seconds", "1"],
                             capture_output=True, text=True, timeout=30)
    print(refused.stderr)
    if refused.returncode != 1:
        fail(f"a hard limit of 200 files for 3000 players was not refused (exit {refused.returncode})")
    if "need about" not in refused.stderr or "200 at most" not in refused.stderr:
        fail("the refusal does not give the figures")
    if "set-up:" in refused.stdout or "server http" in refused.stdout:
        fail("the driver started before refusing")
    print("PASS")


main()
