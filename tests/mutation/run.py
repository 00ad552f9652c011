#!/usr/bin/env python3
"""Applies each edit of mutants.tsv to a copy of the tree, builds it and runs
the tests that cover it; prints which edits the tests caught and which survived.

Run by hand, from anywhere: tests/mutation/run.py [--jobs N] [--work DIR] [ID ...]
The tree in the repository is never edited: the copy lives under --work. A run
stopped halfway leaves its edit in the copy; the next run's copy step undoes it."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
TABLE = Path(__file__).resolve().parent / "mutants.tsv"
X_SERVER = "-screen 0 1024x768x24 -nolisten tcp -noreset"
# For tests without a timeout of their own: an edit can make a loop endless.
TEST_TIMEOUT = 60


@dataclass
class Mutant:
    ident: str
    file: str
    pattern: str
    replacement: str
    tests: str


def read_table(path):
    mutants = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 5:
            sys.exit(f"{path}:{number}: wants 5 tab-separated fields, has {len(fields)}")
        mutants.append(Mutant(*fields))
    idents = [mutant.ident for mutant in mutants]
    doubled = {ident for ident in idents if idents.count(ident) > 1}
    if doubled:
        sys.exit(f"{path}: ids used twice: {', '.join(sorted(doubled))}")
    return mutants


def mutated_text(source_root, mutant):
    """The file's text with the edit made; stops when the pattern does not
    match exactly one line, as the code it aimed at has moved."""
    text = (source_root / mutant.file).read_text()
    lines = text.splitlines(keepends=True)
    pattern = re.compile(mutant.pattern)
    hits = [index for index, line in enumerate(lines) if pattern.search(line.rstrip("\n"))]
    if len(hits) != 1:
        where = ", ".join(str(index + 1) for index in hits) or "no line"
        sys.exit(f"{mutant.ident}: {mutant.pattern!r} must match one line of {mutant.file}, matches {where}")
    index = hits[0]
    body = lines[index].rstrip("\n")
    lines[index] = pattern.sub(lambda _: mutant.replacement, body, count=1) + lines[index][len(body):]
    return text, "".join(lines)


def tracked_files(source):
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z", "-co", "--exclude-standard"],
                            check=True, capture_output=True).stdout.decode()
    return sorted({name for name in listed.split("\0") if name and (source / name).is_file()})


def sync_copy(source, copy):
    """Copies the tracked and untracked-not-ignored files; a file is written
    only when its bytes differ, so the build dir's timestamps stay meaningful."""
    names = tracked_files(source)
    written = 0
    for name in names:
        wanted = (source / name).read_bytes()
        target = copy / name
        if target.is_file() and target.read_bytes() == wanted:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(wanted)
        shutil.copymode(source / name, target)
        written += 1
    keep = set(names)
    removed = 0
    for path in copy.rglob("*"):
        if path.is_file() and str(path.relative_to(copy)) not in keep:
            path.unlink()
            removed += 1
    print(f"copy: {len(names)} files, {written} written, {removed} removed", flush=True)
    # Someone trying an edit of their own in the repository would have it copied too.
    changed = subprocess.run(["git", "-C", str(source), "diff", "--name-only", "HEAD", "--", ".", ":!tests"],
                             check=True, capture_output=True, text=True).stdout.split()
    if changed:
        print("copy: warning: these files outside tests/ differ from HEAD: " + ", ".join(changed), flush=True)


def run_logged(command, log, cwd=None):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def build(build_dir, jobs, log):
    return run_logged(["cmake", "--build", str(build_dir), "-j", str(jobs)], log) == 0


FAILED_LINE = re.compile(r"^\s*\d+ - (\S+) \((.+)\)\s*$")


LISTED_LINE = re.compile(r"^\s*Test\s+#(\d+): ")


def test_numbers(build_dir, pattern):
    """The numbers of the tests a pattern picks, as ctest's own regex engine
    reads it (its few parentheses rule out one pattern joining them all)."""
    listed = subprocess.run(["ctest", "-N", "-R", pattern], cwd=build_dir, check=True, capture_output=True,
                            text=True).stdout
    numbers = {int(m.group(1)) for m in map(LISTED_LINE.match, listed.splitlines()) if m}
    if not numbers:
        sys.exit(f"no test matches {pattern!r}")
    return numbers


def run_tests(build_dir, selection, jobs, log):
    """Returns the failed tests' names (with ctest's reason), in ctest's order."""
    code = run_logged(["xvfb-run", "-a", "-s", X_SERVER, "ctest", "--no-tests=error", "--timeout", str(TEST_TIMEOUT), "-j",
                       str(jobs)] + selection,
                      log, cwd=build_dir)
    text = Path(log).read_text(errors="replace")
    failed = []
    if "The following tests FAILED:" in text:
        tail = text.split("The following tests FAILED:", 1)[1]
        failed = [f"{m.group(1)} ({m.group(2)})" for m in map(FAILED_LINE.match, tail.splitlines()) if m]
    if code != 0 and not failed:
        failed = [f"ctest ended with status {code} (see {log})"]
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("ids", nargs="*", help="run only these edits (default: all)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="build and ctest jobs")
    parser.add_argument("--work", type=Path, default=Path("/tmp/layerfold-mutation"),
                        help="folder of the copy (src/), its build (build/) and logs (logs/)")
    parser.add_argument("--fresh", action="store_true", help="remove the work folder first")
    options = parser.parse_args()
    started = time.monotonic()

    work = options.work.resolve()
    if work == REPOSITORY or REPOSITORY in work.parents:
        sys.exit("the work folder must lie outside the repository")
    mutants = read_table(TABLE)
    unknown = [ident for ident in options.ids if ident not in {mutant.ident for mutant in mutants}]
    if unknown:
        sys.exit(f"unknown ids: {', '.join(unknown)}")
    if options.ids:
        mutants = [mutant for mutant in mutants if mutant.ident in options.ids]

    if options.fresh and work.exists():
        shutil.rmtree(work)
    source_copy, build_dir, logs = work / "src", work / "build", work / "logs"
    for folder in (source_copy, logs):
        folder.mkdir(parents=True, exist_ok=True)
    sync_copy(REPOSITORY, source_copy)
    # Every edit is checked before anything is built.
    for mutant in mutants:
        mutated_text(source_copy, mutant)

    if not (build_dir / "build.ninja").exists():
        configure = ["cmake", "-S", str(source_copy), "-B", str(build_dir), "-G", "Ninja",
                     "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DLAYERFOLD_BUILD_TESTS=ON"]
        if run_logged(configure, logs / "configure.log") != 0:
            sys.exit(f"configure failed: {logs / 'configure.log'}")
    if not build(build_dir, options.jobs, logs / "baseline.build.log"):
        sys.exit(f"the unmutated copy does not build: {logs / 'baseline.build.log'}")
    chosen = set()
    for pattern in {mutant.tests for mutant in mutants}:
        chosen |= test_numbers(build_dir, pattern)
    print(f"baseline: running the {len(chosen)} chosen tests on the unmutated copy", flush=True)
    failed = run_tests(build_dir, ["-I", "0,0,0," + ",".join(map(str, sorted(chosen)))], options.jobs,
                       logs / "baseline.test.log")
    if failed:
        sys.exit("the unmutated copy fails, so every edit would look caught:\n  " + "\n  ".join(failed))

    results = []
    for number, mutant in enumerate(mutants, 1):
        mutant_started = time.monotonic()
        path = source_copy / mutant.file
        original, mutated = mutated_text(source_copy, mutant)
        path.write_text(mutated)
        try:
            if not build(build_dir, options.jobs, logs / f"{mutant.ident}.build.log"):
                outcome, first = "build-failed", f"see {logs / (mutant.ident + '.build.log')}"
            else:
                failed = run_tests(build_dir, ["-R", mutant.tests], options.jobs, logs / f"{mutant.ident}.test.log")
                outcome, first = ("caught", failed[0]) if failed else ("SURVIVED", "-")
        finally:
            # Written anew, so the next build recompiles the restored file.
            path.write_text(original)
        results.append((mutant, outcome, first))
        print(f"[{number}/{len(mutants)}] {mutant.ident}: {outcome} "
              f"({time.monotonic() - mutant_started:.0f} s)", flush=True)
    build(build_dir, options.jobs, logs / "restored.build.log")

    id_width = max(len("id"), *(len(mutant.ident) for mutant, _, _ in results))
    file_width = max(len("file"), *(len(mutant.file) for mutant, _, _ in results))
    print()
    print(f"{'id':<{id_width}}  {'file':<{file_width}}  {'result':<12}  first failing test")
    for mutant, outcome, first in results:
        print(f"{mutant.ident:<{id_width}}  {mutant.file:<{file_width}}  {outcome:<12}  {first}")
    counts = {kind: sum(1 for _, outcome, _ in results if outcome == kind)
              for kind in ("caught", "SURVIVED", "build-failed")}
    print(f"\n{len(results)} edits: {counts['caught']} caught, {counts['SURVIVED']} survived, "
          f"{counts['build-failed']} failed to build (not counted as caught)")
    print(f"total time: {time.monotonic() - started:.0f} s")
    return 1 if counts["SURVIVED"] or counts["build-failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
