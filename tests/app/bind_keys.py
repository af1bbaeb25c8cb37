"""Puts every character of a text that no key of the X server's keyboard gives
on a key of its own, for as long as the server runs.

Usage: bind_keys.py <text>
Reads the server's keyboard mapping (xmodmap -pk) and gives each such
character a keycode that has no symbol at all (xmodmap). Characters the
keyboard already gives, control characters and characters given by an
earlier call are left alone, so a second call with the same text changes
nothing. Ends with 1, saying which, when the keyboard has no free keycodes
left for the text.
"""
import re
import subprocess
import sys


def keysym(character):
    """The keysym that types the character: Latin-1 keysyms are the code
    point itself, every other character has a keysym of its own above it."""
    code = ord(character)
    if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
        return code
    return 0x1000000 | code


mapping = subprocess.run(["xmodmap", "-pk"], check=True, capture_output=True, text=True).stdout
given = set()
free = []
for line in mapping.splitlines():
    fields = re.match(r"\s+(\d+)\s(.*)$", line)
    if not fields:
        continue
    symbols = {int(value, 16) for value in re.findall(r"0x([0-9a-fA-F]+)", fields.group(2))}
    symbols.discard(0)
    if symbols:
        given |= symbols
    else:
        free.append(int(fields.group(1)))

wanted = []
for character in sys.argv[1]:
    if ord(character) < 0x20 or ord(character) == 0x7F:
        continue
    symbol = keysym(character)
    if symbol not in given and symbol not in wanted:
        wanted.append(symbol)
if not wanted:
    sys.exit(0)
if len(wanted) > len(free):
    sys.exit("bind_keys: no free key for %d of the characters of %r" % (len(wanted) - len(free), sys.argv[1]))
# Each on a key of its own: one symbol a key types it without a modifier.
changes = "".join("keycode %d = 0x%x\n" % (code, symbol) for code, symbol in zip(free, wanted))
subprocess.run(["xmodmap", "-"], input=changes, check=True, text=True)
