"""A picture file's pixels as the real-program runs read them.

Picture(path) takes any file ImageMagick reads (a screenshot, a saved PNG):
its width, height and pixels, rows of 8-bit RGB, three bytes a pixel.
"""
import subprocess


class Picture:
    def __init__(self, path):
        ppm = subprocess.run(["convert", path, "-strip", "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        header = ppm.split(b"\n", 3)
        self.width, self.height = map(int, header[1].split())
        self.pixels = header[3]

    def rgb(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def dark(self, x, y):
        """Whether the pixel is dark: drawn in the default black, not white."""
        return sum(self.rgb(x, y)) < 300
