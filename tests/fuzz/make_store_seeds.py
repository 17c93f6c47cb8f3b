#!/usr/bin/env python3
"""Writes the store fuzzer's seeds: sound stores as the game writes them, one with a log beside
it ("WAL!" separates the file from its log in a seed). Rerun after the store's layout changes."""
import os
import shutil
import sqlite3
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "store")
TABLE = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT"


def store(path, rows, identity):
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA user_version=%d" % identity)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(TABLE)
    db.execute("BEGIN")
    db.execute("PRAGMA user_version=%d" % identity)
    db.executemany("INSERT INTO kv VALUES (?, ?)", rows)
    db.execute("COMMIT")
    return db


def main():
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        rows = [("Level", 4), ("gameStart", 1), ("starCount", 9)] + [
            ("rating_level_%d" % i, i % 4) for i in range(5)]
        path = os.path.join(work, "a.db")
        store(path, rows, 1234567).close()
        shutil.copy(path, os.path.join(OUT, "sound.db"))

        path = os.path.join(work, "b.db")
        db = store(path, rows, 7654321)
        db.execute("PRAGMA wal_autocheckpoint=0")
        db.execute("BEGIN")
        db.execute("PRAGMA user_version=7654321")
        db.execute("UPDATE kv SET value = 5 WHERE key = 'Level'")
        db.execute("COMMIT")
        # Copied while the connection is open, as a kill would leave them.
        with open(os.path.join(OUT, "with-log.db"), "wb") as out:
            out.write(open(path, "rb").read())
            out.write(b"WAL!")
            out.write(open(path + "-wal", "rb").read())
        db.close()
    finally:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
