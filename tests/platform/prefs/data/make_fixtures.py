#!/usr/bin/env python3
"""Writes the SQLite files the preference store tests open. Run from this folder; commit the results."""
import os
import sqlite3


def write(name, *statements):
    if os.path.exists(name):
        os.remove(name)
    db = sqlite3.connect(name)
    for sql in statements:
        db.execute(sql)
    db.commit()
    db.close()


# A "prefs" table from some other program: different columns.
write("wrong_columns.db",
      "CREATE TABLE prefs (name TEXT, number INTEGER)",
      "INSERT INTO prefs VALUES ('Level', 7)")

# The right columns but no unique key, so writes could not replace a value.
write("key_not_unique.db",
      "CREATE TABLE prefs (key TEXT, value)",
      "INSERT INTO prefs VALUES ('Level', 7)")

# A key column of the wrong type: every write of a text key fails ("datatype mismatch").
write("integer_key.db",
      "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value)",
      "INSERT INTO prefs VALUES (1, 7)")

# The store's table with an INTEGER value column: "ProgressWidth" could never be saved.
write("integer_value.db",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID",
      "INSERT INTO prefs VALUES ('Level', 7)")

# ANY outside a STRICT table converts what it stores: 620.0 would come back as the int 620.
write("value_affinity.db",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL)",
      "INSERT INTO prefs VALUES ('Level', 7)")

# The store's own table with rows it did not write: only Level and ProgressWidth are usable.
write("odd_values.db",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID",
      "INSERT INTO prefs VALUES ('Level', 5), ('ProgressWidth', 812.5), ('Name', 'knife'), ('Big', 5000000000)")
