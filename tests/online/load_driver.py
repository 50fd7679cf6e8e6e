#!/usr/bin/env python3
"""vestrel-load on a few players against the server it starts itself: every operation and every
acknowledged write passes, and the open files it counted ahead for its players and kept
connections are never exceeded during the run. Then a hard limit below what the players need is
refused at once, with the figures, before anything starts (the driver without the right to raise
it, as an ordinary user is).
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
