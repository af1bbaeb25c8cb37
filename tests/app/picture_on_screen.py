"""Whether a picture appears in a screenshot pixel for pixel.

Usage: picture_on_screen.py <screen.ppm> <picture.ppm> <label>
Both binary PPM files. Says where it is and ends with 0, or ends with 1.
"""
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    return int(fields[1]), int(fields[2]), data[pos + 1:]


sw, sh, shot = read_ppm(sys.argv[1])
pw, ph, picture = read_ppm(sys.argv[2])
label = sys.argv[3]
first = picture[0:3]
for y in range(sh - ph + 1):
    row = shot[y * sw * 3:(y + 1) * sw * 3]
    x = row.find(first)
    while x >= 0:
        if x % 3 == 0 and x // 3 <= sw - pw:
            x0 = x // 3
            if all(shot[((y + j) * sw + x0) * 3:((y + j) * sw + x0 + pw) * 3] == picture[j * pw * 3:(j + 1) * pw * 3]
                   for j in range(ph)):
                print(label + ": the picture is on the screen at", x0, y)
                sys.exit(0)
        x = row.find(first, x + 1)
print(label + ": the picture is not on the screen", file=sys.stderr)
sys.exit(1)
