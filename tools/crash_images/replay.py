#!/usr/bin/env python3
"""Builds every disk image a power cut could leave after each recorded file operation of a
session (record_writes.c), runs the program on each and checks that the coins and the progress
it reads are those of the last save that was synced, or of a save that was on its way.

The model of a power cut: a file's bytes are on disk only up to its last fsync (bytes written
after it are lost; a file never synced is empty); a folder's entries (new names, renames,
links, removals) are on disk up to the folder's last fsync, and of the changes after it any
first few may have reached the disk too, folder by folder. A folder made after its parent's
last sync may be gone with everything in it.

usage: replay.py PROGRAM LOG ROOT    (ROOT: the folder the record watched; the data folder is
ROOT/data). Status 0 when every image reads right, 1 otherwise.
"""
import itertools
import json
import os
import subprocess
import sys
import tempfile

KEYS = ("num_coins", "next_level")


class Inode:
    count = 0

    def __init__(self):
        Inode.count += 1
        self.id = Inode.count
        self.synced = b""
        self.meant = b""


class Model:
    def __init__(self, root):
        self.root = root
        self.current = {root: {}}    # folder -> {name: Inode or a folder path}
        self.persisted = {root: {}}  # what a folder's last sync put on disk
        self.pending = {root: []}    # changes since then, in order: (name, entry or None)

    def entry(self, path):
        folder, name = os.path.split(path)
        return self.current.get(folder, {}).get(name)

    def put(self, path, value):
        folder, name = os.path.split(path)
        if folder not in self.current:
            return
        if value is None:
            self.current[folder].pop(name, None)
        else:
            self.current[folder][name] = value
        self.pending[folder].append((name, value))

    def apply(self, op, args):
        if op == "create":
            self.put(args[0], Inode())
        elif op == "mkdir":
            self.current[args[0]] = {}
            self.persisted[args[0]] = {}
            self.pending[args[0]] = []
            self.put(args[0], args[0])
        elif op in ("wrote", "datasync"):
            node = self.entry(args[0])
            if isinstance(node, Inode):
                data = bytes.fromhex(args[1]) if len(args) > 1 else b""
                if op == "wrote":
                    node.meant = data
                else:
                    node.synced = data
        elif op == "dirsync":
            if args[0] in self.current:
                self.persisted[args[0]] = dict(self.current[args[0]])
                self.pending[args[0]] = []
        elif op == "rename":
            node, target = self.entry(args[0]), self.entry(args[1])
            if node is not None and node is not target:  # two names of one file: no change
                self.put(args[1], node)
                self.put(args[0], None)
        elif op == "link":
            node = self.entry(args[0])
            if node is not None:
                self.put(args[1], node)
        elif op == "unlink":
            self.put(args[0], None)

    def images(self):
        """Every image as {relative path: bytes}, one for each choice of how many of each
        folder's unsynced changes reached the disk."""
        folders = list(self.current)
        choices = [range(len(self.pending[f]) + 1) for f in folders]
        for counts in itertools.product(*choices):
            entries = {}
            for folder, n in zip(folders, counts):
                view = dict(self.persisted[folder])
                for name, value in self.pending[folder][:n]:
                    if value is None:
                        view.pop(name, None)
                    else:
                        view[name] = value
                entries[folder] = view
            files = {}

            def walk(folder, rel):
                for name, value in entries.get(folder, {}).items():
                    if isinstance(value, Inode):
                        files[os.path.join(rel, name)] = value.synced
                    else:
                        files[os.path.join(rel, name) + "/"] = b""
                        walk(value, os.path.join(rel, name))

            walk(self.root, "")
            yield files


def reading(content):
    """The (coins, progress) a save's bytes hold, as the program prints them."""
    try:
        values = json.loads(content.decode("utf-8"))
    except (ValueError, UnicodeDecodeError):
        return None
    return tuple(json.dumps(values[k]) if k in values else "(absent)" for k in KEYS)


def read_image(program, files):
    with tempfile.TemporaryDirectory(prefix="mg_crash_image_") as where:
        for rel, content in files.items():
            path = os.path.join(where, rel)
            if rel.endswith("/"):
                os.makedirs(path, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
        script = "".join(f"pref {k}\n" for k in KEYS)
        run = subprocess.run([program, "--headless", "--no-save", "--data-dir", os.path.join(where, "data"),
                              "--script", "-"], input=script.encode(), capture_output=True, timeout=120,
                             env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        found = {}
        for line in run.stdout.decode("utf-8", "replace").splitlines():
            for k in KEYS:
                prefix = f"[script] pref {k} = "
                if line.startswith(prefix):
                    found[k] = line[len(prefix):]
        return run.returncode, tuple(found.get(k, "?") for k in KEYS)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    program, log, root = sys.argv[1:]
    ops = []
    with open(log) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            ops.append((parts[0], parts[1:]))
    prefs = os.path.join(root, "data", "prefs.json")
    datafolder = os.path.dirname(prefs)

    fresh = read_image(program, {})[1]  # what a first start reads
    model = Model(root)
    synced = None   # the reading of the last save whose folder sync came back
    on_way = set()  # readings of saves renamed into place since then
    seen = {}
    failures = []
    runs = 0
    for cut in range(len(ops) + 1):
        if cut > 0:
            op, args = ops[cut - 1]
            model.apply(op, args)
            if op == "rename" and args[1] == prefs:
                node = model.entry(prefs)
                if isinstance(node, Inode) and reading(node.meant):
                    on_way.add(reading(node.meant))
            # A save is done when its folder sync comes back; the writer starts the next save of
            # the file only after that, so a new temporary beside it says so too.
            done = op == "dirsync" and args[0] == datafolder
            done = done or (op == "create" and os.path.basename(args[0]).startswith("prefs.json.tmp-"))
            if done:
                node = model.entry(prefs)
                if isinstance(node, Inode) and reading(node.meant):
                    synced = reading(node.meant)
                    on_way = set()
        allowed = ({synced} if synced else {fresh}) | on_way
        for files in model.images():
            key = tuple(sorted(files.items()))
            if key not in seen:
                runs += 1
                seen[key] = read_image(program, files)
            status, got = seen[key]
            if status != 0 or got not in allowed:
                where = "start" if cut == 0 else f"after operation {cut} ({ops[cut - 1][0]} " \
                        f"{os.path.relpath(ops[cut - 1][1][0], root)})"
                failures.append(f"{where}: read {got} (status {status}), expected one of {sorted(allowed)}; "
                                f"image: {sorted(files)}")
    print(f"crash images: {len(ops)} operations, {runs} distinct images run, {len(failures)} wrong")
    for failure in failures[:10]:
        print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
